#include "TMainThreadQueue.h"

#include "model/Exception.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "Sanitizers.h"

namespace {

// A queued call as Qt stores it. Qt hands it from the queueing thread to the main thread under its own
// lock, which the thread sanitizer cannot see (Qt is not built with it); the call tells it instead: the
// copy Qt keeps is published when it has been built and taken over before it runs.
class TQueuedCall {
public:
  explicit TQueuedCall(std::function<void()> Call) : FCall(std::move(Call)) {}
  TQueuedCall(TQueuedCall &&Other) noexcept : FCall(std::move(Other.FCall))
  {
#if SNIPPORA_TSAN
    __tsan_release(this);
#endif
  }
  void operator()()
  {
#if SNIPPORA_TSAN
    __tsan_acquire(this);
#endif
    FCall();
  }

private:
  std::function<void()> FCall;
};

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
  QMetaObject::invokeMethod(App, TQueuedCall(std::move(Call)), Qt::QueuedConnection);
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
  // A read-modify-write, so that whatever made the waiter's condition true is ordered before this check:
  // a waiter that registers after it sees that change when it next tests its condition.
  if (GWaiters.fetch_add(0) == 0)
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
