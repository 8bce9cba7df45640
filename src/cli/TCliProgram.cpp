#include "TCliProgram.h"

#include "cli/ECliError.h"
#include "cli/TCliHelp.h"
#include "cli/TCliOutput.h"
#include "cli/TCommandList.h"
#include "process/TCoreDumps.h"
#include "store/TStoreKey.h"

#include <QCommandLineParser>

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
    const TCommandList Commands;
    Status = Dispatch(QCoreApplication::arguments(), Commands, Out);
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

  // Global options up to the command's name; the rest is the command's.
  QCommandLineParser Global;
  Global.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
  Global.addOptions(TCliHelp::GlobalOptions());
  if (!Global.parse(Arguments)) throw EUsageError(ParseError(Global), ProgramHelp);
  if (Global.isSet(TCliHelp::VersionOption)) {
    Out.Write(QStringLiteral("snippora-cli %1\n").arg(QCoreApplication::applicationVersion()));
    return 0;
  }
  const QStringList Positional = Global.positionalArguments();
  if (Positional.isEmpty()) {
    if (Global.isSet(TCliHelp::HelpOption)) {
      Out.Write(ProgramHelp);
      return 0;
    }
    //: No command given
    throw EUsageError(tr("没有给出命令"), ProgramHelp);
  }
  TCommand *Command = Commands.Find(Positional.first());
  if (!Command)
    //: Unknown command %1
    throw EUsageError(tr("未知命令 %1").arg(TCliOutput::Quoted(Positional.first())), ProgramHelp);
  const QString Usage = Command->HelpText();
  if (Global.isSet(TCliHelp::HelpOption)) {
    Out.Write(Usage);
    return 0;
  }

  // A command's own option shadows a global option of the same name (a command may take
  // "--version V" for a Delphi version): after the command's name that name is the command's.
  QStringList Own;
  for (const QCommandLineOption &Option : Command->Options())
    Own += Option.names();
  const auto IsGlobal = [&](const QString &Name) { return !Own.contains(Name); };
  QCommandLineParser Local;
  Local.addOptions(Command->Options());
  for (const QCommandLineOption &Option : TCliHelp::GlobalOptions()) {
    const QStringList Names = Option.names();
    if (std::all_of(Names.begin(), Names.end(), IsGlobal)) Local.addOption(Option);
  }
  if (!Local.parse(QStringList{Arguments.first()} + Positional.mid(1)))
    throw EUsageError(ParseError(Local), Usage);
  if (IsGlobal(TCliHelp::HelpOption) && Local.isSet(TCliHelp::HelpOption)) {
    Out.Write(Usage);
    return 0;
  }
  if (IsGlobal(TCliHelp::VersionOption) && Local.isSet(TCliHelp::VersionOption)) {
    Out.Write(QStringLiteral("snippora-cli %1\n").arg(QCoreApplication::applicationVersion()));
    return 0;
  }

  TGlobalOptions Options;
  const auto Value = [&](const QString &Name, QString &Into) {
    const bool InLocal = IsGlobal(Name) && Local.isSet(Name);
    if (!InLocal && !Global.isSet(Name)) return;
    Into = InLocal ? Local.value(Name) : Global.value(Name);
    if (Into.isEmpty())
      //: --%1 needs a value
      throw EUsageError(tr("--%1 需要一个值").arg(Name), Usage);
  };
  Value(TCliHelp::StoreOption, Options.StoreFile);
  Value(TCliHelp::DataDirOption, Options.DataDir);
  Options.Json = Global.isSet(TCliHelp::JsonOption) ||
                 (IsGlobal(TCliHelp::JsonOption) && Local.isSet(TCliHelp::JsonOption));
  if (!Options.StoreFile.isEmpty() && !Options.DataDir.isEmpty())
    //: --store and --data-dir cannot be used together
    throw EUsageError(tr("--store 和 --data-dir 不能同时使用"), Usage);

  const QStringList CommandArguments = Local.positionalArguments();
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
  TCommandRun Run(Local, Options, Out);
  try {
    return Command->Execute(Run);
  } catch (const ECliError &E) {
    if (E.WithUsage()) throw EUsageError(E.Message(), Usage);
    throw;
  }
}
