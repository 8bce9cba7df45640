#include "TCliProgram.h"

#include "cli/ECliError.h"
#include "cli/TCliHelp.h"
#include "cli/TCliOutput.h"
#include "cli/TCommandList.h"
#include "i18n/TTranslations.h"
#include "process/TCoreDumps.h"
#include "settings/TDataFolder.h"
#include "store/TStoreKey.h"

#include <QLocale>

#include <algorithm>
#include <csignal>
#include <cstring>

namespace {

// A usage error: the message and the usage text that goes with it on standard error.
class EUsageError : public ECliError {
public:
  EUsageError(const QString &Message, const QString &Usage)
      : ECliError(TExitStatus::Usage, Message), FUsage(Usage)
  {
  }
  const QString &Usage() const noexcept { return FUsage; }

private:
  QString FUsage;
};

} // namespace

int TCliProgram::Run(int Argc, char **Argv)
{
  // Before anything else: the key leaves the environment, and a crash writes no core file
  // holding it.
  TStoreKey::TakeFromEnvironment();
  TCoreDumps::DisableUnlessAllowed();
  // A reader that goes away shows as EPIPE on the next write instead of ending the process.
  std::signal(SIGPIPE, SIG_IGN);
  QCoreApplication App(Argc, Argv);
  QCoreApplication::setApplicationName(QStringLiteral("snippora-cli"));
  QCoreApplication::setApplicationVersion(QStringLiteral(SNIPPORA_VERSION));
  TCliOutput Out;
  int Status = 0;
  try {
    const QStringList Arguments = QCoreApplication::arguments();
    // The catalogue is in place before the commands are made: they read their help texts then.
    TTranslations::Install(Language(Arguments));
    const TCommandList Commands;
    Status = Dispatch(Arguments, Commands, Out);
  } catch (const EUsageError &E) {
    Out.Flush();
    TCliOutput::Error(E.Message());
    TCliOutput::ErrorText(u'\n' + E.Usage());
    Status = static_cast<int>(E.Status());
  } catch (const ECliError &E) {
    Out.Flush();
    TCliOutput::Error(E.Message());
    Status = static_cast<int>(E.Status());
  } catch (const Exception &E) {
    Out.Flush();
    TCliOutput::Error(TCliOutput::Printable(E.Message()));
    Status = static_cast<int>(TExitStatus::Failure);
  } catch (const std::exception &E) {
    Out.Flush();
    TCliOutput::Error(TCliOutput::Printable(QString::fromLocal8Bit(E.what())));
    Status = static_cast<int>(TExitStatus::Failure);
  } catch (...) {
    Out.Flush();
    //: Unexpected failure
    TCliOutput::Error(tr("意外的错误"));
    Status = static_cast<int>(TExitStatus::Failure);
  }
  if (!Out.Flush()) {
    //: Cannot write to standard output: %1
    TCliOutput::Error(
        tr("无法写入标准输出: %1").arg(QString::fromLocal8Bit(std::strerror(Out.FailedWith()))));
    if (Status == 0) Status = static_cast<int>(TExitStatus::Failure);
  }
  return Status;
}

bool TCliProgram::TParsedLine::IsSet(const QString &Name) const
{
  return Global.isSet(Name) || (Command && IsGlobal(Name) && Local.isSet(Name));
}

QString TCliProgram::TParsedLine::Value(const QString &Name) const
{
  if (Command && IsGlobal(Name) && Local.isSet(Name)) return Local.value(Name);
  return Global.value(Name);
}

void TCliProgram::Parse(const QStringList &Arguments, const TCommandList &Commands, TParsedLine &Line)
{
  // Global options up to the command's name; the rest is the command's.
  Line.Global.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
  Line.Global.addOptions(TCliHelp::GlobalOptions());
  Line.GlobalParsed = Line.Global.parse(Arguments);
  const QStringList Positional = Line.Global.positionalArguments();
  if (Positional.isEmpty()) return;
  Line.Command = Commands.Find(Positional.first());
  if (!Line.Command) return;

  // A command's own option shadows a global option of the same name (a command may take
  // "--version V" for a Delphi version): after the command's name that name is the command's.
  for (const QCommandLineOption &Option : Line.Command->Options())
    Line.Own += Option.names();
  const auto IsGlobal = [&Line](const QString &Name) { return Line.IsGlobal(Name); };
  Line.Local.addOptions(Line.Command->Options());
  for (const QCommandLineOption &Option : TCliHelp::GlobalOptions()) {
    const QStringList Names = Option.names();
    if (std::all_of(Names.begin(), Names.end(), IsGlobal)) Line.Local.addOption(Option);
  }
  Line.LocalParsed = Line.Local.parse(QStringList{Arguments.first()} + Positional.mid(1));
}

