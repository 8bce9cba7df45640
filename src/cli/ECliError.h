#pragma once

#include "model/Exception.h"

// Exit statuses of snippora-cli.
enum class TExitStatus : int {
  Success = 0,
  NothingFound = 1, // no such group or code
  Usage = 2,        // unknown command or option, wrong arguments, ambiguous name
  Failure = 3,      // the store or a file failed: missing, not a store, wrong key, locked, damaged
};

// A command that ends with an exit status other than success and a one-line message for
// standard error. Usage errors also show the command's usage. Main thread.
class ECliError : public Exception {
public:
  ECliError(TExitStatus Status, const QString &Message) : Exception(Message), FStatus(Status) {}
  TExitStatus Status() const noexcept { return FStatus; }

  // A command line the command cannot take (an option missing, options that exclude each other):
  // status 2, and the command's usage follows the message.
  static ECliError BadCommandLine(const QString &Message)
  {
    ECliError E(TExitStatus::Usage, Message);
    E.FWithUsage = true;
    return E;
  }
  bool WithUsage() const noexcept { return FWithUsage; }

private:
  TExitStatus FStatus;
  bool FWithUsage = false;
};
