#include "TSearchIndexLoader.h"

#include "concurrency/TThreadPool.h"
#include "model/GroupNames.h"
#include "search/TSearchIndex.h"
#include "store/DecimalValue.h"
#include "store/ESQLite3.h"
#include "store/TCodeCatalog.h"
#include "store/TSQliteStraw.h"

#include <QSet>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

struct TProgress {
  qint64 Indexed = 0;
  qint64 Total = 0;
};

enum class TRead { Done, Gone, Stopped };

// Reads one group's rows into the index, again from the start when a command changed the group
// meanwhile (a few times at most: then the commands' own updates stand).
TRead ReadGroup(TSQliteStraw &Store, TSearchIndex &Index, int GroupId, quint64 Epoch,
                const std::atomic<bool> &Stop, TProgress &Progress)
{
  const QString Table = GroupTableName(GroupId);
  for (int Attempt = 0; Attempt < 5; ++Attempt) {
    const quint64 Version = Index.GroupVersion(GroupId);
    if (Version == 0 || Index.Epoch() != Epoch) return TRead::Stopped; // the group or the store is gone
    std::vector<int> Ids;
    QSet<int> Seen;
    qint64 After = 0;
    qint64 Counted = 0;
    bool Changed = false;
    for (bool More = true; More;) {
      if (Stop.load()) return TRead::Stopped;
      std::vector<TSearchIndexRow> Rows;
      try {
        More = Store.ReadCodeRows(Table, After, TSearchIndexLoader::BatchRows, TSearchIndexLoader::BatchBytes,
                                  [&](const TStoredCodeRow &Row) {
                                    After = Row.RowId;
                                    int Id = 0;
                                    int Version = 0;
                                    // Rows the tree skips are skipped; of rows sharing an id the
                                    // first is the one a click opens.
                                    if (!ReadDecimal(Row.ID, Id) || !ReadDecimal(Row.DelphiVersion, Version))
                                      return;
                                    if (Seen.contains(Id)) return;
                                    Seen.insert(Id);
                                    Ids.push_back(Id);
                                    Rows.push_back(TSearchIndex::MakeRow(
                                        Id, QByteArray(Row.CodeName ? Row.CodeName : "", Row.CodeNameSize),
                                        Row.Code, Row.CodeSize));
                                  });
      } catch (const ESQLite3 &E) {
        // A group whose table is missing (the engine's general error 1) has no codes, as in the
        // tree; any other failure (the store closing, a read cut short) ends the job.
        if (Stop.load() || (E.ErrorCode() & 0xFF) != 1 || Store.TableExistsed(Table)) return TRead::Stopped;
        return Index.FinishGroup(GroupId, Epoch, Version, {}) ? TRead::Gone : TRead::Stopped;
      }
      const qint64 Count = static_cast<qint64>(Rows.size());
      if (!Index.MergeRows(GroupId, Epoch, Version, Rows)) {
        Changed = true;
        break;
      }
      Counted += Count;
      Progress.Indexed += Count;
      Index.SetProgress(Progress.Indexed, std::max(Progress.Total, Progress.Indexed), false);
    }
    if (!Changed && Index.FinishGroup(GroupId, Epoch, Version, Ids)) return TRead::Done;
    Progress.Indexed -= Counted;
  }
  return TRead::Done;
}

qint64 CountRows(TSQliteStraw &Store, int GroupId)
{
  try {
    return Store.CountRows(GroupTableName(GroupId));
  } catch (const ESQLite3 &) {
    return 0;
  }
}

} // namespace

struct TSearchIndexLoader::TShared {
  struct TJob {
    bool All = false;
    std::vector<TSearchGroup> Groups; // All: every group in order
    int GroupId = 0;                  // otherwise: the one group
    quint64 Epoch = 0;
    quint64 Generation = 0; // All: a newer load of every group ends this one
  };

  std::shared_ptr<TSearchIndex> Index;
  TSQliteStraw *Store = nullptr;
  std::mutex Lock;
  std::condition_variable Idle;
  std::deque<TJob> Jobs;
  bool Running = false; // a pool task is queued or running
  std::atomic<bool> Stop{false};
  std::atomic<quint64> Generation{0};

  void Run()
  {
    TProgress Progress;
    for (;;) {
      TJob Job;
      {
        std::lock_guard Guard(Lock);
        if (Jobs.empty() || Stop.load()) {
          Jobs.clear();
          Running = false;
          Index->SetProgress(Progress.Indexed, Progress.Total, true);
          Idle.notify_all();
          return;
        }
        Job = std::move(Jobs.front());
        Jobs.pop_front();
      }
      RunJob(Job, Progress);
    }
  }

