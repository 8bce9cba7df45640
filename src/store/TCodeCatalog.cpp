#include "TCodeCatalog.h"

#include "model/GroupNames.h"
#include "model/TAnsiCodec.h"
#include "store/TStoreTransaction.h"

QString TCodeCatalog::TGroup::Table() const
{
  return GroupTableName(Id);
}

bool TCodeCatalog::IsStore()
{
  return FStore.HasRegistry();
}

QList<TCodeCatalog::TGroup> TCodeCatalog::Groups()
{
  const QString DefaultName = QLatin1String(DefaultGroupName);
  const QStringList Tables = FStore.GroupTables();
  QList<TGroup> Result;
  int DefaultId = 0;
  std::optional<int> Shown;
  // (A registered "DefaultGroup" without a group table is none: the window makes a new one.)
  if (FStore.TabNameExistsed(DefaultName, DefaultId) && Tables.contains(GroupTableName(DefaultId))) {
    Result.append({DefaultId, DefaultName, true});
    Shown = DefaultId;
  }
  // Any other group registered as "DefaultGroup" is listed in its table's place, as the window
  // shows it.
  for (const QString &Table : Tables) {
    const std::optional<int> Id = GroupIdOfTable(Table);
    if (!Id || Id == Shown) continue;
    Result.append({*Id, FStore.ReadTabName(*Id)});
  }
  return Result;
}

QList<TCodeCatalog::TCode> TCodeCatalog::Codes(const TGroup &Group)
{
  // The one table is looked at, not every table of the store: an export of every group asks once
  // per group.
  if (!FStore.IsGroupTable(Group.Table())) return {};
  return FStore.ReadCodeInfos(Group.Table());
}

std::optional<QString> TCodeCatalog::Text(const TGroup &Group, int CodeId)
{
  bool Found = false;
  const QByteArray Bytes = FStore.ReadCodeBytes(Group.Table(), CodeId, Found);
  if (!Found) return std::nullopt;
  return TAnsiCodec::DecodeText(Bytes);
}

std::optional<TCodeCatalog::TGroup> TCodeCatalog::CreateGroup(const QString &Name)
{
  for (int Tries = 0; Tries <= 100; ++Tries) {
    const int Id = NewGroupId();
    const QString Table = GroupTableName(Id);
    // The look and the making in one transaction: no other writer comes in between. A view or
    // an index of that name takes the name as a table would.
    TStoreTransaction Transaction(FStore);
    if (FStore.SchemaNameTaken(Table)) continue;
    FStore.CreateGroup(Table, Name, Id);
    Transaction.Commit();
    return TGroup{Id, Name};
  }
  return std::nullopt;
}

bool TCodeCatalog::DeleteGroup(const TGroup &Group)
{
  return FStore.DeleteGroup(Group.Table(), Group.Id);
}

int TCodeCatalog::RenameCode(const TGroup &Group, int CodeId, const QString &Name)
{
  return FStore.UpdateDataChecked(Group.Table(), CodeId, QLatin1String(TSQliteStraw::ColumnCodeName), Name);
}

int TCodeCatalog::SetVersion(const TGroup &Group, int CodeId, int Version)
{
  return FStore.UpdateDataChecked(Group.Table(), CodeId, QLatin1String(TSQliteStraw::ColumnDelphiVersion),
                                  QString::number(Version));
}

int TCodeCatalog::DeleteCode(const TGroup &Group, int CodeId)
{
  return FStore.DeleteDataChecked(Group.Table(), CodeId);
}
