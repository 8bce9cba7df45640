#include "TThreadPool.h"

#include "TMainThreadQueue.h"
#include "TPoolThread.h"


TThreadPool::TThreadPool(int APoolSize)
{
  try {
    FThreads.reserve(APoolSize > 0 ? APoolSize : 0);
    for (int I = 0; I < APoolSize; ++I) {
      FRunning.fetch_add(1);
      try {
        FThreads.push_back(std::make_unique<TPoolThread>(this));
      } catch (...) {
        FRunning.fetch_sub(1);
        throw;
      }
    }
  } catch (...) {
    Destroy();
    throw;
  }
}

TThreadPool::~TThreadPool()
{
  try {
    Destroy();
  } catch (...) {
    // A destructor cannot raise; callers that want the failure call Destroy first.
  }
  FreeItems(); // items queued after Destroy
}

void TThreadPool::FreeItems()
{
  std::lock_guard Lock(FCriticalSection);
  while (TMethodItem *Item = FFirstItem) {
    FFirstItem = Item->Next;
    delete Item;
  }
  FLastItem = nullptr;
}

void TThreadPool::Queue(TThreadMethod AMethod)
{
  if (!AMethod)
    return;
  {
    std::lock_guard Lock(FCriticalSection);
    auto *Item = new TMethodItem{std::move(AMethod), nullptr};
    if (FLastItem)
      FLastItem->Next = Item;
    else
      FFirstItem = Item;
    FLastItem = Item;
  }
  FSemaphore.release();
}

TThreadMethod TThreadPool::Dequeue()
{
  // Every queued item has its own count and the stop adds one count per worker, so a worker that wakes
  // takes an item while there is one and sees the stop only once the queue is empty.
  FSemaphore.acquire();
  std::lock_guard Lock(FCriticalSection);
  TMethodItem *Item = FFirstItem;
  if (!Item)
    return {};
  FFirstItem = Item->Next;
  if (!FFirstItem)
    FLastItem = nullptr;
  TThreadMethod Method = std::move(Item->Method);
  delete Item;
  return Method;
}

void TThreadPool::WorkerEnded()
{
  FRunning.fetch_sub(1);
  TMainThreadQueue::Wake();
}

void TThreadPool::Destroy()
{
  if (FDestroyed)
    return;
  FDestroyed = true;
  FTerminate.store(true);
  if (!FThreads.empty())
    FSemaphore.release(static_cast<std::ptrdiff_t>(FThreads.size()));
  // The main thread keeps running its queued calls while it waits: a worker's item may have queued work
  // for it that must run for the worker's later items to finish.
  // A queued call that raises does not stop the teardown: the first such exception is raised again once the
  // pool is gone.
  std::exception_ptr Failure;
  if (TMainThreadQueue::IsMainThread()) {
    for (;;) {
      try {
        TMainThreadQueue::WaitUntil([this] { return FRunning.load() == 0; });
        break;
      } catch (...) {
        if (!Failure)
          Failure = std::current_exception();
      }
    }
  }
  for (auto &Thread : FThreads)
    Thread->WaitFor();
  FreeItems();
  if (Failure)
    std::rethrow_exception(Failure);
}
