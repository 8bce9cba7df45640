#pragma once

#include "cli/TStoreCommand.h"

// import DIR (--group GROUP | --group-per-folder) [--ext .pas,.dpr,...] [--version V]: a folder
// tree of source files into the store, by the window's folder import (TFolderImport: encodings
// detected per file, origins recorded, files already present with the same name and text
// skipped), after a safety copy of the store as the window makes before changes in bulk. The
// summary goes to standard output. Main thread.
class TImportCommand : public TStoreCommand {
  Q_DECLARE_TR_FUNCTIONS(TImportCommand)

public:
  TImportCommand();

protected:
  void CheckCommandLine(const TCommandRun &Run) const override;
  int ExecuteOnStore(TCommandRun &Run, TStoreSession &Session) override;
};
