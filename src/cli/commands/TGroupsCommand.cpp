/*
 * Lists the store's groups in catalog order, either as bare names one per line or as rows carrying
 * each group's code count, written as a table or as one JSON array.
 */
#include "TGroupsCommand.h"

#include "cli/TCliOutput.h"
#include "cli/TCliRecords.h"

#include <QJsonArray>

namespace {
const QString NamesOption = QStringLiteral("names");
}

TGroupsCommand::TGroupsCommand()
    //: List the groups: ID, name, number of codes
    : TStoreCommand("groups", QString(), tr("列出代码组: ID, 名称, 代码数"), 0, 0)
{
  //: Only the group names, one per line
  AddOption(QCommandLineOption(NamesOption, tr("只列出组名, 一行一个")));
}

int TGroupsCommand::ExecuteOnStore(TCommandRun &Run, TStoreSession &Session)
{
  TCliOutput &Out = Run.Out();
  const QList<TStoreSession::TGroup> Groups = Session.Catalog().Groups();
  // --names only applies without --json, so with --json the full records are written even when
  // --names is set.
  if (Run.IsSet(NamesOption) && !Run.Json()) {
    for (const TStoreSession::TGroup &Group : Groups)
      Out.Write(TCliOutput::Printable(Group.Name) + u'\n');
    return 0;
  }
  QJsonArray Json;
  QList<QStringList> Rows;
  for (const TStoreSession::TGroup &Group : Groups) {
    // Once the output reports closed, counting stops, and whatever was gathered so far is still
    // written below.
    if (Out.Closed()) break;
    // The count comes from listing the group's codes, so this is one catalog listing per group.
    const qsizetype Count = Session.Catalog().Codes(Group).size();
    if (Run.Json())
      Json.append(TCliRecords::GroupJson(Group, Count));
    else
      Rows.append(TCliRecords::GroupRow(Group, Count));
  }
  if (Run.Json())
    Out.WriteJson(Json);
  else
    Out.WriteTable(Rows, TCliRecords::GroupAlignment());
  return 0;
}
