/*
 * Checks the command line before opening the run's store, then passes the open session to
 * ExecuteOnStore.
 */
#include "TStoreCommand.h"

#include "cli/ECliError.h"
#include "store/ESQLite3.h"

int TStoreCommand::Execute(TCommandRun &Run)
{
  CheckCommandLine(Run);
  TStoreSession Session;
  Session.Open(TStoreSession::StoreFileOf(Run.Global()));
  try {
    return ExecuteOnStore(Run, Session);
  } catch (const ESQLite3 &E) {
    // The session is still in scope here, so Describe can name its file; its destructor closes the
    // store afterwards.
    throw ECliError(TExitStatus::Failure, Session.Describe(E));
  }
}
