#include "TestApplication.h"

#include "concurrency/TMainThreadQueue.h"
#include "concurrency/TPoolThread.h"
#include "concurrency/TThreadPool.h"

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <semaphore>
#include <set>
#include <thread>
#include <vector>

namespace {

// A work item that counts how often it ran and whether its copy was freed.
struct TCountingItem {
  std::atomic<int> *Runs;
  std::shared_ptr<int> Alive;
  void operator()() const { Runs->fetch_add(1); }
};

} // namespace

TEST(TThreadPool, RunsItemsFirstInFirstOutAndIgnoresEmptyItems)
{
  std::vector<int> Order;
  std::mutex Lock;
  TThreadPool Pool(1);
  for (int I = 0; I < 200; ++I) {
    Pool.Queue([&, I] {
      std::lock_guard Guard(Lock);
      Order.push_back(I);
    });
    if (I % 50 == 0)
      Pool.Queue(TThreadMethod()); // no code: nothing queued
  }
  Pool.Destroy(); // the queue is drained before the worker ends
  ASSERT_EQ(Order.size(), 200u);
  for (int I = 0; I < 200; ++I)
    EXPECT_EQ(Order[I], I);
}

TEST(TThreadPool, DrainsTheQueueBeforeTheWorkersEnd)
{
  // Items queued from outside and from running items (the lock is not held while an item runs), all
  // queued before Destroy or while it waits, still run.
  std::atomic<int> Runs{0};
  std::binary_semaphore Go{0};
  TThreadPool Pool(2);
  for (int Worker = 0; Worker < 2; ++Worker)
    Pool.Queue([&] { Go.acquire(); Go.release(); });
  for (int I = 0; I < 100; ++I)
    Pool.Queue([&] {
      Runs.fetch_add(1);
      Pool.Queue([&] { Runs.fetch_add(1); });
    });
  Go.release();
  Pool.Destroy();
  EXPECT_EQ(Runs.load(), 200);
  Pool.Destroy(); // a second call does nothing
}

TEST(TThreadPool, PoolOfSizeZeroKeepsItemsAndFreesThemUnrun)
{
  std::atomic<int> Runs{0};
  auto Alive = std::make_shared<int>(0);
  {
    TThreadPool Pool(0);
    for (int I = 0; I < 5; ++I)
      Pool.Queue(TCountingItem{&Runs, Alive});
    EXPECT_EQ(Alive.use_count(), 6);
  }
  EXPECT_EQ(Runs.load(), 0);
  EXPECT_EQ(Alive.use_count(), 1);
}

TEST(TThreadPool, ExceptionGoesToTheErrorHookAndTheWorkerGoesOn)
{
  TThreadPool Pool(1);
  std::vector<QString> Errors;
  std::vector<TThreadPool *> Senders;
  Pool.OnError = [&](TThreadPool *Sender, const Exception &E) {
    Senders.push_back(Sender);
    Errors.push_back(E.Message());
  };
  std::atomic<int> Runs{0};
  Pool.Queue([] { throw Exception(QStringLiteral("first")); });
  Pool.Queue([&] { Runs.fetch_add(1); });
  Pool.Queue([] { throw Exception(QStringLiteral("second")); });
  Pool.Queue([&] { Runs.fetch_add(1); });
  Pool.Destroy();
  EXPECT_EQ(Runs.load(), 2);
  EXPECT_EQ(Errors, (std::vector<QString>{QStringLiteral("first"), QStringLiteral("second")}));
  EXPECT_EQ(Senders, (std::vector<TThreadPool *>{&Pool, &Pool}));
}

TEST(TThreadPool, ExceptionWithoutHookIsDroppedAndForeignExceptionEndsOnlyItsWorker)
{
  std::atomic<int> Runs{0};
  TThreadPool Pool(1);
  Pool.Queue([] { throw Exception(QStringLiteral("dropped")); });
  Pool.Queue([&] { Runs.fetch_add(1); });
  Pool.Queue([] { throw 42; });
  Pool.Queue([&] { Runs.fetch_add(1); }); // the only worker has ended: freed unrun
  Pool.Destroy();
  EXPECT_EQ(Runs.load(), 1);
  ASSERT_TRUE(Pool.Threads()[0]->FatalException());
  EXPECT_THROW(std::rethrow_exception(Pool.Threads()[0]->FatalException()), int);
}

TEST(TThreadPool, FourWorkersRunFourItemsAtOnceAndAFifthWaits)
{
  TThreadPool Pool(4);
  std::atomic<int> Started{0};
  std::atomic<bool> FifthRan{false};
  std::counting_semaphore<> Go{0};
  std::mutex Lock;
  std::set<std::thread::id> Threads;
  for (int I = 0; I < 4; ++I)
    Pool.Queue([&] {
      {
        std::lock_guard Guard(Lock);
        Threads.insert(std::this_thread::get_id());
      }
      Started.fetch_add(1);
      Go.acquire();
    });
  // Each of the four blocks until released, so all four can only have started on four threads at once.
  while (Started.load() < 4)
    std::this_thread::yield();
  Pool.Queue([&] { FifthRan.store(true); });
  EXPECT_EQ(Threads.size(), 4u);
  EXPECT_FALSE(FifthRan.load()); // every worker is busy
  Go.release(1);
  Go.release(3);
  Pool.Destroy();
  EXPECT_TRUE(FifthRan.load());
}

TEST(TThreadPool, DestroyOnTheMainThreadRunsCallsQueuedForIt)
{
  // A worker that waits for a main-thread call it queued itself finishes only because Destroy, waiting on
  // the main thread, keeps running those calls.
  TThreadPool Pool(1);
  std::binary_semaphore MainRan{0};
  std::atomic<bool> WorkerDone{false};
  std::thread::id MainThread = std::this_thread::get_id(), RanOn;
  Pool.Queue([&] {
    TMainThreadQueue::Queue([&] {
      RanOn = std::this_thread::get_id();
      MainRan.release();
    });
    MainRan.acquire();
    WorkerDone.store(true);
  });
  Pool.Destroy();
  EXPECT_TRUE(WorkerDone.load());
  EXPECT_EQ(RanOn, MainThread);
}
