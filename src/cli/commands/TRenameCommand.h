#pragma once

#include "cli/TStoreCommand.h"

// rename GROUP NAME|#ID NEWNAME: gives a code another name. Main thread.
class TRenameCommand : public TStoreCommand {
  Q_DECLARE_TR_FUNCTIONS(TRenameCommand)

public:
  TRenameCommand();

protected:
  int ExecuteOnStore(TCommandRun &Run, TStoreSession &Session) override;
};
