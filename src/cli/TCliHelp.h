#pragma once

#include <QCommandLineOption>
#include <QCoreApplication>
#include <QList>
#include <QString>

class TCommand;

// The texts of snippora-cli's help: the program's options, its usage and the layout of option
// lists. Main thread.
class TCliHelp {
  Q_DECLARE_TR_FUNCTIONS(TCliHelp)

public:
  static const QString StoreOption;
  static const QString DataDirOption;
  static const QString JsonOption;
  static const QString HelpOption;
  static const QString VersionOption;
  static const QString LangOption;

  // The options of the program, which every command takes too.
  static QList<QCommandLineOption> GlobalOptions();
  // "Usage: snippora-cli [global options] " + Rest.
  static QString UsageLine(const QString &Rest);
  // Title, then one line per option with its names, value and description, aligned.
  static QString OptionsBlock(const QString &Title, const QList<QCommandLineOption> &Options);
  static QString OptionsTitle();
  // An option as typed: "-h" for a one-letter name, "--json" for a longer one.
  static QString OptionName(const QString &Name);
  // Where a command's help sends the reader for the global options.
  static QString GlobalOptionsNote();
  // The program's help: usage, commands with their summaries, options, exit statuses.
  static QString ProgramHelp(const QList<TCommand *> &Commands);
};
