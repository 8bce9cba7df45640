// The registry of groups and the group tables.
#include "TStoreFixture.h"

#include "store/ESQLite3.h"

#include <QFile>
#include <sqlite3.h>

class StoreGroup : public TStoreFixture {};

TEST_F(StoreGroup, NewStoreHoldsOnlyTheRegistry)
{
  OpenStore();
  EXPECT_EQ(Store.Tables(), QStringList({"TABNames"}));
  EXPECT_TRUE(Store.TableExistsed("TABNames"));
}

TEST_F(StoreGroup, TablesAreListedByByteOrderAndComparedExactly)
{
  OpenStore();
  for (const char *Name : {"_42", "_7", "_2", "_10"})
    Store.CreateTable(QString::fromLatin1(Name));
  EXPECT_EQ(Store.Tables(), QStringList({"TABNames", "_10", "_2", "_42", "_7"}));
  EXPECT_TRUE(Store.TableExistsed("_42"));
  EXPECT_FALSE(Store.TableExistsed("tabnames"));
  EXPECT_FALSE(Store.TableExistsed("_4"));
}

TEST_F(StoreGroup, CreateTableKeepsAnExistingTable)
{
  OpenStore();
  Store.InsertData("_3", "Kept", "unit Kept;", Delphi7, 0, 1);
  Store.CreateTable("_3");
  EXPECT_EQ(Query("select ID, CodeName from _3;"), QStringList({"1|Kept"}));
}

// Names travel as bound values: whatever the user typed is stored and found verbatim, except that
// a well-formed number is stored as that number (the column's numeric affinity).
TEST_F(StoreGroup, GroupNamesAreStoredAndFoundVerbatim)
{
  struct Case {
    QString Name;
    QString Stored;
  };
  const Case Cases[] = {
      {"Work", "Work"},
      {"0042", "42"},
      {"O'Brien's snippets", "O'Brien's snippets"},
      {"say \"hi\"", "say \"hi\""},
      {"100% Delphi", "100% Delphi"},
      {"ID", "ID"},
      {"TABNAME", "TABNAME"},
      {"x'); DROP TABLE TABNames; --", "x'); DROP TABLE TABNames; --"},
      {QString::fromUtf8("\xE5\xB8\xB8\xE7\x94\xA8\xE4\xBB\xA3\xE7\xA0\x81"),
       QString::fromUtf8("\xE5\xB8\xB8\xE7\x94\xA8\xE4\xBB\xA3\xE7\xA0\x81")},
  };
  OpenStore();
  int Id = 100;
  for (const Case &C : Cases)
    Store.InsertTabName(C.Name, Id++);
  Id = 100;
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name.toStdString());
    EXPECT_EQ(Store.ReadTabName(Id), C.Stored);
    int Found = -1;
    EXPECT_TRUE(Store.TabNameExistsed(C.Name, Found));
    EXPECT_EQ(Found, Id);
    ++Id;
  }
  EXPECT_EQ(Query("select typeof(TABNAME) from TABNames where ID=101;"), QStringList({"integer"}));
  EXPECT_EQ(Query("select count(*) from TABNames;"), QStringList({QString::number(std::size(Cases))}));
  int Found = -1;
  EXPECT_TRUE(Store.TabNameExistsed("42", Found));
  EXPECT_EQ(Found, 101);
  Found = -1;
  EXPECT_FALSE(Store.TabNameExistsed("work", Found));
  EXPECT_FALSE(Store.TabNameExistsed("", Found));
  EXPECT_EQ(Found, -1);
}

TEST_F(StoreGroup, RegistryLookupsOfMissingOrRepeatedEntries)
{
  OpenStore();
  Store.InsertTabName("Twice", 11);
  Store.InsertTabName("Twice", 12);
  int Found = -1;
  EXPECT_TRUE(Store.TabNameExistsed("Twice", Found));
  EXPECT_EQ(Found, 12);
  EXPECT_EQ(Store.ReadTabName(99), QString());

  Store.InsertTabName("Again", 12);
  EXPECT_TRUE(Store.DeleteTabName(12));
  EXPECT_EQ(Query("select ID, TABNAME from TABNames;"), QStringList({"11|Twice"}));
  EXPECT_TRUE(Store.DeleteTabName(12));
}

TEST_F(StoreGroup, DeleteTableDropsOnlyTheNamedTable)
{
  OpenStore();
  Store.CreateTable("_1");
  Store.CreateTable("_2");
  EXPECT_TRUE(Store.DeleteTable("_1"));
  EXPECT_FALSE(Store.DeleteTable("_1"));
  // A name is never statement text.
  EXPECT_FALSE(Store.DeleteTable("_9\"; DROP TABLE \"_2"));
  EXPECT_EQ(Store.Tables(), QStringList({"TABNames", "_2"}));
  // The transaction a failed drop opened was committed: a new one can start.
  EXPECT_NO_THROW(Store.BeginTransaction());
  Store.InsertTabName("InTransaction", 2);
  EXPECT_NO_THROW(Store.CommitTransaction());
  Store.Close();
  OpenStore();
  EXPECT_EQ(Store.ReadTabName(2), "InTransaction");
}

