#include "ProgramEntry.h"

#include "app/TCommandLine.h"
#include "app/TDataDir.h"
#include "app/TMainForm.h"
#include "app/TSnipporaApplication.h"
#include "app/TTermination.h"
#include "concurrency/FiberPool.h"
#include "dialogs/TAddTextForm.h"
#include "dialogs/TDialogSeam.h"
#include "dialogs/TStyleOptionsForm.h"
#include "i18n/TTranslations.h"
#include "i18n/TUiLanguage.h"
#include "process/TCoreDumps.h"
#include "settings/TDataFolder.h"
#include "store/TStoreKey.h"

#include <QFileInfo>
#include <QLocale>
#include <cstdio>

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

// The language of this start, by the command line, the choice recorded in DataFolder's
// "Config.ini", and the desktop's locale.
TUiLanguage StartLanguage(const TCommandLine &Line, const QString &DataFolder)
{
  return TLanguageChoice::Choose(Line.Language,
                                 TLanguageChoice::RecordedInFile(TDataFolder::ConfigFile(DataFolder)),
                                 QLocale::system().uiLanguages());
}

} // namespace

int RunSnippora(int Argc, char **Argv)
{
  // Before any thread or child process starts: the key leaves the environment, and a crash
  // writes no core file holding it.
  TStoreKey::TakeFromEnvironment();
  TCoreDumps::DisableUnlessAllowed();

  QStringList Arguments;
  for (int I = 0; I < Argc; ++I)
    Arguments.append(QString::fromLocal8Bit(Argv[I]));
  TCommandLine Line = TCommandLine::Parse(Arguments);
  if (Line.Action == TCommandLine::TAction::Help || Line.Action == TCommandLine::TAction::Error) {
    // The usage in the language the windows would use: the texts are read again with the
    // catalogue installed (which needs an application object, but no display).
    QCoreApplication Core(Argc, Argv);
    const TUiLanguage Language = StartLanguage(Line, TDataFolder::Choose(Line.DataDir));
    if (Language != TUiLanguage::Chinese) {
      TTranslations::Install(Language);
      Line = TCommandLine::Parse(Arguments);
      TTranslations::Install(TUiLanguage::Chinese);
    }
  }
  switch (Line.Action) {
  case TCommandLine::TAction::Help:
  case TCommandLine::TAction::Version:
    std::fputs(Line.Text.toLocal8Bit().constData(), stdout);
    return 0;
  case TCommandLine::TAction::Error:
    std::fputs(Line.Text.toLocal8Bit().constData(), stderr);
    return 2;
  case TCommandLine::TAction::Run:
    break;
  }

  TTermination::Install();
  CreateFiberPool(4);
  int Result = 0;
  {
    TSnipporaApplication App(Argc, Argv);
    App.setApplicationName(QStringLiteral("Snippora"));
    App.setQuitOnLastWindowClosed(true);
    TTermination::Watch(&App);
    TDataDir::Resolve(Line.DataDir);
    TSnipporaApplication::SetExceptionHandler(&ShowFailure);
    // The catalogue is in place before the first window is made.
    TTranslations::Install(StartLanguage(Line, TDataDir::Current()));

    auto *Main = new TMainForm;
    // A store file named on the command line is opened as "Open Store" opens one.
    if (!Line.StoreFile.isEmpty()) Main->SetStartStoreFile(QFileInfo(Line.StoreFile).absoluteFilePath());
    AddTextForm = new TAddTextForm(*Main->qvMessageBox, *Main->OpenDialog, Main);
    Main->BindAddTextForm(AddTextForm);
    StyleOptionsForm = new TStyleOptionsForm(Main->PasSyn, IniFile, Main);
    // A signal that came while the window was made or shown (its start-up may show a box before
    // the event loop runs) ends the program here: an event loop not yet running cannot be ended.
    if (TTermination::Requested()) TTermination::Begin();
    Main->show();
    if (TTermination::Requested())
      TTermination::Begin();
    else
      Result = App.exec();
    if (TTermination::Requested()) Result = 0;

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
