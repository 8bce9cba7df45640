/*
 * CreateFiberPool builds the global pool and clears the closing flag. FreeFiberPool sets the flag,
 * waits on the main thread for fiber hops to drain, destroys and deletes the pool, runs the
 * remaining main-thread calls, and then rethrows the first exception caught along the way.
 */
#include "FiberPool.h"

#include "EFiberException.h"
#include "TFiber.h"
#include "TMainThreadQueue.h"
#include "TThreadPool.h"

#include <atomic>
#include <exception>

TThreadPool *FiberPool = nullptr;

namespace {
std::atomic<bool> GClosing{false};
}

void CreateFiberPool(int PoolSize)
{
  GClosing.store(false);
  FiberPool = new TThreadPool(PoolSize);
}

bool FiberPoolClosing()
{
  return GClosing.load();
}

void FreeFiberPool()
{
  if (!FiberPool)
    return;
  // Thrown before the flag or the pool changes.
  if (TFiber::Current())
    throw EFiberException(EFiberException::OnlyOutsideFiber());
  GClosing.store(true);
  std::exception_ptr Failure;
  auto Keep = [&Failure] {
    if (!Failure)
      Failure = std::current_exception();
  };
  if (TMainThreadQueue::IsMainThread()) {
    for (;;) {
      try {
        // An exception from a queued call ends WaitUntil early, so it is kept and the wait starts
        // again.
        TMainThreadQueue::WaitUntil([] { return TFiber::HopsInFlight() == 0; });
        break;
      } catch (...) {
        Keep();
      }
    }
  }
  try {
    FiberPool->Destroy();
  } catch (...) {
    Keep();
  }
  // The pool is deleted even when Destroy threw.
  delete FiberPool;
  FiberPool = nullptr;
  // A fiber that ended on a pool thread may have handed its exception to the main thread just now.
  try {
    TMainThreadQueue::RunQueued();
  } catch (...) {
    Keep();
  }
  if (Failure)
    std::rethrow_exception(Failure);
}
