#include "TDamagedCodes.h"

#include "model/GroupNames.h"
#include "store/TCodeOriginTable.h"
#include "store/TSQliteStraw.h"

#include <QCoreApplication>
#include <QSet>

#include <map>

bool TDamagedCodes::IsDamaged(TSQliteStraw &Store, int GroupId, int CodeId)
{
  const std::optional<TCodeOrigin> Origin = Store.ReadOrigin(GroupId, CodeId);
  if (!Origin) return false;
  bool Found = false;
  const QByteArray Bytes = Store.ReadCodeBytes(GroupTableName(GroupId), CodeId, Found);
  return Found && !TCodeOriginTable::Verify(*Origin, Bytes);
}

QList<TDamagedCodes::TCode> TDamagedCodes::List(TSQliteStraw &Store)
{
  QList<TCode> Damaged;
  TCodeCatalog Catalog(Store);
  for (const TCodeCatalog::TGroup &Group : Catalog.Groups()) {
    std::map<int, TCodeOrigin> Origins;
    for (TCodeOrigin &O : Store.ReadOrigins(Group.Id))
      Origins.emplace(O.CodeID, std::move(O));
    if (Origins.empty()) continue;
    // Only the first row of an id is the code (as reading a code reads it); only codes with a
    // row are read with their text.
    QSet<int> Seen;
    for (const TStoredCode &C :
         Store.ReadCodes(Group.Table(), [&](int Id, const QString &) { return Origins.count(Id) > 0; })) {
      if (!C.HasCode || Seen.contains(C.ID)) continue;
      Seen.insert(C.ID);
      if (!TCodeOriginTable::Verify(Origins.at(C.ID), C.Code))
        Damaged.append({Group.Id, Group.Name, C.ID, C.Name});
    }
  }
  return Damaged;
}

QStringList TDamagedCodes::Lines(const QList<TCode> &Codes, int Max)
{
  QStringList Lines;
  for (qsizetype I = 0; I < Codes.size() && I < Max; ++I)
    Lines.append(Codes[I].GroupName + u'/' + Codes[I].CodeName);
  if (Codes.size() > Max)
    //: Last line of a list of codes cut short: "... and %n more"
    Lines.append(QCoreApplication::translate("TDamagedCodes", "... 另有 %1 个").arg(Codes.size() - Max));
  return Lines;
}