  void RunJob(const TJob &Job, TProgress &Progress)
  {
    if (Job.Epoch != Index->Epoch()) return;
    std::vector<int> Groups;
    if (Job.All) {
      Progress = TProgress(); // the count starts again with every code of the store
      for (const TSearchGroup &G : Job.Groups)
        Groups.push_back(G.GroupId);
    } else {
      // The group's name from the registry; a group neither registered nor with a table is gone.
      const QString Table = GroupTableName(Job.GroupId);
      QString Name;
      bool Exists = false;
      try {
        Name = Store->ReadTabName(Job.GroupId);
        Exists = Store->TableExistsed(Table);
      } catch (const ESQLite3 &) {
        return;
      }
      if (!Exists) {
        Index->RemoveGroup(Job.GroupId);
        return;
      }
      Index->AddGroup(Job.GroupId, Name);
      Groups.push_back(Job.GroupId);
    }
    for (int GroupId : Groups) {
      if (Stop.load()) return;
      Progress.Total += CountRows(*Store, GroupId);
    }
    Index->SetProgress(Progress.Indexed, Progress.Total, false);
    for (int GroupId : Groups) {
      if (Job.All && Job.Generation != Generation.load()) return;
      if (ReadGroup(*Store, *Index, GroupId, Job.Epoch, Stop, Progress) == TRead::Stopped && Stop.load())
        return;
    }
  }
};

TSearchIndexLoader::TSearchIndexLoader(std::shared_ptr<TSearchIndex> Index, TSQliteStraw *Store,
                                       TThreadPool *Pool)
    : FShared(std::make_shared<TShared>()), FPool(Pool)
{
  FShared->Index = std::move(Index);
  FShared->Store = Store;
}

TSearchIndexLoader::~TSearchIndexLoader()
{
  Stop();
}

void TSearchIndexLoader::LoadAll(const std::vector<TSearchGroup> &Groups)
{
  // The groups and their order are known now: the group filter is right from the start.
  FShared->Index->SetGroups(Groups);
  TShared::TJob Job;
  Job.All = true;
  Job.Groups = Groups;
  Job.Epoch = FShared->Index->Epoch();
  Job.Generation = ++FShared->Generation;
  {
    std::lock_guard Guard(FShared->Lock);
    FShared->Jobs.clear();
    FShared->Jobs.push_back(std::move(Job));
  }
  Queue();
}

void TSearchIndexLoader::LoadGroup(int GroupId)
{
  TShared::TJob Job;
  Job.GroupId = GroupId;
  Job.Epoch = FShared->Index->Epoch();
  {
    std::lock_guard Guard(FShared->Lock);
    FShared->Jobs.push_back(std::move(Job));
  }
  Queue();
}

void TSearchIndexLoader::Queue()
{
  {
    std::lock_guard Guard(FShared->Lock);
    FShared->Stop = false;
    if (FShared->Running) return;
    FShared->Running = true;
  }
  FShared->Index->SetProgress(0, 0, false);
  std::shared_ptr<TShared> Shared = FShared;
  if (FPool)
    FPool->Queue([Shared] { Shared->Run(); });
  else
    Shared->Run();
}

void TSearchIndexLoader::Stop()
{
  std::unique_lock Guard(FShared->Lock);
  FShared->Jobs.clear();
  if (!FShared->Running) return;
  FShared->Stop = true;
  // The running job leaves the store after its batch; a task not started yet ends at once.
  FShared->Idle.wait(Guard, [this] { return !FShared->Running; });
  FShared->Stop = false;
}

bool TSearchIndexLoader::Busy() const
{
  std::lock_guard Guard(FShared->Lock);
  return FShared->Running;
}

std::vector<TSearchGroup> TSearchIndexLoader::StoreGroups(TSQliteStraw &Store)
{
  std::vector<TSearchGroup> Groups;
  for (const TCodeCatalog::TGroup &G : TCodeCatalog(Store).Groups())
    Groups.push_back({G.Id, G.Name});
  return Groups;
}

void TSearchIndexLoader::LoadStore(TSQliteStraw &Store, TSearchIndex &Index, const std::atomic<bool> *Cancel)
{
  LoadGroups(Store, Index, StoreGroups(Store), Cancel);
}

void TSearchIndexLoader::LoadGroups(TSQliteStraw &Store, TSearchIndex &Index,
                                    const std::vector<TSearchGroup> &Groups, const std::atomic<bool> *Cancel)
{
  Index.SetGroups(Groups);
  const std::atomic<bool> Never{false};
  TProgress Progress;
  for (const TSearchGroup &G : Groups)
    Progress.Total += CountRows(Store, G.GroupId);
  for (const TSearchGroup &G : Groups)
    if (ReadGroup(Store, Index, G.GroupId, Index.Epoch(), Cancel ? *Cancel : Never, Progress) ==
            TRead::Stopped &&
        Cancel && Cancel->load())
      break;
  Index.SetProgress(Progress.Indexed, Progress.Total, true);
}
