#pragma once

#include <QCoreApplication>
#include <QStringList>

class TCliOutput;
class TCommandList;

// snippora-cli as a whole: reads the command line (the global options anywhere, the command and
// its own options), runs the command and turns its outcome into the exit status, with one line
// on standard error for a failure and the usage for a usage error. Nothing escapes as a crash:
// every exception becomes a message. Main thread.
class TCliProgram {
  Q_DECLARE_TR_FUNCTIONS(TCliProgram)

public:
  // The whole run of the program; gives the exit status.
  static int Run(int Argc, char **Argv);

private:
  static int Dispatch(const QStringList &Arguments, const TCommandList &Commands, TCliOutput &Out);
};
