#include "TRetagCommand.h"

#include "cli/ECliError.h"
#include "cli/TCliOutput.h"
#include "cli/TCliRecords.h"
#include "model/DelphiVersion.h"

TRetagCommand::TRetagCommand()
    //: GROUP NAME|#ID VERSION
    : TStoreCommand("retag", tr("组 代码名|#ID 版本"),
                    //: Set a code's Delphi version
                    tr("更改代码的 Delphi 版本"), 3, 3)
{
  //: VERSION is one of %1 (letter case and spaces do not matter; "7", "XE2" and "Delphi XE2" work too).
  SetDetails(tr("版本是 %1 之一 (不分大小写和空格; 也可以写 \"7\", \"XE2\", \"Delphi XE2\").")
                 .arg(DelphiVersionCaptions().join(QStringLiteral(", "))));
}

int TRetagCommand::ExecuteOnStore(TCommandRun &Run, TStoreSession &Session)
{
  const TDelphiVersion Version = TCliRecords::ParseVersion(Run.Argument(2));
  const TStoreSession::TGroup Group = Session.FindGroup(Run.Argument(0));
  TStoreSession::TCode Code = Session.FindCode(Group, Run.Argument(1));
  if (Session.Catalog().SetVersion(Group, Code.ID, Version) == 0) throw TStoreSession::CodeGone(Code);
  Code.DelphiVersion = Version;
  if (Run.Json()) Run.Out().WriteJson(TCliRecords::CodeJson(Group, Code));
  return 0;
}
