#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

class TCliOutput;

// The options every command takes, wherever they stand on the command line.
struct TGlobalOptions {
  QString StoreFile; // --store FILE
  QString DataDir;   // --data-dir DIR
  bool Json = false; // --json
};

// One run of a command: its positional arguments and options as parsed, the global options and
// the output. Main thread.
class TCommandRun {
public:
  TCommandRun(const QCommandLineParser &Parser, const TGlobalOptions &Global, TCliOutput &Out)
      : FParser(Parser), FArguments(Parser.positionalArguments()), FGlobal(Global), FOut(Out)
  {
  }

  const QStringList &Arguments() const { return FArguments; }
  const QString &Argument(qsizetype Index) const { return FArguments[Index]; }
  bool IsSet(const QString &Option) const { return FParser.isSet(Option); }
  QString Value(const QString &Option) const { return FParser.value(Option); }
  const TGlobalOptions &Global() const { return FGlobal; }
  bool Json() const { return FGlobal.Json; }
  TCliOutput &Out() const { return FOut; }

private:
  const QCommandLineParser &FParser;
  QStringList FArguments;
  const TGlobalOptions &FGlobal;
  TCliOutput &FOut;
};

// One command of snippora-cli: its name, the syntax of its arguments, a one-line summary, the
// help text and its own options, declared by the subclass's constructor; Execute does the work
// and gives the exit status, or raises ECliError. Main thread.
class TCommand {
public:
  virtual ~TCommand() = default;
  TCommand(const TCommand &) = delete;
  TCommand &operator=(const TCommand &) = delete;

  const QString &Name() const { return FName; }
  const QString &Syntax() const { return FSyntax; }
  const QString &Summary() const { return FSummary; }
  const QString &Details() const { return FDetails; }
  const QList<QCommandLineOption> &Options() const { return FOptions; }
  int MinArguments() const { return FMinArguments; }
  int MaxArguments() const { return FMaxArguments; }

  // The full help of the command.
  QString HelpText() const;
  virtual int Execute(TCommandRun &Run) = 0;

protected:
  TCommand(const char *Name, const QString &Syntax, const QString &Summary, int MinArguments,
           int MaxArguments);
  void SetDetails(const QString &Details) { FDetails = Details; }
  void AddOption(const QCommandLineOption &Option) { FOptions.append(Option); }

private:
  QString FName;
  QString FSyntax;
  QString FSummary;
  QString FDetails;
  QList<QCommandLineOption> FOptions;
  int FMinArguments;
  int FMaxArguments;
};
