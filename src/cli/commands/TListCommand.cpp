/*
 * Lists the codes of one group, or of every group in catalog order, as one table row or JSON
 * record per code, written in one go after all are gathered.
 */
#include "TListCommand.h"

#include "cli/TCliOutput.h"
#include "cli/TCliRecords.h"

#include <QJsonArray>

TListCommand::TListCommand()
    //: [GROUP]
    : TStoreCommand("list", tr("[组]"),
                    //: List codes: group, ID, name, version, size (bytes as stored)
                    tr("列出代码: 组, ID, 名称, 版本, 大小 (存储的字节数)"), 0, 1)
{
  //: Without GROUP, the codes of every group are listed.
  SetDetails(tr("不给组时列出所有组的代码."));
}

int TListCommand::ExecuteOnStore(TCommandRun &Run, TStoreSession &Session)
{
  TCliOutput &Out = Run.Out();
  QList<TStoreSession::TGroup> Groups;
  // With no argument every group is taken; a given GROUP goes through FindGroup, whose errors
  // propagate out of the command.
  if (Run.Arguments().isEmpty())
    Groups = Session.Catalog().Groups();
  else
    Groups.append(Session.FindGroup(Run.Argument(0)));
  QJsonArray Json;
  QList<QStringList> Rows;
  for (const TStoreSession::TGroup &Group : Groups) {
    // Closed output is checked per group only, so a group already started is gathered to its end.
    if (Out.Closed()) break;
    for (const TStoreSession::TCode &Code : Session.Catalog().Codes(Group)) {
      if (Run.Json())
        Json.append(TCliRecords::CodeJson(Group, Code));
      else
        Rows.append(TCliRecords::CodeRow(Group, Code));
    }
  }
  if (Run.Json())
    Out.WriteJson(Json);
  else
    Out.WriteTable(Rows, TCliRecords::CodeAlignment());
  return 0;
}
