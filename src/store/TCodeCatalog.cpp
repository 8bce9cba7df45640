#include "TCodeCatalog.h"

#include "model/GroupNames.h"
#include "model/TAnsiCodec.h"

namespace {

const QString RegistryTable = QStringLiteral("TABNames");

} // namespace

QString TCodeCatalog::TGroup::Table() const
{
  return GroupTableName(Id);
}

bool TCodeCatalog::IsStore()
{
  return FStore.OrdinaryTables().contains(RegistryTable);
}

QList<TCodeCatalog::TGroup> TCodeCatalog::Groups()
{
  const QString DefaultName = QLatin1String(DefaultGroupName);
  const QStringList Tables = FStore.OrdinaryTables();
  QList<TGroup> Result;
  int DefaultId = 0;
  if (FStore.TabNameExistsed(DefaultName, DefaultId)) {
    // Shown even before its table is made; never when the name is held by a view or such.
    const QString Table = GroupTableName(DefaultId);
    if (Tables.contains(Table) || !FStore.SchemaNameTaken(Table)) Result.append({DefaultId, DefaultName});
  }
  for (const QString &Table : Tables) {
    if (Table == RegistryTable) continue;
    const std::optional<int> Id = GroupIdOfTable(Table);
    if (!Id) continue;
    const QString Name = FStore.ReadTabName(*Id);
    if (Name == DefaultName) continue;
    Result.append({*Id, Name});
  }
  return Result;
}

QList<TCodeCatalog::TCode> TCodeCatalog::Codes(const TGroup &Group)
{
  if (!FStore.OrdinaryTables().contains(Group.Table())) return {};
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
    if (FStore.AddGroup(Name, Id)) return TGroup{Id, Name};
  }
  return std::nullopt;
}

void TCodeCatalog::DeleteGroup(const TGroup &Group)
{
  FStore.RemoveGroup(Group.Id);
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
