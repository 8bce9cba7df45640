#include "TSnipporaApplication.h"

#include "model/Exception.h"
#include "model/MessageCut.h"
#include "store/ESQLite3.h"

#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

TSnipporaApplication::TExceptionHandler &Handler()
{
  static TSnipporaApplication::TExceptionHandler H;
  return H;
}

int SignalPipe[2] = {-1, -1};

void OnTerminationSignal(int)
{
  const char C = 1;
  [[maybe_unused]] auto R = ::write(SignalPipe[0], &C, 1);
}

} // namespace

TSnipporaApplication::TSnipporaApplication(int &Argc, char **Argv) : QApplication(Argc, Argv) {}

bool TSnipporaApplication::notify(QObject *Receiver, QEvent *Event)
{
  try {
    return QApplication::notify(Receiver, Event);
  } catch (...) {
    HandleException(std::current_exception());
  }
  return false;
}

void TSnipporaApplication::SetExceptionHandler(TExceptionHandler H) { Handler() = std::move(H); }

QString TSnipporaApplication::MessageOf(std::exception_ptr Error)
{
  // Messages quote outside text (values, names, the engine's words); each quote is cut where it
  // is made, and the whole is kept to a length a box lays out at once.
  constexpr int MaxChars = 1000;
  try {
    std::rethrow_exception(Error);
  } catch (const ESQLite3 &E) {
    // The engine's message stays as it is; the words before it say which store file failed.
    if (E.FileName().isEmpty()) return CutForMessage(E.Message());
    //: The store %1 reported an error:
    return QCoreApplication::translate("TSnipporaApplication", "数据库 %1 出错:")
               .arg(CutPathForMessage(E.FileName())) +
           u'\n' + CutForMessage(E.Message());
  } catch (const Exception &E) {
    return CutForMessage(E.Message(), MaxChars);
  } catch (const std::exception &E) {
    return CutForMessage(QString::fromUtf8(E.what()), MaxChars);
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}

void TSnipporaApplication::HandleException(std::exception_ptr Error)
{
  const QString Message = MessageOf(Error);
  if (Handler()) {
    try {
      Handler()(Message);
      return;
    } catch (...) {
      // Fall through to standard error: a failing handler must not end the program.
    }
  }
  std::fprintf(stderr, "%s\n", Message.toUtf8().constData());
}

void TSnipporaApplication::InstallTerminationSignals()
{
  if (SignalPipe[0] >= 0) return;
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, SignalPipe) != 0) return;
  auto *Notifier = new QSocketNotifier(SignalPipe[1], QSocketNotifier::Read, this);
  connect(Notifier, &QSocketNotifier::activated, this, [] {
    char C;
    [[maybe_unused]] auto R = ::read(SignalPipe[1], &C, 1);
    // Closing the windows runs the same shutdown as the close button; the loop then ends.
    QApplication::closeAllWindows();
    QApplication::quit();
  });
  struct sigaction Action {};
  Action.sa_handler = OnTerminationSignal;
  sigemptyset(&Action.sa_mask);
  Action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &Action, nullptr);
  sigaction(SIGINT, &Action, nullptr);
}
