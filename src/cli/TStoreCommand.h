#pragma once

#include "cli/TCommand.h"
#include "cli/TStoreSession.h"

// A command that works on the store: Execute checks the command line (CheckCommandLine), opens the
// store of the run (TStoreSession), hands it to ExecuteOnStore and closes it; an engine failure on the way
// ends the run with status 3 and a message naming the file. Main thread.
class TStoreCommand : public TCommand {
public:
  int Execute(TCommandRun &Run) final;

protected:
  using TCommand::TCommand;
  // Checks of the command line alone, before the store is opened (raise ECliError).
  virtual void CheckCommandLine(const TCommandRun &) const {}
  virtual int ExecuteOnStore(TCommandRun &Run, TStoreSession &Session) = 0;
};
