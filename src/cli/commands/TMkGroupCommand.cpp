#include "TMkGroupCommand.h"

#include "cli/ECliError.h"
#include "cli/TCliOutput.h"
#include "cli/TCliRecords.h"

TMkGroupCommand::TMkGroupCommand()
    //: NAME
    : TStoreCommand("mkgroup", tr("名称"),
                    //: Make a new group
                    tr("新建代码组"), 1, 1)
{
  //: Prints the new group's ID. A name that another group already has is refused.
  SetDetails(tr("输出新组的 ID. 已有同名的组时不新建."));
}

int TMkGroupCommand::ExecuteOnStore(TCommandRun &Run, TStoreSession &Session)
{
  const QString Name = Run.Argument(0);
  TCliRecords::CheckNewName(Name);
  for (const TStoreSession::TGroup &Group : Session.Catalog().Groups())
    if (Group.Name == Name)
      //: There is a group %1 already
      throw ECliError(TExitStatus::Usage, tr("已经有组 %1").arg(TStoreSession::GroupLabel(Group)));
  const std::optional<TStoreSession::TGroup> Group = Session.Catalog().CreateGroup(Name);
  if (!Group)
    //: %1: no free group ID found
    throw ECliError(TExitStatus::Failure, tr("%1: 找不到空闲的组 ID").arg(Session.FileName()));
  if (Run.Json())
    Run.Out().WriteJson(TCliRecords::GroupJson(*Group, 0));
  else
    Run.Out().WriteTable({TCliRecords::GroupRow(*Group, 0)}, TCliRecords::GroupAlignment());
  return 0;
}
