#pragma once

#include "cli/TCommand.h"

#include <memory>
#include <vector>

// Every command of snippora-cli, in the order the help lists them. A new command is one class in
// commands/ and one line in TCommandList.cpp. Main thread.
class TCommandList {
public:
  TCommandList();
  const std::vector<std::unique_ptr<TCommand>> &All() const { return FCommands; }
  // The command called Name; null when there is none.
  TCommand *Find(const QString &Name) const;

private:
  std::vector<std::unique_ptr<TCommand>> FCommands;
};
