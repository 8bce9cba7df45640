#pragma once

#include "concurrency/EFiberException.h"
#include "concurrency/FiberPool.h"
#include "concurrency/TFiber.h"
#include "concurrency/TMainThreadQueue.h"
#include "concurrency/TPoolThread.h"
#include "concurrency/TThreadPool.h"

#include <atomic>
#include <functional>
#include <thread>

// A fiber with a body given as a function; counts the fiber objects destroyed. Start is reachable.
class TTestFiber : public TFiber {
public:
  explicit TTestFiber(std::function<void()> Body) : FBody(std::move(Body)) {}
  ~TTestFiber() override
  {
    DestroyedOnMain.store(TMainThreadQueue::IsMainThread());
    Destroyed.fetch_add(1);
  }
  using TFiber::Start;

  static inline std::atomic<int> Destroyed{0};
  static inline std::atomic<bool> DestroyedOnMain{false};

protected:
  void Execute() override { FBody(); }

private:
  std::function<void()> FBody;
};

inline bool IsFiberPoolThread()
{
  if (!FiberPool)
    return false;
  for (const auto &Thread : FiberPool->Threads())
    if (Thread->ThreadId() == std::this_thread::get_id())
      return true;
  return false;
}

// The message of the EFiberException that Action raises, or an empty text.
inline QString FiberErrorOf(const std::function<void()> &Action)
{
  try {
    Action();
  } catch (const EFiberException &E) {
    return E.Message();
  }
  return {};
}
