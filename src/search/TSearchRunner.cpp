#include "TSearchRunner.h"

#include "concurrency/TThreadPool.h"
#include "search/TSearchIndex.h"

#include <atomic>
#include <mutex>

struct TSearchRunner::TState {
  std::mutex Lock;
  // The token of the newest query; an older query's token is set when it is cancelled.
  std::shared_ptr<std::atomic<bool>> Current;
};

TSearchRunner::TSearchRunner(std::shared_ptr<TSearchIndex> Index, TThreadPool *Pool)
    : FState(std::make_shared<TState>()), FIndex(std::move(Index)), FPool(Pool)
{
}

TSearchRunner::~TSearchRunner()
{
  Cancel();
}

void TSearchRunner::Cancel()
{
  std::lock_guard Guard(FState->Lock);
  if (FState->Current) *FState->Current = true;
  FState->Current.reset();
}

void TSearchRunner::Start(std::shared_ptr<const TSearchQuery> Query, TDone Done)
{
  auto Token = std::make_shared<std::atomic<bool>>(false);
  {
    std::lock_guard Guard(FState->Lock);
    if (FState->Current) *FState->Current = true;
    FState->Current = Token;
  }
  auto Task = [State = FState, Index = FIndex, Query = std::move(Query), Done = std::move(Done), Token] {
    if (Token->load()) return;
    std::shared_ptr<TSearchResult> Result = TSearchIndex::Find(Index->Snapshot(), Query, Token.get());
    // Handed over under the lock, so that a Cancel that has returned is never followed by it.
    std::lock_guard Guard(State->Lock);
    if (Token->load() || State->Current != Token) return;
    State->Current.reset();
    Done(std::move(Result));
  };
  if (FPool)
    FPool->Queue(std::move(Task));
  else
    Task();
}
