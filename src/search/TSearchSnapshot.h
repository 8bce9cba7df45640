#pragma once

#include "search/TTextArena.h"

#include <QString>

#include <memory>
#include <vector>

// A group as the search knows it: its id and name.
struct TSearchGroup {
  int GroupId;
  QString Name;
};

// One code of a snapshot: where it belongs, its name, and its text in the search's form.
struct TSearchEntry {
  int GroupId;
  int CodeId;
  int Group; // index into TSearchSnapshot::Groups
  QString Name;
  const char *Data;
  quint32 Size;
  bool FoldsToAscii; // holds a character whose case fold is ASCII (TCaseFolding)
};

// The search index frozen at one moment: every group and code in the tree's order, with the text
// segments it reads kept alive. Immutable once made; any number of threads may read it.
struct TSearchSnapshot {
  std::vector<TSearchGroup> Groups;
  std::vector<TSearchEntry> Entries;
  std::vector<std::shared_ptr<const TTextSegment>> Segments;
  quint64 Version = 0;
  qint64 TextBytes = 0;
};
