#include "TSnipporaApplication.h"

#include "model/Exception.h"
#include "model/MessageCut.h"
#include "store/ESQLite3.h"

#include <QWidget>

#include <cstdio>

namespace {

TSnipporaApplication::TExceptionHandler &Handler()
{
  static TSnipporaApplication::TExceptionHandler H;
  return H;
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

void TSnipporaApplication::SetExceptionHandler(TExceptionHandler H)
{
  Handler() = std::move(H);
}

QString TSnipporaApplication::MessageOf(std::exception_ptr Error)
{
  // Messages quote outside text (values, names, the engine's words); each quote is cut where it
  // is made, and the whole is kept to a length a box lays out at once.
  constexpr int MaxChars = 1000;
  try {
    std::rethrow_exception(Error);
  } catch (const ESQLite3 &E) {
    // The engine's message stays as it is; the words before it say which store file failed.
    if (E.FileName().isEmpty())
      //: The store reported an error:
      return QCoreApplication::translate("TSnipporaApplication", "数据库出错:") + u'\n' +
             CutForMessage(E.Message());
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
