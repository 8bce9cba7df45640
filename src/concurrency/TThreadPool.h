#pragma once

#include "model/Exception.h"

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <semaphore>
#include <vector>

class TPoolThread;
class TThreadPool;

// A work item: a routine without arguments, usually bound to its object.
using TThreadMethod = std::function<void()>;

// Error hook of a pool: called on the worker thread with the pool and the exception a work item raised.
using TErrorEvent = std::function<void(TThreadPool *Sender, const Exception &E)>;

// One node of the pool's queue, owned by the pool until a worker takes it.
struct TMethodItem {
  TThreadMethod Method;
  TMethodItem *Next = nullptr;
};

// A fixed set of worker threads that take work items from one first-in-first-out queue and run them.
// Queue may be called from any thread, workers included; the constructor and Destroy from the owning thread.
// Destroy lets the workers finish what is queued and then ends them; when it is called on the application's
// main thread it keeps running the calls queued for the main thread while it waits.
class TThreadPool {
public:
  explicit TThreadPool(int APoolSize);
  ~TThreadPool();
  TThreadPool(const TThreadPool &) = delete;
  TThreadPool &operator=(const TThreadPool &) = delete;

  // Appends AMethod to the queue; an empty item is ignored.
  void Queue(TThreadMethod AMethod);
  // Stops and joins the workers (they drain the queue first), then frees unrun items. Called again it does
  // nothing. On the main thread, an exception raised by a main-thread call run during the wait is raised
  // again once the pool is down. The destructor calls it and drops such an exception.
  void Destroy();

  int PoolSize() const { return static_cast<int>(FThreads.size()); }
  // The worker threads, in the order of creation.
  const std::vector<std::unique_ptr<TPoolThread>> &Threads() const { return FThreads; }

  // Called on the worker when an item raises an exception of the Exception family; unset by default.
  // Set it before queueing items.
  TErrorEvent OnError;

private:
  friend class TPoolThread;
  // Waits for and takes the head item; an empty item tells the worker to stop.
  TThreadMethod Dequeue();
  void WorkerEnded();
  void FreeItems();

  std::counting_semaphore<> FSemaphore{0};
  std::atomic<bool> FTerminate{false};
  std::mutex FCriticalSection;
  TMethodItem *FFirstItem = nullptr;
  TMethodItem *FLastItem = nullptr;
  std::vector<std::unique_ptr<TPoolThread>> FThreads;
  std::atomic<int> FRunning{0};
  bool FDestroyed = false;
};