TUiLanguage TCliProgram::Language(const QStringList &Arguments)
{
  // Only the options' names count here, so the commands' texts may still be untranslated.
  const TCommandList Commands;
  TParsedLine Line;
  Parse(Arguments, Commands, Line);
  const auto Given = [&Line](const QString &Name) { return Line.IsSet(Name) ? Line.Value(Name) : QString(); };
  // With "--store FILE" alone the data folder is the usual one: the language is the user's
  // choice, whichever store is opened.
  const QString Folder = TDataFolder::Choose(Given(TCliHelp::DataDirOption));
  return TLanguageChoice::Choose(Given(TCliHelp::LangOption),
                                 TLanguageChoice::RecordedInFile(TDataFolder::ConfigFile(Folder)),
                                 QLocale::system().uiLanguages());
}

int TCliProgram::Dispatch(const QStringList &Arguments, const TCommandList &Commands, TCliOutput &Out)
{
  QList<TCommand *> List;
  for (const auto &Command : Commands.All())
    List.append(Command.get());
  const QString ProgramHelp = TCliHelp::ProgramHelp(List);
  const auto ParseError = [](const QCommandLineParser &Parser) {
    const QStringList Unknown = Parser.unknownOptionNames();
    if (Unknown.isEmpty()) return Parser.errorText();
    QStringList Names;
    for (const QString &Name : Unknown)
      Names.append(TCliHelp::OptionName(Name));
    //: Unknown option: %1
    return tr("未知选项: %1").arg(Names.join(QStringLiteral(", ")));
  };
  // "--lang" was read before (an unknown language fell back to the recorded one or the
  // locale); here it is checked.
  const auto CheckLanguage = [](const QString &Code, const QString &Usage) {
    if (!TLanguageChoice::FromCode(Code))
      //: Unknown language %1 (use zh or en)
      throw EUsageError(tr("未知的语言 %1 (可用 zh 或 en)").arg(TCliOutput::Quoted(Code)), Usage);
  };

  TParsedLine Line;
  Parse(Arguments, Commands, Line);
  if (!Line.GlobalParsed) throw EUsageError(ParseError(Line.Global), ProgramHelp);
  if (Line.Global.isSet(TCliHelp::LangOption))
    CheckLanguage(Line.Global.value(TCliHelp::LangOption), ProgramHelp);
  if (Line.Global.isSet(TCliHelp::VersionOption)) {
    Out.Write(QStringLiteral("snippora-cli %1\n").arg(QCoreApplication::applicationVersion()));
    return 0;
  }
  const QStringList Positional = Line.Global.positionalArguments();
  if (Positional.isEmpty()) {
    if (Line.Global.isSet(TCliHelp::HelpOption)) {
      Out.Write(ProgramHelp);
      return 0;
    }
    //: No command given
    throw EUsageError(tr("没有给出命令"), ProgramHelp);
  }
  TCommand *Command = Line.Command;
  if (!Command)
    //: Unknown command %1
    throw EUsageError(tr("未知命令 %1").arg(TCliOutput::Quoted(Positional.first())), ProgramHelp);
  const QString Usage = Command->HelpText();
  if (Line.Global.isSet(TCliHelp::HelpOption)) {
    Out.Write(Usage);
    return 0;
  }

  if (!Line.LocalParsed) throw EUsageError(ParseError(Line.Local), Usage);
  if (Line.IsSet(TCliHelp::LangOption)) CheckLanguage(Line.Value(TCliHelp::LangOption), Usage);
  if (Line.IsGlobal(TCliHelp::HelpOption) && Line.Local.isSet(TCliHelp::HelpOption)) {
    Out.Write(Usage);
    return 0;
  }
  if (Line.IsGlobal(TCliHelp::VersionOption) && Line.Local.isSet(TCliHelp::VersionOption)) {
    Out.Write(QStringLiteral("snippora-cli %1\n").arg(QCoreApplication::applicationVersion()));
    return 0;
  }

  TGlobalOptions Options;
  const auto Value = [&](const QString &Name, QString &Into) {
    if (!Line.IsSet(Name)) return;
    Into = Line.Value(Name);
    if (Into.isEmpty())
      //: --%1 needs a value
      throw EUsageError(tr("--%1 需要一个值").arg(Name), Usage);
  };
  Value(TCliHelp::StoreOption, Options.StoreFile);
  Value(TCliHelp::DataDirOption, Options.DataDir);
  Options.Json = Line.IsSet(TCliHelp::JsonOption);
  if (!Options.StoreFile.isEmpty() && !Options.DataDir.isEmpty())
    //: --store and --data-dir cannot be used together
    throw EUsageError(tr("--store 和 --data-dir 不能同时使用"), Usage);

  const QStringList CommandArguments = Line.Local.positionalArguments();
  if (CommandArguments.size() < Command->MinArguments())
    //: Missing arguments
    throw EUsageError(tr("缺少参数"), Usage);
  if (CommandArguments.size() > Command->MaxArguments()) {
    QStringList Extra;
    for (const QString &A : CommandArguments.mid(Command->MaxArguments()))
      Extra.append(TCliOutput::Quoted(A));
    //: Too many arguments: %1
    throw EUsageError(tr("多余的参数: %1").arg(Extra.join(u' ')), Usage);
  }
  TCommandRun Run(Line.Local, Options, Out);
  try {
    return Command->Execute(Run);
  } catch (const ECliError &E) {
    if (E.WithUsage()) throw EUsageError(E.Message(), Usage);
    throw;
  }
}
