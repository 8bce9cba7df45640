#pragma once

#include "cli/TStoreCommand.h"

// rm GROUP NAME|#ID: deletes a code. Main thread.
class TRmCommand : public TStoreCommand {
  Q_DECLARE_TR_FUNCTIONS(TRmCommand)

public:
  TRmCommand();

protected:
  int ExecuteOnStore(TCommandRun &Run, TStoreSession &Session) override;
};
