#pragma once

#include "cli/TStoreCommand.h"

// backup FILE: a copy of the store at FILE, encrypted under the same key and checked with
// integrity_check before it takes its name (TStoreBackup), as the window's backup writes it. An
// existing FILE is never replaced. Main thread.
class TBackupCommand : public TStoreCommand {
  Q_DECLARE_TR_FUNCTIONS(TBackupCommand)

public:
  TBackupCommand();

protected:
  int ExecuteOnStore(TCommandRun &Run, TStoreSession &Session) override;
};
