#pragma once

class QObject;

// SIGTERM and SIGINT end the program promptly with exit status 0, in every state: during start-up
// (a box shown before the event loop runs), inside any dialog or box, during a reload, during
// shutdown. The signal handler only records the signal (and wakes the event loop through a socket
// pair); Begin does the ending on the user-interface thread: no dialog is shown any more (a
// warning's or an error's text goes to standard error), the open ones are closed, the windows
// close as with their close buttons (which stops a reload) and every event loop ends. The program
// entry checks Requested before it runs its event loop, since an event loop that has not started
// cannot be told to end. User-interface thread, except the handler.
class TTermination {
public:
  // Installs the handlers. Called first, before the application object exists, so that an early
  // signal is kept rather than killing the program.
  static void Install();
  // Begins the ending when a signal comes while events are handled. The application object must
  // exist; Parent owns the watcher.
  static void Watch(QObject *Parent);
  // True once a signal has come.
  static bool Requested();
  // Ends the program as described above. May run more than once.
  static void Begin();
};
