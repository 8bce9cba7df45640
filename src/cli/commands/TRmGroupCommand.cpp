#include "TRmGroupCommand.h"

#include "cli/ECliError.h"
#include "cli/TCliOutput.h"
#include "cli/TCliRecords.h"

TRmGroupCommand::TRmGroupCommand()
    //: GROUP
    : TStoreCommand("rmgroup", tr("组"),
                    //: Delete a group and every code in it
                    tr("删除代码组和其中所有的代码"), 1, 1)
{
  //: A safety copy of the store is written to the "Backups" folder beside it first.
  SetDetails(tr("删除前先在数据库旁的 \"Backups\" 文件夹中写入数据库的安全副本."));
}

int TRmGroupCommand::ExecuteOnStore(TCommandRun &Run, TStoreSession &Session)
{
  const TStoreSession::TGroup Group = Session.FindGroup(Run.Argument(0));
  const qsizetype Count = Session.Catalog().Codes(Group).size();
  // A safety copy first, as the window makes one before it deletes a group.
  Session.SafetyCopy();
  if (!Session.Catalog().DeleteGroup(Group))
    //: %1: cannot delete the group %2
    throw ECliError(TExitStatus::Failure,
                    tr("%1: 无法删除组 %2").arg(Session.FileName(), TStoreSession::GroupLabel(Group)));
  if (Run.Json()) Run.Out().WriteJson(TCliRecords::GroupJson(Group, Count));
  return 0;
}
