#include "TMainThreadQueue.h"

#include "model/Exception.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace {
std::mutex GWakeLock;
std::condition_variable GWakeUp;
std::uint64_t GGeneration = 0;
std::atomic<int> GWaiters{0}; // threads inside WaitUntil: only then does Wake need the lock
} // namespace

void TMainThreadQueue::Queue(std::function<void()> Call)
{
  QCoreApplication *App = QCoreApplication::instance();
  if (!App)
    throw Exception(QStringLiteral("No application object to run the call on."));
  QMetaObject::invokeMethod(App, std::move(Call), Qt::QueuedConnection);
  Wake();
}

// Not inlined: the answer must be computed on the thread that asks, also in code that has moved between
// threads since it last asked.
[[gnu::noinline]] bool TMainThreadQueue::IsMainThread()
{
  QCoreApplication *App = QCoreApplication::instance();
  asm volatile("" : "+r"(App));
  return App && QThread::currentThread() == App->thread();
}

void TMainThreadQueue::Wake()
{
  // Whatever made the waiter's condition true is ordered before this check; a waiter that registers
  // after it sees that change when it next tests its condition.
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (GWaiters.load() == 0)
    return;
  {
    std::lock_guard Lock(GWakeLock);
    ++GGeneration;
  }
  GWakeUp.notify_all();
}

void TMainThreadQueue::RunQueued()
{
  if (QCoreApplication *App = QCoreApplication::instance())
    QCoreApplication::sendPostedEvents(App, QEvent::MetaCall);
}

void TMainThreadQueue::WaitUntil(const std::function<bool()> &Done)
{
  struct TRegistration {
    TRegistration() { GWaiters.fetch_add(1); }
    ~TRegistration() { GWaiters.fetch_sub(1); }
  } Registration;
  for (;;) {
    std::uint64_t Seen;
    {
      std::lock_guard Lock(GWakeLock);
      Seen = GGeneration;
    }
    RunQueued();
    if (Done())
      return;
    std::unique_lock Lock(GWakeLock);
    GWakeUp.wait(Lock, [&] { return GGeneration != Seen; });
  }
}
