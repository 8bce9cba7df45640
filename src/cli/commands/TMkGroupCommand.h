#pragma once

#include "cli/TStoreCommand.h"

// mkgroup NAME: a new, empty group, made as the window makes it. A name another group has
// already is refused (it could then only be named by #ID). Main thread.
class TMkGroupCommand : public TStoreCommand {
  Q_DECLARE_TR_FUNCTIONS(TMkGroupCommand)

public:
  TMkGroupCommand();

protected:
  int ExecuteOnStore(TCommandRun &Run, TStoreSession &Session) override;
};
