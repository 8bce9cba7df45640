#pragma once

#include "cli/TStoreCommand.h"

// groups: every group in the window's order with its id and code count (or, with --names, only
// the names: the bash completion's source). Main thread.
class TGroupsCommand : public TStoreCommand {
  Q_DECLARE_TR_FUNCTIONS(TGroupsCommand)

public:
  TGroupsCommand();

protected:
  int ExecuteOnStore(TCommandRun &Run, TStoreSession &Session) override;
};
