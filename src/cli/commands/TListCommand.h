#pragma once

#include "cli/TStoreCommand.h"

// list [GROUP]: the codes of one group, or of every group, in the store's row order. Main thread.
class TListCommand : public TStoreCommand {
  Q_DECLARE_TR_FUNCTIONS(TListCommand)

public:
  TListCommand();

protected:
  int ExecuteOnStore(TCommandRun &Run, TStoreSession &Session) override;
};
