/*
 * Keeps the open tabs as TTabData values in tab order. When a tab becomes current, it tells
 * OnTabExecute about it and reads the code's text from the store into the given lines. Accessors
 * by index check bounds through CheckIndex and raise Exception when out of range. Lookups by id
 * scan the list from the front and return -1 when nothing matches.
 */
#include "TTabExecute.h"

#include "model/Exception.h"
#include "model/GroupNames.h"
#include "store/TSQliteStraw.h"

#include <cstring>

int TTabExecute::Add(const QString &Text, std::int32_t ID, std::int32_t TABID, TDelphiVersion DelphiVersion,
                     std::uint64_t GroupAddress, std::uint64_t MemberAddress)
{
  TTabData Data;
  // Zeroing first gives every byte of the record a defined value, including padding and the unused
  // bytes of Text.
  std::memset(&Data, 0, sizeof(Data));
  Data.Text.Assign(Text);
  Data.ID = ID;
  Data.TATID = TABID;
  Data.DelphiVersion = static_cast<std::uint8_t>(DelphiVersion);
  Data.GroupAddress = GroupAddress;
  Data.MemberAddress = MemberAddress;
  FDatas.append(Data);
  // The new tab is always appended, so its index is the last one.
  return Count() - 1;
}

void TTabExecute::CheckIndex(int Index) const
{
  if (Index < 0 || Index >= Count())
    throw Exception(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

TTabData TTabExecute::GetData(int Index) const
{
  CheckIndex(Index);
  return FDatas[Index];
}

void TTabExecute::SetData(int Index, const TTabData &Value)
{
  CheckIndex(Index);
  FDatas[Index] = Value;
}

void TTabExecute::Delete(int Index)
{
  CheckIndex(Index);
  FDatas.removeAt(Index);
}

bool TTabExecute::Existsed(std::int32_t ID, int &Index) const
{
  // Matches the code id alone and takes the first tab holding it, even when codes of two groups
  // share that id.
  const int Found = GetIndex(ID);
  // Index is left unchanged when no tab holds ID.
  if (Found < 0) return false;
  Index = Found;
  return true;
}

int TTabExecute::GetIndex(std::int32_t ID) const
{
  for (int I = 0; I < Count(); ++I)
    if (FDatas[I].ID == ID) return I;
  return -1;
}

int TTabExecute::IndexOf(std::int32_t GroupId, std::int32_t CodeId) const
{
  for (int I = 0; I < Count(); ++I)
    if (FDatas[I].TATID == GroupId && FDatas[I].ID == CodeId) return I;
  return -1;
}

void TTabExecute::Execute(int Index, TCodeLines &Lines)
{
  // FStore points at the owner's store pointer, so a store set or cleared later is seen here; both
  // the pointer and what it points to are checked.
  if (!FStore || !*FStore) return;
  const TTabData Data = GetData(Index);
  if (OnTabExecute) OnTabExecute(Index, Data);
  TSQliteStraw *Store = *FStore;
  // The store pointer is read again after the event, which may have cleared it.
  if (!Store) return;
  Store->ReadCode(GroupTableName(Data.TATID), Data.ID, Lines);
}
