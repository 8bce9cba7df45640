#pragma once

#include "cli/TStoreCommand.h"

// check: the engine's integrity check of the whole file ("ok", or the problems it found; a
// damaged store ends with status 3). Main thread.
class TCheckCommand : public TStoreCommand {
  Q_DECLARE_TR_FUNCTIONS(TCheckCommand)

public:
  TCheckCommand();

protected:
  int ExecuteOnStore(TCommandRun &Run, TStoreSession &Session) override;
};
