/*
 * Converts group ids to table names and back, draws random ids for groups and codes, and turns
 * version ordinals into path-bar text.
 */
#include "GroupNames.h"

#include <QRandomGenerator>

QString GroupTableName(int GroupId) { return QStringLiteral("_") + QString::number(GroupId); }

std::optional<int> GroupIdOfTable(const QString &Table)
{
  if (Table.size() < 2 || Table[0] != u'_') return std::nullopt;
  const QStringView Rest = QStringView(Table).mid(1);
  // Only plain decimal digits, with an optional leading minus, name group tables.
  qsizetype I = Rest[0] == u'-' ? 1 : 0;
  // "_-" has no digits after the minus and is rejected here.
  if (I >= Rest.size()) return std::nullopt;
  for (qsizetype J = I; J < Rest.size(); ++J)
    if (Rest[J] < u'0' || Rest[J] > u'9') return std::nullopt;
  bool Ok = false;
  const int Id = Rest.toInt(&Ok);
  // toInt fails on values beyond 32 bits, such as "_99999999999", so such names are not group
  // tables either.
  if (!Ok) return std::nullopt;
  return Id;
}

int NewGroupId() { return static_cast<int>(QRandomGenerator::global()->bounded(99999999u)); }

int NewCodeId() { return static_cast<int>(QRandomGenerator::global()->bounded(999999u)); }

QString VersionDisplayName(int Version)
{
  static const char *const Names[DelphiVersionCount] = {
      "",           "Delphi 7",   "Delphi 2005", "Delphi 2006", "Delphi 2007", "Delphi 2009", "Delphi 2010",
      "Delphi XE",  "Delphi XE2", "Delphi XE3",  "Delphi XE4",  "Delphi XE5",  "Delphi XE6",  "Delphi XE7"};
  // Out-of-range values such as 20 or -1 are shown as plain numbers instead of indexing Names.
  if (!IsDelphiVersion(Version)) return QString::number(Version);
  return QString::fromLatin1(Names[Version]);
}
