#pragma once

#include <QString>
#include <vector>

class TSQliteStraw;

// One group of a store: its id and registered name.
struct TGroupEntry {
  int Id = 0;
  QString Name;
};

// The groups of a store in the order the main window's tree lists them: the group registered as
// "DefaultGroup" first, then every other group table in ascending order of table names, leaving
// out the tables that are not groups (TSQliteStraw::GroupTables) and those registered as
// "DefaultGroup" (hidden in the tree too). Only groups whose table exists are listed. Reads only; raises ESQLite3. Any thread that
// may use the store.
class TGroupList {
public:
  static std::vector<TGroupEntry> Read(TSQliteStraw &Store);
};
