#pragma once

#include "i18n/TUiLanguage.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

class TCliOutput;
class TCommand;
class TCommandList;

// snippora-cli as a whole: reads the command line (the global options anywhere, the command and
// its own options), runs the command and turns its outcome into the exit status, with one line
// on standard error for a failure and the usage for a usage error. Nothing escapes as a crash:
// every exception becomes a message. Its texts are in the language the window would use: "--lang",
// else the choice recorded in the data folder's "Config.ini", else the locale. Main thread.
class TCliProgram {
  Q_DECLARE_TR_FUNCTIONS(TCliProgram)

public:
  // The whole run of the program; gives the exit status.
  static int Run(int Argc, char **Argv);

private:
  // A command line taken apart: the global options up to the command's name, the command, and
  // the rest by the command's own options together with the global options it does not shadow.
  struct TParsedLine {
    QCommandLineParser Global;
    QCommandLineParser Local;
    bool GlobalParsed = false;
    bool LocalParsed = false;
    TCommand *Command = nullptr; // none when no command or an unknown one was given
    QStringList Own;             // the names of the command's own options

    // Whether Name, after the command's name, is a global option.
    bool IsGlobal(const QString &Name) const { return !Own.contains(Name); }
    // Whether the global option Name was given, before or after the command's name.
    bool IsSet(const QString &Name) const;
    // Its value (the one after the command's name when given there too).
    QString Value(const QString &Name) const;
  };

  static void Parse(const QStringList &Arguments, const TCommandList &Commands, TParsedLine &Line);
  // The language of this run's texts, by "--lang", the data folder's "Config.ini" (the folder
  // of "--data-dir", else the usual one) and the locale. Errors in the command line are left to
  // Dispatch, which reports them in this language.
  static TUiLanguage Language(const QStringList &Arguments);
  static int Dispatch(const QStringList &Arguments, const TCommandList &Commands, TCliOutput &Out);
};
