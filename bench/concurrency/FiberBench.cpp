#include "concurrency/FiberPool.h"
#include "concurrency/TEventFiber.h"
#include "concurrency/TThreadPool.h"

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <benchmark/benchmark.h>
#include <thread>

namespace {

// One switch into a parked fiber and back: Resume, and the fiber's Yield.
void BM_FiberSwitchRoundTrip(benchmark::State &State)
{
  bool Stop = false;
  TEventFiber Fiber;
  Fiber.Run(nullptr, [&](QObject *) {
    while (!Stop)
      TFiber::Current()->Yield();
  }, false);
  for (auto _ : State)
    Fiber.Resume();
  Stop = true;
  Fiber.Resume();
}
BENCHMARK(BM_FiberSwitchRoundTrip);

void WaitOnMainThread(const std::atomic<bool> &Done)
{
  while (!Done.load())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The baseline of a hop: a plain task queued to the pool that queues its answer back to the main thread.
void BM_PlainTaskHop(benchmark::State &State)
{
  std::atomic<bool> Done{false};
  for (auto _ : State) {
    Done.store(false);
    FiberPool->Queue([&Done] {
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [&Done] { Done.store(true); }, Qt::QueuedConnection);
    });
    WaitOnMainThread(Done);
  }
}
BENCHMARK(BM_PlainTaskHop)->UseRealTime();

// A parked fiber that, each time it is resumed, goes from the main thread to a pool thread and back to
// the main thread, then sets Done. Main thread.
class THoppingFiber {
public:
  std::atomic<bool> Done{false};

  THoppingFiber()
  {
    FFiber.Run(nullptr, [this](QObject *) {
      TFiber *Self = TFiber::Current();
      for (;;) {
        Self->Yield();
        if (FStop)
          break;
        Self->SwitchToWorkerThread();
        Self->SwitchToMainThread();
        Done.store(true);
      }
    }, false);
  }
  ~THoppingFiber()
  {
    FStop = true;
    FFiber.Resume();
    // The pool thread of the last hop may still be leaving the fiber.
    while (FFiber.InUse())
      std::this_thread::yield();
  }
  // One hop, waited for on the main thread.
  void Hop()
  {
    Done.store(false);
    FFiber.Resume();
    WaitOnMainThread(Done);
  }

private:
  bool FStop = false;
  TEventFiber FFiber;
};

// A fiber going from the main thread to a pool thread and back to the main thread.
void BM_FiberHop(benchmark::State &State)
{
  THoppingFiber Fiber;
  for (auto _ : State)
    Fiber.Hop();
}
BENCHMARK(BM_FiberHop)->UseRealTime();

// Both hops in turn within one loop, each timed on its own, so that the load of the machine weighs on
// both alike. Reports the mean of each and their ratio (fiber / plain).
void BM_HopPair(benchmark::State &State)
{
  using TClock = std::chrono::steady_clock;
  std::atomic<bool> Done{false};
  THoppingFiber Fiber;
  TClock::duration PlainTime{}, FiberTime{};
  for (auto _ : State) {
    auto T0 = TClock::now();
    Done.store(false);
    FiberPool->Queue([&Done] {
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [&Done] { Done.store(true); }, Qt::QueuedConnection);
    });
    WaitOnMainThread(Done);
    auto T1 = TClock::now();
    Fiber.Hop();
    auto T2 = TClock::now();
    PlainTime += T1 - T0;
    FiberTime += T2 - T1;
  }
  const double N = static_cast<double>(State.iterations());
  const double Plain = std::chrono::duration<double, std::nano>(PlainTime).count() / N;
  const double Fibre = std::chrono::duration<double, std::nano>(FiberTime).count() / N;
  State.counters["plain_ns"] = Plain;
  State.counters["fiber_ns"] = Fibre;
  State.counters["ratio"] = Fibre / Plain;
}
BENCHMARK(BM_HopPair)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
  QCoreApplication App(argc, argv);
  CreateFiberPool();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  FreeFiberPool();
  return 0;
}
