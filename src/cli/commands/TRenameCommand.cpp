/*
 * Renames one code, found by its group and then by name or #ID; only with --json is the renamed
 * record printed.
 */
#include "TRenameCommand.h"

#include "cli/ECliError.h"
#include "cli/TCliOutput.h"
#include "cli/TCliRecords.h"

TRenameCommand::TRenameCommand()
    //: GROUP NAME|#ID NEWNAME
    : TStoreCommand("rename", tr("组 代码名|#ID 新代码名"),
                    //: Rename a code
                    tr("更改代码名"), 3, 3)
{
}

int TRenameCommand::ExecuteOnStore(TCommandRun &Run, TStoreSession &Session)
{
  const QString NewName = Run.Argument(2);
  // The new name is checked before any lookup, so a bad name fails without reading the store.
  TCliRecords::CheckNewName(NewName);
  const TStoreSession::TGroup Group = Session.FindGroup(Run.Argument(0));
  TStoreSession::TCode Code = Session.FindCode(Group, Run.Argument(1));
  // A count of 0 from RenameCode is raised as CodeGone; on success the local copy takes the new
  // name so the JSON echo matches the store.
  if (Session.Catalog().RenameCode(Group, Code.ID, NewName) == 0) throw TStoreSession::CodeGone(Code);
  Code.Name = NewName;
  if (Run.Json()) Run.Out().WriteJson(TCliRecords::CodeJson(Group, Code));
  return 0;
}
