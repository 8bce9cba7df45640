/*
 * Builds the group list from the store. The group registered as "DefaultGroup" comes first, when
 * its table is a group table. Each group table then follows in GroupTables' order with its
 * registered name, skipping names equal to "DefaultGroup".
 */
#include "TGroupList.h"

#include "TSQliteStraw.h"
#include "model/GroupNames.h"

std::vector<TGroupEntry> TGroupList::Read(TSQliteStraw &Store)
{
  const QString DefaultGroup = QStringLiteral("DefaultGroup");
  const QStringList Tables = Store.GroupTables();
  std::vector<TGroupEntry> Groups;
  int DefaultId = 0;
  if (Store.TabNameExistsed(DefaultGroup, DefaultId) && Tables.contains(GroupTableName(DefaultId)))
    Groups.push_back({DefaultId, DefaultGroup});
  for (const QString &Table : Tables) {
    const std::optional<int> Id = GroupIdOfTable(Table);
    if (!Id) continue;
    const QString Name = Store.ReadTabName(*Id);
    if (Name == DefaultGroup) continue;
    Groups.push_back({*Id, Name});
  }
  return Groups;
}