TEST_F(StoreGroup, DeleteTableRollsBackWhenTheCommitFails)
{
  OpenStore();
  Store.InsertData("_1", "Kept", "unit Kept;", Delphi7, 0, 1);

  // Another connection reading the file keeps the drop from being committed.
  sqlite3 *Reader = nullptr;
  ASSERT_EQ(sqlite3_open_v2(StorePath().toUtf8().constData(), &Reader, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  sqlite3_key(Reader, TestKey, static_cast<int>(strlen(TestKey)));
  sqlite3_stmt *Read = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(Reader, "select ID from _1;", -1, &Read, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(Read), SQLITE_ROW);

  try {
    Store.DeleteTable("_1");
    ADD_FAILURE() << "the failed commit was not reported";
  } catch (const ESQLite3 &E) {
    EXPECT_EQ(E.ErrorCode(), SQLITE_BUSY) << E.Message().toStdString();
  }
  sqlite3_finalize(Read);
  sqlite3_close(Reader);

  // Nothing was left pending: the table is there and later writes are committed.
  EXPECT_TRUE(Store.TableExistsed("_1"));
  Store.InsertTabName("After", 4);
  EXPECT_EQ(Query("select ID, TABNAME from TABNames;"), QStringList({"4|After"}));
  EXPECT_EQ(Query("select CodeName from _1;"), QStringList({"Kept"}));
}

// A store may come from anyone: only ordinary tables laid out as groups are offered as groups, so
// that no view or virtual-table code runs on the program's reads. The store is made by the shell.
TEST_F(StoreGroup, GroupTablesAreOrdinaryTablesWithTheGroupColumns)
{
  const QByteArray Made =
      Shell(StorePath(), TestKey,
            "CREATE TABLE TABNames (ID INTEGER, TABNAME STRING);"
            "CREATE TABLE _1 (ID INTEGER, CodeName STRING, Code BLOB, DelphiVersion INTEGER);"
            "CREATE VIEW _2 AS SELECT 1 AS ID, 'n' AS CodeName, NULL AS Code, 1 AS DelphiVersion;"
            "CREATE VIRTUAL TABLE _3 USING fts3(ID, CodeName, Code, DelphiVersion);"
            "CREATE VIRTUAL TABLE _4 USING rtree(ID, CodeName, Code, DelphiVersion, X);"
            "CREATE TABLE _5 (ID INTEGER, CodeName STRING);"
            "CREATE TABLE _6 (CodeName STRING, ID INTEGER, Code BLOB, DelphiVersion INTEGER);"
            "CREATE TABLE IF NOT EXISTS main.\"_7\" (id, codename, code, delphiversion, Extra);"
            "CREATE TABLE [_8] (ID INTEGER, CodeName STRING, Code BLOB, DelphiVersion INTEGER);");
  ASSERT_TRUE(Made.isEmpty()) << Made.constData();
  OpenStore();
  EXPECT_EQ(Store.GroupTables(), QStringList({"_1", "_7", "_8"}));
  // One table asked about alone answers as the list does.
  for (const char *Table : {"_1", "_2", "_3", "_4", "_4_node", "_5", "_6", "_7", "_8", "_9", "TABNames"})
    EXPECT_EQ(Store.IsGroupTable(Table), Store.GroupTables().contains(Table)) << Table;
  // The virtual tables are listed as tables, with the ordinary tables holding their data.
  EXPECT_TRUE(Store.Tables().contains("_3"));
  EXPECT_TRUE(Store.Tables().contains("_4_node"));
  Store.Close();
  EXPECT_TRUE(Store.GroupTables().isEmpty());
  EXPECT_FALSE(Store.IsGroupTable("_1"));
}

// The registry is read at every start: a view or a virtual table in its place is refused.
TEST_F(StoreGroup, ARegistryThatIsNoOrdinaryTableIsRefused)
{
  for (const QByteArray &Registry : {QByteArray("CREATE VIEW TABNames AS SELECT 1 AS ID, 'A' AS TABNAME;"),
                                     QByteArray("CREATE VIRTUAL TABLE TABNames USING fts3(ID, TABNAME);")}) {
    QFile::remove(StorePath());
    ASSERT_TRUE(Shell(StorePath(), TestKey, Registry).isEmpty());
    Store.SetFileName(StorePath());
    Store.SetPassword(TestKey);
    Store.Open();
    try {
      Store.CreateTabNameTable();
      ADD_FAILURE() << "accepted " << Registry.constData();
    } catch (const ESQLite3 &E) {
      EXPECT_EQ(E.ErrorCode(), SQLITE_CORRUPT);
      EXPECT_TRUE(E.Message().contains("TABNames")) << E.Message().toStdString();
    }
    Store.Close();
  }
}
