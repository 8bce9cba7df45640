#pragma once

#include "model/DelphiVersion.h"
#include "store/TSQliteStraw.h"

#include <QList>
#include <QString>

#include <optional>

// The groups and codes of an open store as the window shows them, for programs without the
// window (the command-line tool): which tables are groups, in which order and under which names,
// and the window's writes (a new group drawn and registered as the window draws it; renames,
// versions and deletions by code id). Reads and writes go through the store, whose failures
// raise ESQLite3. The thread that owns the store.
class TCodeCatalog {
public:
  static constexpr const char *DefaultGroupName = "DefaultGroup";

  struct TGroup {
    int Id = 0;
    QString Name;
    // The group the registry reports for "DefaultGroup" (listed first), not one only named so.
    bool Default = false;
    QString Table() const;
  };
  using TCode = TSQliteStraw::TCodeInfo;

  explicit TCodeCatalog(TSQliteStraw &Store) : FStore(Store) {}

  // True when the open file has the registry of groups (the window made or opened it).
  bool IsStore();
  // The groups in the window's order: the group the registry reports for "DefaultGroup" first
  // (when its table is a group table), then one per group table (TSQliteStraw::GroupTables)
  // named "_" and a decimal integer, ascending by table name, that one excepted (another group
  // registered as "DefaultGroup" is listed in its place). Views and virtual tables are never
  // groups.
  QList<TGroup> Groups();
  // The codes of a group in the store's row order; none when its table is missing.
  QList<TCode> Codes(const TGroup &Group);
  // The text of a code, decoded by its byte-order mark, else in the narrow encoding; none when
  // no row has the id.
  std::optional<QString> Text(const TGroup &Group, int CodeId);

  // A new group: an id drawn as the window draws it (again while the id's name is taken, at most
  // 100 times), its table and registry row in one transaction. None when no free id was drawn.
  std::optional<TGroup> CreateGroup(const QString &Name);
  // Drops the group's table and its registry rows, in one transaction; False (nothing changed)
  // when the table cannot be dropped.
  bool DeleteGroup(const TGroup &Group);
  // Changes of one code; each gives the number of rows it changed (0: no such code).
  int RenameCode(const TGroup &Group, int CodeId, const QString &Name);
  int SetVersion(const TGroup &Group, int CodeId, int Version);
  int DeleteCode(const TGroup &Group, int CodeId);

private:
  TSQliteStraw &FStore;
};
