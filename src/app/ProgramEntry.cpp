#include "ProgramEntry.h"

#include "app/TDataDir.h"
#include "app/TMainForm.h"
#include "app/TSnipporaApplication.h"
#include "concurrency/FiberPool.h"
#include "dialogs/TAddTextForm.h"
#include "dialogs/TDialogSeam.h"
#include "dialogs/TStyleOptionsForm.h"
#include "process/TCoreDumps.h"
#include "store/TStoreKey.h"

TAddTextForm *AddTextForm = nullptr;
TStyleOptionsForm *StyleOptionsForm = nullptr;

namespace {

// The application-level report of a failure: a message box with the exception's message.
void ShowFailure(const QString &Message)
{
  TMessageRequest Request;
  Request.Parent = MainForm;
  Request.Icon = QMessageBox::Critical;
  Request.Title = QStringLiteral("Snippora");
  Request.Text = Message;
  Request.Buttons = {TMessageButton{QMessageBox::Ok, QString(), QMessageBox::AcceptRole}};
  Request.EscapeButton = 0;
  TDialogSeam::Message(Request);
}

} // namespace

int RunSnippora(int Argc, char **Argv)
{
  // Before any thread or child process starts: the key leaves the environment, and a crash
  // writes no core file holding it.
  TStoreKey::TakeFromEnvironment();
  TCoreDumps::DisableUnlessAllowed();
  CreateFiberPool(4);
  int Result = 0;
  {
    TSnipporaApplication App(Argc, Argv);
    App.setApplicationName(QStringLiteral("Snippora"));
    App.setQuitOnLastWindowClosed(true);
    App.InstallTerminationSignals();
    TDataDir::Resolve(App.arguments());
    TSnipporaApplication::SetExceptionHandler(&ShowFailure);

    auto *Main = new TMainForm;
    AddTextForm = new TAddTextForm(*Main->qvMessageBox, *Main->OpenDialog, Main);
    Main->BindAddTextForm(AddTextForm);
    StyleOptionsForm = new TStyleOptionsForm(Main->PasSyn, IniFile, Main);
    Main->show();
    Result = App.exec();

    // A reload still running completes (it was told to stop when the window closed) before the
    // pool goes; then the windows go, the main window last, which saves the settings.
    try {
      FreeFiberPool();
    } catch (...) {
      TSnipporaApplication::HandleException(std::current_exception());
    }
    delete StyleOptionsForm;
    StyleOptionsForm = nullptr;
    delete AddTextForm;
    AddTextForm = nullptr;
    delete Main;
    TSnipporaApplication::SetExceptionHandler(nullptr);
  }
  return Result;
}
