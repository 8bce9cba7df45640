/*
 * Tests TSearchRunner, which runs queries over a shared index on a thread pool and passes each
 * result to a callback. The checks are that starting a newer query means only its result is
 * delivered, that Cancel followed by destroying the runner delivers nothing, and that without a
 * pool Start runs the query on the caller's thread.
 */
#include "search/TSearchRunner.h"
#include "concurrency/TThreadPool.h"
#include "search/TSearchIndex.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// A big index: a query over it takes long enough for a newer one to overtake it.
std::shared_ptr<TSearchIndex> BigIndex()
{
  auto Index = std::make_shared<TSearchIndex>();
  // Each of the 400 codes holds 200000 'a' and one "needle", so the short queries are slow and
  // "needle" has exactly one hit per code.
  const QString Text = QString(200000, u'a') + QStringLiteral(" needle ");
  for (int I = 0; I < 400; ++I)
    Index->SetCode(1, I, QString::number(I), Text);
  return Index;
}

TEST(TSearchRunner, ANewerQueryCancelsTheOlderOne)
{
  // With two threads, an older query can still be running while a newer one is started.
  TThreadPool Pool(2);
  auto Index = BigIndex();
  TSearchRunner Runner(Index, &Pool);
  std::mutex Lock;
  std::condition_variable Done;
  std::vector<QString> Delivered;
  // Runs on a pool thread, so it records under the lock and wakes the waiting test.
  const auto Collect = [&](std::shared_ptr<TSearchResult> R) {
    std::lock_guard Guard(Lock);
    Delivered.push_back(R->Query->Text());
    EXPECT_FALSE(R->Cancelled);
    Done.notify_all();
  };
  for (const char *Q : {"a", "aa", "aaa", "needle"})
    Runner.Start(std::make_shared<TSearchQuery>(QString::fromLatin1(Q), TSearchOptions()), Collect);
  std::unique_lock Guard(Lock);
  ASSERT_TRUE(Done.wait_for(Guard, std::chrono::seconds(30), [&] { return !Delivered.empty(); }));
  Guard.unlock();
  Pool.Destroy(); // every task has run
  // Only the last of the four queries arrives, so none of the three started before it reached the
  // callback.
  EXPECT_EQ(Delivered, std::vector<QString>{"needle"});
}

TEST(TSearchRunner, NothingIsDeliveredAfterCancel)
{
  TThreadPool Pool(1);
  auto Index = BigIndex();
  std::atomic<int> Calls{0};
  {
    TSearchRunner Runner(Index, &Pool);
    Runner.Start(std::make_shared<TSearchQuery>(QStringLiteral("a"), TSearchOptions()),
                 [&](std::shared_ptr<TSearchResult>) { ++Calls; });
    // Cancel comes straight after Start, and the runner is destroyed before the pool drains, so
    // the queued query must not reach the callback.
    Runner.Cancel();
  }
  Pool.Destroy();
  EXPECT_EQ(Calls.load(), 0);

  // Without a pool the query runs at once on the caller's thread.
  TSearchRunner Direct(Index, nullptr);
  std::shared_ptr<TSearchResult> Got;
  Direct.Start(std::make_shared<TSearchQuery>(QStringLiteral("needle"), TSearchOptions()),
               [&](std::shared_ptr<TSearchResult> R) { Got = std::move(R); });
  ASSERT_TRUE(Got);
  // One "needle" in each of the 400 codes.
  EXPECT_EQ(Got->HitCount, 400u);
}

} // namespace
