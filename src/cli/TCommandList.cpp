/*
 * Makes one instance of each command and owns it through unique_ptr; Find looks a command up by
 * the name typed on the command line. The program builds this list twice: once to read the
 * language, and again after the translations are installed, because commands take their help texts
 * when they are constructed.
 */
#include "TCommandList.h"

#include "cli/commands/TAddCommand.h"
#include "cli/commands/TBackupCommand.h"
#include "cli/commands/TCheckCommand.h"
#include "cli/commands/TCompactCommand.h"
#include "cli/commands/TExportCommand.h"
#include "cli/commands/TGroupsCommand.h"
#include "cli/commands/TImportCommand.h"
#include "cli/commands/TListCommand.h"
#include "cli/commands/TMkGroupCommand.h"
#include "cli/commands/TRenameCommand.h"
#include "cli/commands/TRetagCommand.h"
#include "cli/commands/TRmCommand.h"
#include "cli/commands/TRmGroupCommand.h"
#include "cli/commands/TSearchCommand.h"
#include "cli/commands/TShowCommand.h"

TCommandList::TCommandList()
{
  // This insertion order is the order All gives, and so the order of the commands in the program's
  // help.
  FCommands.push_back(std::make_unique<TGroupsCommand>());
  FCommands.push_back(std::make_unique<TListCommand>());
  FCommands.push_back(std::make_unique<TShowCommand>());
  FCommands.push_back(std::make_unique<TSearchCommand>());
  FCommands.push_back(std::make_unique<TAddCommand>());
  FCommands.push_back(std::make_unique<TImportCommand>());
  FCommands.push_back(std::make_unique<TExportCommand>());
  FCommands.push_back(std::make_unique<TMkGroupCommand>());
  FCommands.push_back(std::make_unique<TRmGroupCommand>());
  FCommands.push_back(std::make_unique<TRenameCommand>());
  FCommands.push_back(std::make_unique<TRetagCommand>());
  FCommands.push_back(std::make_unique<TRmCommand>());
  FCommands.push_back(std::make_unique<TBackupCommand>());
  FCommands.push_back(std::make_unique<TCheckCommand>());
  FCommands.push_back(std::make_unique<TCompactCommand>());
}

TCommand *TCommandList::Find(const QString &Name) const
{
  // The comparison is exact and case-sensitive, and the first match wins. An unknown name gives
  // nullptr, which Dispatch reports as an unknown command.
  for (const auto &Command : FCommands)
    if (Command->Name() == Name) return Command.get();
  return nullptr;
}
