#pragma once

#include "cli/TStoreCommand.h"

// rmgroup GROUP: deletes a group with all its codes (its table and its registry rows, in one
// transaction). Main thread.
class TRmGroupCommand : public TStoreCommand {
  Q_DECLARE_TR_FUNCTIONS(TRmGroupCommand)

public:
  TRmGroupCommand();

protected:
  int ExecuteOnStore(TCommandRun &Run, TStoreSession &Session) override;
};
