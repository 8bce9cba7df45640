// The checked operations: failures raise with the engine's reason instead of showing as False.
#include "TStoreFixture.h"

#include "store/ESQLite3.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

// Uses the shared store fixture unchanged; its tests check that failures raise ESQLite3 carrying
// the engine's error code and reason.
class StoreChecked : public TStoreFixture {};

TEST_F(StoreChecked, VerifyRaisesForWrongKeyAndForAFileThatIsNotAStore)
{
  OpenStore();
  Store.InsertData("_1", "A", "x", Delphi7, 0, 1);
  Store.Verify();
  Store.Close();

  // Opening with another key raises nothing; the mismatch shows only when Verify reads the file,
  // as SQLITE_NOTADB.
  Store.SetPassword("another key");
  Store.Open();
  try {
    Store.Verify();
    ADD_FAILURE() << "wrong key not noticed";
  } catch (const ESQLite3 &E) {
    EXPECT_EQ(E.ErrorCode(), SQLITE_NOTADB);
  }
  Store.Close();

  // 4096 bytes of 'x' make a file that is no database at all, and Verify must raise for it too.
  QFile Text(PathOf("notes.db3"));
  ASSERT_TRUE(Text.open(QIODevice::WriteOnly));
  Text.write(QByteArray(4096, 'x'));
  Text.close();
  Store.SetFileName(PathOf("notes.db3"));
  Store.Open();
  EXPECT_THROW(Store.Verify(), ESQLite3);
}

TEST_F(StoreChecked, RegistryAndTakenNamesAreLookedUpWithoutWriting)
{
  OpenStore();
  EXPECT_TRUE(Store.HasRegistry());
  // Tables, views and indexes all take names, matched without regard to letter case: "idx" finds
  // index Idx and "tabnames" finds the registry table.
  Execute("CREATE TABLE _2 (a); CREATE VIEW _3 AS SELECT 1; CREATE INDEX Idx ON _2 (a);");
  for (const char *Name : {"_2", "_3", "idx", "tabnames"})
    EXPECT_TRUE(Store.SchemaNameTaken(Name)) << Name;
  EXPECT_FALSE(Store.SchemaNameTaken("_4"));
  Store.Close();
  // A plain database has no registry, and looking makes none.
  Store.SetFileName(PathOf("other.db3"));
  Store.Open();
  EXPECT_FALSE(Store.HasRegistry());
  Store.Close();
  // The file must still be empty after Open, HasRegistry and Close, so none of them wrote a header
  // or created the registry.
  EXPECT_EQ(FileBytes(PathOf("other.db3")).size(), 0) << "a look wrote to the file";
  // A registry that is a view is none.
  Execute("DROP TABLE TABNames; CREATE VIEW TABNames AS SELECT 1 AS ID, 'x' AS TABNAME;");
  Store.SetFileName(StorePath());
  Store.Open();
  EXPECT_FALSE(Store.HasRegistry());
}

TEST_F(StoreChecked, CodeInfosGiveIdNameVersionAndSizeAndSkipRowsTheTreeSkips)
{
  OpenStore();
  Store.InsertData("_1", "Short", "unit A;", Delphi7, 0, 11);
  Store.InsertData("_1", QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87 \"q\" 100%"), "", DelphiXE7, 0, 12);
  // Rows that ReadCodeInfos leaves out: a NULL ID, a NULL version, a version beyond 32 bits and a
  // text ID. The last row has a NULL name and a text code but is kept.
  Execute("INSERT INTO _1 VALUES (NULL, 'no id', x'00', 1);"
          "INSERT INTO _1 VALUES (13, 'no version', x'00', NULL);"
          "INSERT INTO _1 VALUES (14, 'big id', x'00', 99999999999);"
          "INSERT INTO _1 VALUES ('x', 'text id', x'00', 1);"
          "INSERT INTO _1 VALUES (15, NULL, 'text, not blob: ' || char(20013), 42);");
  const QList<TSQliteStraw::TCodeInfo> Codes = Store.ReadCodeInfos("_1");
  ASSERT_EQ(Codes.size(), 3);
  EXPECT_EQ(Codes[0].ID, 11);
  EXPECT_EQ(Codes[0].Name, "Short");
  EXPECT_EQ(Codes[0].DelphiVersion, Delphi7);
  EXPECT_EQ(Codes[0].Size, 7);
  EXPECT_EQ(Codes[1].Name, QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87 \"q\" 100%"));
  EXPECT_EQ(Codes[1].Size, 0);
  EXPECT_EQ(Codes[1].DelphiVersion, DelphiXE7);
  EXPECT_EQ(Codes[2].ID, 15);
  EXPECT_EQ(Codes[2].Name, "");
  EXPECT_EQ(Codes[2].DelphiVersion, 42);
  // The 16-character text prefix plus the 3 bytes of the appended character give 19.
  EXPECT_EQ(Codes[2].Size, 16 + 3); // bytes, not characters
  EXPECT_THROW(Store.ReadCodeInfos("_9"), ESQLite3);
}

