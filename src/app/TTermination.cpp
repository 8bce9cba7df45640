#include "TTermination.h"

#include "dialogs/TDialogSeam.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t SignalCame = 0;
int SignalPipe[2] = {-1, -1};

void OnTerminationSignal(int)
{
  SignalCame = 1;
  const char C = 1;
  [[maybe_unused]] auto R = ::write(SignalPipe[0], &C, 1);
}

} // namespace

void TTermination::Install()
{
  if (SignalPipe[0] >= 0) return;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, SignalPipe) != 0) return;
  struct sigaction Action {};
  Action.sa_handler = OnTerminationSignal;
  sigemptyset(&Action.sa_mask);
  Action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &Action, nullptr);
  sigaction(SIGINT, &Action, nullptr);
}

void TTermination::Watch(QObject *Parent)
{
  if (SignalPipe[1] < 0) return;
  auto *Notifier = new QSocketNotifier(SignalPipe[1], QSocketNotifier::Read, Parent);
  QObject::connect(Notifier, &QSocketNotifier::activated, Parent, [] {
    char C;
    [[maybe_unused]] auto R = ::read(SignalPipe[1], &C, 1);
    Begin();
  });
}

bool TTermination::Requested()
{
  return SignalCame != 0;
}

void TTermination::Begin()
{
  TDialogSeam::SetEnding();
  // Closing the windows runs the same shutdown as the close button (a reload is told to stop).
  QApplication::closeAllWindows();
  // Ends every running event loop (the main one included) once control is back in it.
  QCoreApplication::quit();
}
