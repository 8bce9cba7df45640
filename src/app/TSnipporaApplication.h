#pragma once

#include <QApplication>
#include <exception>
#include <functional>

// The application object. Exceptions must not cross Qt's event loop, so every event and queued
// call is dispatched inside a try block here; a failure that leaves a handler is shown by the
// exception handler (a message box with the exception's message) and the program goes on.
// User-interface thread.
class TSnipporaApplication : public QApplication {
  Q_OBJECT
public:
  TSnipporaApplication(int &Argc, char **Argv);

  bool notify(QObject *Receiver, QEvent *Event) override;

  // Shows the message of a failure that left a handler. Replaced by the main window (its message
  // box) and by tests; the default writes to standard error.
  using TExceptionHandler = std::function<void(const QString &Message)>;
  static void SetExceptionHandler(TExceptionHandler Handler);
  static void HandleException(std::exception_ptr Error);
  // The text shown for a failure: the message of our own exceptions, what() of others.
  static QString MessageOf(std::exception_ptr Error);
};
