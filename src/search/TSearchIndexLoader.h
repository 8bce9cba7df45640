#pragma once

#include "search/TSearchSnapshot.h"

#include <atomic>
#include <memory>
#include <vector>

class TSearchIndex;
class TSQliteStraw;
class TThreadPool;

// Fills a search index from the store in the background: every group (at start-up, after a reload
// or a store switch) or one group (after an import changed it). Reads run on a pool thread in
// batches of a few megabytes, so the window's own store calls get in between; the index is complete
// as soon as the rows are read, with no pause between groups. Jobs run one after the other. A
// group that a command changes while it is read is read again. Owner's thread (the user-interface
// thread): the constructor, the jobs, Stop and the destructor.
class TSearchIndexLoader {
public:
  // Rows read per store call at most, and code bytes per store call at most.
  static constexpr int BatchRows = 2000;
  static constexpr qint64 BatchBytes = qint64(2) << 20;

  TSearchIndexLoader(std::shared_ptr<TSearchIndex> Index, TSQliteStraw *Store, TThreadPool *Pool);
  // Stops the work (see Stop).
  ~TSearchIndexLoader();
  TSearchIndexLoader(const TSearchIndexLoader &) = delete;
  TSearchIndexLoader &operator=(const TSearchIndexLoader &) = delete;

  // The index's groups become Groups (in order; names given) and each is read. Replaces the jobs
  // not yet started.
  void LoadAll(const std::vector<TSearchGroup> &Groups);
  // Reads one group again, its name from the store's registry; a group whose table is gone is
  // dropped from the index. A group the index does not have yet is added at its end.
  void LoadGroup(int GroupId);
  // Drops the jobs not started and tells the running one to stop, then waits until it has left the
  // store (a batch at most), so the store may be closed or freed afterwards. The index keeps what
  // was read.
  void Stop();
  bool Busy() const;

  // Synchronous forms for a caller without a pool (the command-line tool, tests): the store's
  // groups in the tree's order (TCodeCatalog::Groups), and every one of them read into Index now.
  // Cancel, when set, stops the read between batches.
  static std::vector<TSearchGroup> StoreGroups(TSQliteStraw &Store);
  static void LoadStore(TSQliteStraw &Store, TSearchIndex &Index, const std::atomic<bool> *Cancel = nullptr);
  // The same for the groups given only (in that order): the index holds those and nothing else.
  static void LoadGroups(TSQliteStraw &Store, TSearchIndex &Index, const std::vector<TSearchGroup> &Groups,
                         const std::atomic<bool> *Cancel = nullptr);

private:
  struct TShared;
  void Queue();

  std::shared_ptr<TShared> FShared;
  TThreadPool *FPool;
};
