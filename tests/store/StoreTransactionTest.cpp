// Changes of several statements: the transaction scope and the group operations built on it.
#include "TStoreFixture.h"

#include "store/ESQLite3.h"
#include "store/TStoreTransaction.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <thread>

class StoreTransaction : public TStoreFixture {
protected:
  QStringList Registry() { return Query("select ID, TABNAME from TABNames order by ID;"); }
};

TEST_F(StoreTransaction, ScopesCommitOrRollBackTheirOwnWritesAndNest)
{
  OpenStore();
  {
    TStoreTransaction Outer(Store);
    EXPECT_TRUE(Outer.Outermost());
    Store.InsertTabName("Outer", 1);
    {
      TStoreTransaction Kept(Store);
      EXPECT_FALSE(Kept.Outermost());
      Store.InsertTabName("Kept", 2);
      Kept.Commit();
    }
    {
      TStoreTransaction Dropped(Store);
      Store.InsertTabName("Dropped", 3);
    } // no Commit: only this scope's row goes
    Outer.Commit();
    Outer.Commit(); // a second call does nothing
  }
  EXPECT_EQ(Registry(), QStringList({"1|Outer", "2|Kept"}));

  // An outer scope left without Commit takes its committed inner scopes with it.
  {
    TStoreTransaction Outer(Store);
    Store.InsertTabName("Gone", 4);
    TStoreTransaction Inner(Store);
    Store.InsertTabName("Gone too", 5);
    Inner.Commit();
  }
  EXPECT_EQ(Registry(), QStringList({"1|Outer", "2|Kept"}));

  // A scope inside an explicit transaction is part of it.
  Store.BeginTransaction();
  {
    TStoreTransaction Inner(Store);
    EXPECT_FALSE(Inner.Outermost());
    Store.InsertTabName("Explicit", 6);
    Inner.Commit();
  }
  EXPECT_EQ(Registry().size(), 2) << "committed before the explicit transaction was";
  Store.CommitTransaction();
  EXPECT_EQ(Registry().size(), 3);

  // A scope left by an exception rolls back.
  try {
    TStoreTransaction Scope(Store);
    Store.InsertTabName("Before", 7);
    Store.UpdateCode("_missing", 1, "no such table");
    ADD_FAILURE() << "no failure";
  } catch (const ESQLite3 &) {
  }
  EXPECT_EQ(Registry().size(), 3);
}

TEST_F(StoreTransaction, GroupOperationsChangeTableAndRegistryTogether)
{
  OpenStore();
  Store.CreateGroup("_5", "Five", 5);
  Store.InsertData("_5", "Code", "unit Code;", Delphi7, 0, 1);
  EXPECT_EQ(Store.Tables(), QStringList({"TABNames", "_5"}));
  EXPECT_EQ(Registry(), QStringList({"5|Five"}));

  // A group table that cannot be dropped changes nothing.
  EXPECT_FALSE(Store.DeleteGroup("_6", 5));
  EXPECT_EQ(Registry(), QStringList({"5|Five"}));
  EXPECT_TRUE(Store.DeleteGroup("_5", 5));
  EXPECT_EQ(Store.Tables(), QStringList({"TABNames"}));
  EXPECT_TRUE(Registry().isEmpty());

  // Inside an outer transaction both take part in it: rolled back with it, kept with it.
  Store.CreateGroup("_7", "Seven", 7);
  {
    TStoreTransaction Outer(Store);
    EXPECT_TRUE(Store.DeleteGroup("_7", 7));
    Store.CreateGroup("_8", "Eight", 8);
    EXPECT_TRUE(Store.DeleteTable("_8"));
  }
  EXPECT_EQ(Store.Tables(), QStringList({"TABNames", "_7"}));
  EXPECT_EQ(Registry(), QStringList({"7|Seven"}));
  {
    TStoreTransaction Outer(Store);
    EXPECT_TRUE(Store.DeleteGroup("_7", 7));
    Store.CreateGroup("_9", "Nine", 9);
    Outer.Commit();
  }
  EXPECT_EQ(Store.Tables(), QStringList({"TABNames", "_9"}));
  EXPECT_EQ(Registry(), QStringList({"9|Nine"}));

  // Without the registry neither half is made, nor dropped.
  Execute("DROP TABLE TABNames;");
  EXPECT_THROW(Store.CreateGroup("_10", "Ten", 10), ESQLite3);
  EXPECT_THROW(Store.DeleteGroup("_9", 9), ESQLite3);
  EXPECT_EQ(Store.Tables(), QStringList({"_9"}));
}

TEST_F(StoreTransaction, AFailedCommitRollsBackAndLaterWritesAreCommitted)
{
  OpenStore();
  // Another connection reading the file keeps the change from being committed.
  sqlite3 *Reader = nullptr;
  ASSERT_EQ(sqlite3_open_v2(StorePath().toUtf8().constData(), &Reader, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  sqlite3_key(Reader, TestKey, static_cast<int>(strlen(TestKey)));
  sqlite3_busy_timeout(Reader, 0);
  sqlite3_stmt *Read = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(Reader, "select ID from TABNames;", -1, &Read, nullptr), SQLITE_OK);
  Store.InsertTabName("Row", 1);
  ASSERT_EQ(sqlite3_step(Read), SQLITE_ROW);
  try {
    Store.CreateGroup("_2", "Two", 2);
    ADD_FAILURE() << "the failed commit was not reported";
  } catch (const ESQLite3 &E) {
    EXPECT_EQ(E.ErrorCode(), SQLITE_BUSY) << E.Message().toStdString();
  }
  sqlite3_finalize(Read);
  sqlite3_close(Reader);

  EXPECT_EQ(Store.Tables(), QStringList({"TABNames"}));
  Store.CreateGroup("_3", "Three", 3);
  EXPECT_EQ(Query("select ID, TABNAME from TABNames;"), QStringList({"1|Row", "3|Three"}));
}

// Another thread's write waits for the scope to end instead of joining it: it survives the
// scope's rollback.
TEST_F(StoreTransaction, OtherThreadsWritesStayOutOfTheScope)
{
  OpenStore();
  std::atomic<bool> Written{false};
  std::thread Other;
  {
    TStoreTransaction Scope(Store);
    Store.InsertTabName("Rolled back", 1);
    Other = std::thread([&] {
      Store.InsertTabName("Other thread", 2);
      Written = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(Written) << "wrote into the open scope";
  }
  Other.join();
  EXPECT_EQ(Registry(), QStringList({"2|Other thread"}));
}

TEST_F(StoreTransaction, AScopeNeedsAnOpenStore)
{
  try {
    TStoreTransaction Scope(Store);
    ADD_FAILURE() << "a scope on a closed store";
  } catch (const ESQLite3 &E) {
    EXPECT_EQ(E.Message(), "SQLite3 Error 21");
  }
  EXPECT_THROW(Store.CreateGroup("_1", "One", 1), ESQLite3);
  EXPECT_THROW(Store.DeleteGroup("_1", 1), ESQLite3);
}
