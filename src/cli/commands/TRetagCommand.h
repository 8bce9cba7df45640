#pragma once

#include "cli/TStoreCommand.h"

// retag GROUP NAME|#ID VERSION: tags a code with another Delphi version. Main thread.
class TRetagCommand : public TStoreCommand {
  Q_DECLARE_TR_FUNCTIONS(TRetagCommand)

public:
  TRetagCommand();

protected:
  int ExecuteOnStore(TCommandRun &Run, TStoreSession &Session) override;
};
