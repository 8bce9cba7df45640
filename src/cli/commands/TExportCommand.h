#pragma once

#include "cli/TStoreCommand.h"
#include "export/TExportFormat.h"

#include <functional>

// export (GROUP [NAME|#ID] | --all) --to DIR [--encoding E] [--line-break crlf|lf] [--force]:
// codes as files, by the window's export (TCodeExporter): each code written as the file it was
// added from (encoding, mark, line breaks), named after the code, a group per sub-folder with
// --all. Existing files are kept unless --force says to replace them; kept files make the
// status 3. Main thread.
class TExportCommand : public TStoreCommand {
  Q_DECLARE_TR_FUNCTIONS(TExportCommand)

public:
  TExportCommand();

  // The format an --encoding and --line-break of Run put over a code's own (status 2 for values
  // that name nothing); called once before the export, so that bad values fail early.
  static std::function<void(TExportFormat &)> FormatChange(const TCommandRun &Run);

protected:
  void CheckCommandLine(const TCommandRun &Run) const override;
  int ExecuteOnStore(TCommandRun &Run, TStoreSession &Session) override;
};
