// A ReadData running on another thread while the owner closes or interrupts the store.
#include "TStoreFixture.h"

#include "store/ESQLite3.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <chrono>
#include <condition_variable>
#include <thread>

namespace {

// The row callback of these tests blocks at the first row until the test releases it.
struct TBlockingRead {
  std::mutex Lock;
  std::condition_variable Changed;
  std::atomic<bool> Entered{false};
  std::atomic<bool> Released{false};
  std::atomic<bool> Block{true};
  std::atomic<int> RowsSeen{0};
  // What a store call nested in the callback gave: 1 true, 0 false, or an ESQLite3 code.
  std::atomic<int> Nested{-1};
  std::function<int()> NestedCall;

  void WaitEntered()
  {
    std::unique_lock Guard(Lock);
    Changed.wait(Guard, [this] { return Entered.load(); });
  }
  void Release()
  {
    std::lock_guard Guard(Lock);
    Released = true;
    Changed.notify_all();
  }

  static TBlockingRead *Current;
  static int CallBack(void *, int, char **, char **)
  {
    TBlockingRead &R = *Current;
    if (R.RowsSeen++ == 0 && R.Block) {
      std::unique_lock Guard(R.Lock);
      R.Entered = true;
      R.Changed.notify_all();
      R.Changed.wait(Guard, [&R] { return R.Released.load(); });
    }
    if (R.NestedCall && R.Nested < 0) {
      try {
        R.Nested = R.NestedCall();
      } catch (const ESQLite3 &E) {
        R.Nested = E.ErrorCode();
      }
    }
    return 0;
  }
};
TBlockingRead *TBlockingRead::Current = nullptr;

} // namespace

class StoreThread : public TStoreFixture {
protected:
  void SetUp() override
  {
    TStoreFixture::SetUp();
    OpenStore();
    for (int Id = 1; Id <= 3; ++Id)
      Store.InsertData("_1", "A", "unit A;", Delphi7, 0, Id);
    TBlockingRead::Current = &Read;
    Store.SetReadCallBack(&TBlockingRead::CallBack);
  }
  void TearDown() override
  {
    TStoreFixture::TearDown();
    TBlockingRead::Current = nullptr;
  }
  TBlockingRead Read;
};

TEST_F(StoreThread, CloseWaitsUntilTheReadingThreadHasLeft)
{
  Read.NestedCall = [this] { return int(Store.TableExistsed("_1")); };
  std::atomic<int> WorkerError{0};
  std::thread Worker([&] {
    try {
      Store.ReadData("_1");
    } catch (const ESQLite3 &E) {
      WorkerError = E.ErrorCode();
    }
  });
  Read.WaitEntered();

  std::atomic<bool> Closed{false};
  std::thread Closer([&] {
    Store.Close();
    Closed = true;
  });
  // Gives a Close that does not wait every chance to go through.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(Closed);
  EXPECT_TRUE(Store.Opened());

  Read.Release();
  Worker.join();
  Closer.join();
  EXPECT_TRUE(Closed);
  EXPECT_FALSE(Store.Opened());
  EXPECT_EQ(WorkerError, 0);
  EXPECT_EQ(Read.RowsSeen, 3);
  // The reading thread could still use the store from its callback while Close was waiting.
  EXPECT_EQ(Read.Nested, 1);
  // Closed now: new operations are refused cleanly.
  EXPECT_TRUE(Store.Tables().isEmpty());
  EXPECT_THROW(Store.ReadData("_1"), ESQLite3);
}

TEST_F(StoreThread, InterruptCutsAReadShort)
{
  std::atomic<int> WorkerError{0};
  std::thread Worker([&] {
    try {
      Store.ReadData("_1");
    } catch (const ESQLite3 &E) {
      WorkerError = E.ErrorCode();
    }
  });
  Read.WaitEntered();
  Store.Interrupt();
  Read.Release();
  Worker.join();
  EXPECT_EQ(WorkerError, SQLITE_INTERRUPT);
  EXPECT_EQ(Read.RowsSeen, 1);

  // An interrupt with nothing running does not linger.
  Store.Interrupt();
  Read.Block = false;
  Read.RowsSeen = 0;
  EXPECT_NO_THROW(Store.ReadData("_1"));
  EXPECT_EQ(Read.RowsSeen, 3);
  Store.Close();
  EXPECT_NO_THROW(Store.Interrupt());
}

TEST_F(StoreThread, CloseFromInsideAnOperationRaisesInsteadOfWaitingForever)
{
  Read.Block = false;
  Read.NestedCall = [this] {
    Store.Close();
    return 1;
  };
  EXPECT_NO_THROW(Store.ReadData("_1"));
  EXPECT_EQ(Read.Nested, SQLITE_MISUSE);
  EXPECT_EQ(Read.RowsSeen, 3);
  EXPECT_TRUE(Store.Opened());
  EXPECT_TRUE(Store.TableExistsed("_1"));
}

TEST_F(StoreThread, ASaveWaitsWhileAnotherConnectionReads)
{
  OpenStore();
  Store.InsertData(QStringLiteral("_77"), QStringLiteral("A"), QStringLiteral("old"), Delphi7, 0, 1);
  // Another connection (as another process would) holds a read lock for a moment.
  sqlite3 *Other = nullptr;
  ASSERT_EQ(sqlite3_open_v2(StorePath().toUtf8().constData(), &Other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  sqlite3_key(Other, TestKey, static_cast<int>(strlen(TestKey)));
  ASSERT_EQ(sqlite3_exec(Other, "BEGIN; SELECT count(*) FROM \"_77\";", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread Reader([Other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(Other, "COMMIT;", nullptr, nullptr, nullptr);
  });
  bool Saved = false;
  EXPECT_NO_THROW(Saved = Store.UpdateCode(QStringLiteral("_77"), 1, QStringLiteral("new")));
  Reader.join();
  sqlite3_close(Other);
  EXPECT_TRUE(Saved);
  EXPECT_EQ(Query("SELECT CAST(Code AS TEXT) FROM _77"), QStringList{"new"});
}