TEST_F(StoreChecked, CodeBytesAreTheStoredBytes)
{
  OpenStore();
  Store.InsertData("_1", "A", "line 1\r\nline 2\r\n", Delphi7, 0, 1);
  Store.InsertData("_1", "Empty", "", Delphi7, 0, 2);
  bool Found = false;
  // ReadCodeBytes returns the bytes as stored, CR LF included. Found tells an empty stored code
  // (ID 2) from a missing row (ID 3), though both return empty.
  EXPECT_EQ(Store.ReadCodeBytes("_1", 1, Found), "line 1\r\nline 2\r\n");
  EXPECT_TRUE(Found);
  EXPECT_EQ(Store.ReadCodeBytes("_1", 2, Found), "");
  EXPECT_TRUE(Found);
  EXPECT_EQ(Store.ReadCodeBytes("_1", 3, Found), "");
  EXPECT_FALSE(Found);
  EXPECT_THROW(Store.ReadCodeBytes("_9", 1, Found), ESQLite3);
}

TEST_F(StoreChecked, UpdatesAndDeletesCountRowsAndRaiseWithTheReason)
{
  OpenStore();
  Store.InsertData("_1", "A", "x", Delphi7, 0, 1);
  // Values are bound, so quotes and "%" reach the row unchanged, and "13" lands as an integer. The
  // result counts changed rows: 1 here, 0 for a missing ID.
  EXPECT_EQ(Store.UpdateDataChecked("_1", 1, "CodeName", "It's \"B\" 100%"), 1);
  EXPECT_EQ(Store.UpdateDataChecked("_1", 1, "DelphiVersion", "13"), 1);
  EXPECT_EQ(Store.UpdateDataChecked("_1", 2, "CodeName", "none"), 0);
  EXPECT_EQ(Query("SELECT ID, CodeName, DelphiVersion, typeof(DelphiVersion) FROM _1;"),
            QStringList({"1|It's \"B\" 100%|13|integer"}));
  EXPECT_EQ(Store.DeleteDataChecked("_1", 2), 0);
  EXPECT_EQ(Store.DeleteDataChecked("_1", 1), 1);
  try {
    Store.DeleteDataChecked("_9", 1);
    ADD_FAILURE() << "no error";
  } catch (const ESQLite3 &E) {
    EXPECT_TRUE(E.ErrorMessage().contains("no such table")) << E.Message().toStdString();
  }
  EXPECT_THROW(Store.UpdateDataChecked("_9", 1, "CodeName", "x"), ESQLite3);
}

TEST_F(StoreChecked, IntegrityCheckAndVacuum)
{
  OpenStore();
  // 100000 characters span many pages, so deleting the row and vacuuming must make the file
  // smaller.
  Store.InsertData("_1", "A", QString(100000, u'x'), Delphi7, 0, 1);
  EXPECT_EQ(Store.IntegrityCheck(), QStringList({"ok"}));
  Store.DeleteDataChecked("_1", 1);
  const qint64 Before = QFileInfo(StorePath()).size();
  Store.VacuumChecked();
  EXPECT_LT(QFileInfo(StorePath()).size(), Before);
  // A failing VACUUM says why (here: a transaction is open).
  Store.BeginTransaction();
  try {
    Store.VacuumChecked();
    ADD_FAILURE() << "no error";
  } catch (const ESQLite3 &E) {
    EXPECT_TRUE(E.ErrorMessage().contains("transaction")) << E.Message().toStdString();
  }
  Store.CommitTransaction();
}
