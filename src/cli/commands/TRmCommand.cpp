/*
 * Deletes one code, found by its group and then by name or #ID; with --json the deleted record is
 * printed.
 */
#include "TRmCommand.h"

#include "cli/ECliError.h"
#include "cli/TCliOutput.h"
#include "cli/TCliRecords.h"

TRmCommand::TRmCommand()
    //: GROUP NAME|#ID
    : TStoreCommand("rm", tr("组 代码名|#ID"),
                    //: Delete a code
                    tr("删除代码"), 2, 2)
{
}

int TRmCommand::ExecuteOnStore(TCommandRun &Run, TStoreSession &Session)
{
  const TStoreSession::TGroup Group = Session.FindGroup(Run.Argument(0));
  const TStoreSession::TCode Code = Session.FindCode(Group, Run.Argument(1));
  // Code was read before deleting, so the JSON echo still carries its fields; a 0 result from
  // DeleteCode becomes CodeGone.
  if (Session.Catalog().DeleteCode(Group, Code.ID) == 0) throw TStoreSession::CodeGone(Code);
  if (Run.Json()) Run.Out().WriteJson(TCliRecords::CodeJson(Group, Code));
  return 0;
}
