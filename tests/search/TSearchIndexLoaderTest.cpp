/*
 * Tests loading a store's groups and codes into a search index. Each test builds a keyed store
 * file, often through a raw connection first, opens it with the store class, and loads it. Loading
 * goes either through the static LoadStore or through a loader that runs jobs on a thread pool.
 * The tests cover which rows count, batched background loading in row order, rereading one group
 * after outside changes, a legacy narrow code page, and stopping before the store is closed.
 */
#include "SearchCorpus.h"

#include "concurrency/TThreadPool.h"
#include "model/TAnsiCodec.h"
#include "search/TSearchIndex.h"
#include "search/TSearchIndexLoader.h"
#include "store/TSQliteStraw.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The same key is set on the raw connection and as the store's password, so both read the same
// file.
constexpr const char *Key = "loader-test-key";

// A store in a fresh folder; Raw runs statements on a connection of its own before the store opens.
class TLoaderTest : public ::testing::Test {
protected:
  // Declared before Store, so Store is destroyed before the folder is removed.
  QTemporaryDir Dir;
  TSQliteStraw Store;

  QString File() const { return Dir.filePath(QStringLiteral("CodeData.db3")); }
  // Opens with CREATE, so the file can exist before the store opens it. A failed ASSERT here
  // returns only from Raw.
  void Raw(const char *Sql)
  {
    sqlite3 *Db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(File().toUtf8().constData(), &Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr),
              SQLITE_OK);
    sqlite3_key(Db, Key, static_cast<int>(strlen(Key)));
    char *Error = nullptr;
    EXPECT_EQ(sqlite3_exec(Db, Sql, nullptr, nullptr, &Error), SQLITE_OK) << (Error ? Error : "");
    sqlite3_free(Error);
    sqlite3_close(Db);
  }
  void Open()
  {
    Store.SetFileName(File());
    Store.SetPassword(QString::fromLatin1(Key));
    Store.Open();
    Store.CreateTabNameTable();
  }
  void TearDown() override
  {
    if (Store.Opened()) Store.Close();
  }
  // A store of two groups: "Tools" (table _5) and "DefaultGroup" (table _9), which comes first.
  void MakeStore()
  {
    // DefaultGroup is inserted first and is expected first. Of the two rows with id 2 only the
    // first is loaded, and the rows with a NULL id or a NULL version are not indexed. The NULL
    // code stays as an empty code, which leaves three codes.
    Raw("CREATE TABLE TABNames (ID INTEGER, TABNAME STRING);"
        "INSERT INTO TABNames VALUES (9, 'DefaultGroup'), (5, 'Tools');"
        "CREATE TABLE _9 (ID INTEGER, CodeName STRING, Code BLOB, DelphiVersion INTEGER);"
        "CREATE TABLE _5 (ID INTEGER, CodeName STRING, Code BLOB, DelphiVersion INTEGER);"
        "CREATE TABLE Other (x);"
        "INSERT INTO _9 VALUES (1, 'First', CAST('unit First; // needle' AS BLOB), 1);"
        // a mark selects UTF-8; rows sharing an id: the first counts; rows without id are skipped
        "INSERT INTO _5 VALUES (2, 'Marked', X'EFBBBF6E6565646C65E4B8AD0D0A', 0);"
        "INSERT INTO _5 VALUES (2, 'Second row, same id', CAST('needle twice' AS BLOB), 0);"
        "INSERT INTO _5 VALUES (NULL, 'No id', CAST('needle' AS BLOB), 0);"
        "INSERT INTO _5 VALUES (3, 'No version', CAST('needle' AS BLOB), NULL);"
        "INSERT INTO _5 VALUES (4, 'Empty', NULL, 0);");
  }
};

// Lists the result as group/name:hit count, in result order.
QStringList Found(const TSearchIndex &Index, const QString &Query)
{
  const auto R = Index.Find(std::make_shared<TSearchQuery>(Query, TSearchOptions()));
  QStringList Out;
  for (int C = 0; C < R->CodeCount(); ++C)
    Out.append(QStringLiteral("%1/%2:%3").arg(R->GroupName(C), R->Entry(C).Name).arg(R->Codes[C].HitCount));
  return Out;
}

// Formats each group as name=id, keeping the order given.
QStringList Names(const std::vector<TSearchGroup> &Groups)
{
  QStringList Out;
  for (const TSearchGroup &G : Groups)
    Out.append(QStringLiteral("%1=%2").arg(G.Name).arg(G.GroupId));
  return Out;
}

TEST_F(TLoaderTest, ReadsEveryGroupAsTheTreeShowsIt)
{
  MakeStore();
  Open();
  EXPECT_EQ(Names(TSearchIndexLoader::StoreGroups(Store)), (QStringList{"DefaultGroup=9", "Tools=5"}));
  TSearchIndex Index;
  TSearchIndexLoader::LoadStore(Store, Index);
  EXPECT_EQ(Found(Index, "needle"), (QStringList{"DefaultGroup/First:1", "Tools/Marked:1"}));
  EXPECT_EQ(Found(Index, "needle中"), QStringList{"Tools/Marked:1"});
  EXPECT_EQ(Index.CodeCount(), 3); // First, Marked, Empty
  EXPECT_TRUE(Index.HasCode(5, 4));
  EXPECT_TRUE(Index.Progress().Complete);
}

