#pragma once

#include "model/DelphiVersion.h"
#include "model/TShortString.h"

#include <QList>
#include <cstdint>
#include <functional>

class TCodeLines;
class TSQliteStraw;

// One open tab: the code it shows, its group, and the tree nodes of both. Plain value; the node
// references are the tree's node handles, as wide as a handle.
struct TTabData {
  TShortString<64> Text; // the code's name when the tab was opened, cut after 64 bytes
  std::int32_t ID;       // code id
  std::int32_t TATID;    // group id of the code's group
  std::uint8_t DelphiVersion;
  std::uint64_t GroupAddress;
  std::uint64_t MemberAddress;
};

// The list behind the tab strip: entry i describes the code of tab i. Finds a tab by code id, and
// when a tab becomes current tells the owner which group and code it is and reads the code's text
// from the store. User-interface thread.
class TTabExecute {
public:
  using TOnTabExecute = std::function<void(int Index, const TTabData &Data)>;

  // The store that Execute reads from; a null store makes Execute do nothing.
  explicit TTabExecute(TSQliteStraw *const *Store) : FStore(Store) {}

  int Add(const QString &Text, std::int32_t ID, std::int32_t TABID, TDelphiVersion DelphiVersion,
          std::uint64_t GroupAddress, std::uint64_t MemberAddress);
  TTabData GetData(int Index) const;
  void SetData(int Index, const TTabData &Value);
  TTabData Items(int Index) const { return GetData(Index); }
  void Delete(int Index);
  void Clear() { FDatas.clear(); }
  int Count() const { return static_cast<int>(FDatas.size()); }
  bool Existsed(std::int32_t ID, int &Index) const;
  bool Existsed(std::int32_t ID) const { return GetIndex(ID) >= 0; }
  int GetIndex(std::int32_t ID) const;
  // The tab of the code CodeId of the group GroupId, -1 when none. Code ids are drawn per group,
  // so two groups may both hold a code of the same id: tabs are told apart by both ids.
  int IndexOf(std::int32_t GroupId, std::int32_t CodeId) const;
  void Execute(int Index, TCodeLines &Lines);

  TOnTabExecute OnTabExecute;

private:
  void CheckIndex(int Index) const;

  QList<TTabData> FDatas;
  TSQliteStraw *const *FStore;
};
