#pragma once

#include "cli/TStoreCommand.h"

// compact: rewrites the store file without its free pages (VACUUM), as the window's compaction
// does, and says how its size changed. Main thread.
class TCompactCommand : public TStoreCommand {
  Q_DECLARE_TR_FUNCTIONS(TCompactCommand)

public:
  TCompactCommand();

protected:
  int ExecuteOnStore(TCommandRun &Run, TStoreSession &Session) override;
};
