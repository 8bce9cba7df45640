#pragma once

#include "search/TSearchQuery.h"
#include "search/TSearchResult.h"
#include "search/TSearchSnapshot.h"
#include "search/TTextArena.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// How far the index is from holding every code of the store.
struct TSearchProgress {
  qint64 Indexed = 0;
  qint64 Total = 0;
  bool Complete = true;
};

// What the index takes in memory: the texts it holds, the bytes its arena has written (live and
// dead) and reserved, and an estimate of everything else (records, names, tables).
struct TSearchMemory {
  qint64 TextBytes = 0;
  qint64 ArenaUsed = 0;
  qint64 ArenaReserved = 0;
  qint64 Records = 0;
};

// One code read from the store, made ready off the index's lock: its id, name and text in the
// search's form.
struct TSearchIndexRow {
  int CodeId = 0;
  QString Name;
  QByteArray Text;
  bool FoldsToAscii = false;
};

// The text of every code of the open store, in memory only, ready to be searched: groups in the
// tree's order, each with its codes in order, keyed by group id and code id, with group and code
// names. The window keeps it up to date as commands change codes (SetCode, SetCodeText, ...); a
// loader (TSearchIndexLoader) fills it from the store in the background, a group at a time, and
// gives up a group's rows when a command changed that group meanwhile (GroupVersion). Find runs a
// query over a snapshot, which stays valid and unchanged while the index goes on changing.
// Any thread: every member takes the index's lock (briefly; searches run without it).
class TSearchIndex {
public:
  TSearchIndex();
  ~TSearchIndex();
  TSearchIndex(const TSearchIndex &) = delete;
  TSearchIndex &operator=(const TSearchIndex &) = delete;

  // Groups: the whole list in order (groups not listed are dropped, new ones start empty), one
  // added at the end (or renamed when present), one removed with its codes.
  void SetGroups(const std::vector<TSearchGroup> &Groups);
  void AddGroup(int GroupId, const QString &Name);
  void RemoveGroup(int GroupId);
  bool HasGroup(int GroupId) const;
  std::vector<TSearchGroup> Groups() const;

  // Codes, as the window's commands change them. SetCode adds a code at the end of its group (the
  // group is added when missing) or replaces its name and text.
  void SetCode(int GroupId, int CodeId, const QString &Name, QStringView Text);
  void SetCodeText(int GroupId, int CodeId, QStringView Text);
  // The text of a code saved to the store, given as the store's bytes and read as a reload reads
  // them: the next query finds what the store holds.
  void SetCodeStored(int GroupId, int CodeId, QByteArrayView Stored);
  void SetCodeName(int GroupId, int CodeId, const QString &Name);
  void RemoveCode(int GroupId, int CodeId);
  bool HasCode(int GroupId, int CodeId) const;
  qint64 CodeCount() const;
  // Everything dropped: another store. Loaders of the old store find their rows refused (Epoch).
  void Clear();

  // For loaders. Epoch changes with Clear; a group's version with every command that changes it.
  quint64 Epoch() const { return FEpoch.load(); }
  quint64 GroupVersion(int GroupId) const;
  // A row made ready: text in the search's form from the store's bytes, name from the store's.
  static TSearchIndexRow MakeRow(int CodeId, const QByteArray &StoredName, const char *StoredText,
                                 qsizetype StoredSize);
  // Puts rows of a group into the index: a code present is updated (its text kept when the same),
  // a new one added at the group's end. False, and nothing done, when Epoch or the group's version
  // is no longer the one given (or the group is gone).
  bool MergeRows(int GroupId, quint64 Epoch, quint64 Version, std::vector<TSearchIndexRow> &Rows);
  // Ends a group's load: its codes become exactly CodeIds, in that order. False as MergeRows.
  bool FinishGroup(int GroupId, quint64 Epoch, quint64 Version, const std::vector<int> &CodeIds);
  void SetProgress(qint64 Indexed, qint64 Total, bool Complete);
  TSearchProgress Progress() const;

  // Searching. Version changes with every change of the index.
  quint64 Version() const { return FVersion.load(); }
  std::shared_ptr<const TSearchSnapshot> Snapshot() const;
  std::shared_ptr<TSearchResult> Find(const std::shared_ptr<const TSearchQuery> &Query,
                                      const std::atomic<bool> *Cancel = nullptr) const;
  // The query over a given snapshot; Cancel, when set, stops it (the result says Cancelled).
  static std::shared_ptr<TSearchResult> Find(const std::shared_ptr<const TSearchSnapshot> &Snapshot,
                                             const std::shared_ptr<const TSearchQuery> &Query,
                                             const std::atomic<bool> *Cancel = nullptr);

  TSearchMemory Memory() const;

private:
  struct TCode;
  struct TGroupData;

  TGroupData *GroupOf(int GroupId) const;
  TGroupData &EnsureGroup(int GroupId);
  TCode *CodeOf(TGroupData &Group, int CodeId) const;
  void ReplaceText(int GroupId, int CodeId, const QByteArray &Text);
  void StoreText(TCode &Code, const QByteArray &Text, bool FoldsToAscii);
  void DropText(TCode &Code);
  void Compact(int Segment);
  void ReindexCodes(TGroupData &Group);
  void Changed(TGroupData *Group);

  mutable std::mutex FLock;
  std::vector<std::unique_ptr<TGroupData>> FGroups;
  QHash<int, TGroupData *> FGroupById;
  TTextArena FArena;
  qint64 FCodeCount = 0;
  mutable std::shared_ptr<const TSearchSnapshot> FSnapshot;
  std::atomic<quint64> FVersion{1};
  std::atomic<quint64> FEpoch{1};
  std::atomic<qint64> FIndexed{0};
  std::atomic<qint64> FTotal{0};
  std::atomic<bool> FComplete{true};
};