TEST_F(TLoaderTest, LoadsInTheBackgroundInBatchesAndKeepsRowOrder)
{
  MakeStore();
  Open();
  // More rows and more bytes than one batch holds.
  Store.BeginTransaction();
  // Each row holds over 3000 characters, and there are 700 more rows than a batch holds.
  const QString Big = QString(3000, u'x');
  for (int I = 0; I < TSearchIndexLoader::BatchRows + 700; ++I)
    Store.InsertData(QStringLiteral("_5"), QStringLiteral("c%1").arg(I),
                     QStringLiteral("row %1 needle ").arg(I) + Big, Delphi7, 0, 100 + I);
  Store.CommitTransaction();

  TThreadPool Pool(2);
  auto Index = std::make_shared<TSearchIndex>();
  TSearchIndexLoader Loader(Index, &Store, &Pool);
  Loader.LoadAll(TSearchIndexLoader::StoreGroups(Store));
  // Checked right after LoadAll, before waiting: the groups are registered before the rows load.
  EXPECT_EQ(Index->Groups().size(), 2u); // groups are known at once
  QElapsedTimer Timer;
  Timer.start();
  // Polls for up to 30 seconds for the background load to finish.
  while (Loader.Busy() && Timer.elapsed() < 30000)
    QThread::msleep(5);
  ASSERT_FALSE(Loader.Busy());
  const TSearchProgress Progress = Index->Progress();
  EXPECT_TRUE(Progress.Complete);
  EXPECT_EQ(Progress.Indexed, Index->CodeCount());
  const auto Snap = Index->Snapshot();
  ASSERT_EQ(Snap->Entries.size(), 3u + TSearchIndexLoader::BatchRows + 700);
  for (int I = 0; I < TSearchIndexLoader::BatchRows + 700; ++I)
    ASSERT_EQ(Snap->Entries[static_cast<size_t>(I + 3)].CodeId, 100 + I);
  Pool.Destroy();
}

TEST_F(TLoaderTest, RereadingOneGroupSeesItsChangesAndDropsAGroupThatIsGone)
{
  MakeStore();
  Open();
  auto Index = std::make_shared<TSearchIndex>();
  TSearchIndexLoader::LoadStore(Store, *Index);
  TSearchIndexLoader Loader(Index, &Store, nullptr); // no pool: jobs run at once

  // Another writer (an import) changes the group and adds one.
  Store.InsertData(QStringLiteral("_5"), QStringLiteral("Imported"), QStringLiteral("needle"), Delphi7, 0,
                   77);
  // Removes Marked from Tools, so after the reread Imported is the only hit left in that group.
  Store.DeleteData(QStringLiteral("_5"), 2);
  Store.CreateTable(QStringLiteral("_6"));
  Store.InsertTabName(QStringLiteral("Imported group"), 6);
  Store.InsertData(QStringLiteral("_6"), QStringLiteral("New"), QStringLiteral("needle"), Delphi7, 0, 1);
  Loader.LoadGroup(5);
  Loader.LoadGroup(6);
  EXPECT_EQ(Found(*Index, "needle"),
            (QStringList{"DefaultGroup/First:1", "Tools/Imported:1", "Imported group/New:1"}));

  // The registry row for 5 stays; dropping the table is enough for LoadGroup(5) to drop the group.
  Store.DeleteTable(QStringLiteral("_5"));
  Loader.LoadGroup(5);
  EXPECT_FALSE(Index->HasGroup(5));
}

TEST_F(TLoaderTest, AStoreInALegacyNarrowEncodingIsDecodedByIt)
{
  struct TGuard {
    // Restores the code page on any exit from the test, including a failed ASSERT.
    ~TGuard() { TAnsiCodec::SetCodePageForTesting("UTF-8"); }
  } Guard;
  ASSERT_TRUE(TAnsiCodec::SetCodePageForTesting("GBK"));
  Open();
  Store.CreateTable(QStringLiteral("_1"));
  Store.InsertTabName(QStringLiteral("DefaultGroup"), 1);
  Store.InsertData(QStringLiteral("_1"), QStringLiteral("中文名"), QStringLiteral("// 全局搜索\r\n查找代码"),
                   Delphi7, 0, 1);
  TSearchIndex Index;
  TSearchIndexLoader::LoadStore(Store, Index);
  // A hit on "查找" shows the Chinese text was decoded under the GBK code page set above.
  EXPECT_EQ(Found(Index, "查找"), QStringList{"DefaultGroup/中文名:1"});
}

TEST_F(TLoaderTest, StopWaitsUntilTheStoreIsLeft)
{
  MakeStore();
  Open();
  TThreadPool Pool(1);
  auto Index = std::make_shared<TSearchIndex>();
  {
    TSearchIndexLoader Loader(Index, &Store, &Pool);
    Loader.LoadAll(TSearchIndexLoader::StoreGroups(Store));
    // Called right after LoadAll, while rows may still be queued on the one-thread pool; once it
    // returns the loader is idle.
    Loader.Stop();
    EXPECT_FALSE(Loader.Busy());
  }
  Store.Close(); // nothing of the loader is inside the store any more
  Pool.Destroy();
}

} // namespace
