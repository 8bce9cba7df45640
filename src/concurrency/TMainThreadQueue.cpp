#include "TMainThreadQueue.h"

#include "model/Exception.h"

#include <QCoreApplication>
#include <QThread>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace {
std::mutex GWakeLock;
std::condition_variable GWakeUp;
std::uint64_t GGeneration = 0;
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
