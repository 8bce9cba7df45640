#pragma once

#include "cli/TStoreCommand.h"

// add FILE... --group GROUP [--version V] [--encoding E]: each file becomes a code of the group,
// named after the file (without its folder and last extension), read as the add dialog reads it
// (encoding detected per file, its origin recorded so that an export writes it back byte for
// byte). Every file is read and checked before anything is added, and all of them go in one
// transaction: a file that cannot be added leaves the store unchanged. Main thread.
class TAddCommand : public TStoreCommand {
  Q_DECLARE_TR_FUNCTIONS(TAddCommand)

public:
  TAddCommand();

protected:
  void CheckCommandLine(const TCommandRun &Run) const override;
  int ExecuteOnStore(TCommandRun &Run, TStoreSession &Session) override;

private:
  // The iconv name --encoding names; empty without it. Status 2 for a name nothing decodes.
  static QByteArray EncodingOf(const TCommandRun &Run);
};
