#pragma once

#include "cli/TStoreCommand.h"

// show GROUP NAME|#ID: a code's text on standard output, as stored (decoded, in UTF-8, with its
// own line breaks). Main thread.
class TShowCommand : public TStoreCommand {
  Q_DECLARE_TR_FUNCTIONS(TShowCommand)

public:
  TShowCommand();

protected:
  int ExecuteOnStore(TCommandRun &Run, TStoreSession &Session) override;
};
