// Batches of codes and the origin table kept current by every write.
#include "TStoreFixture.h"

#include "model/TStringLines.h"
#include "store/ESQLite3.h"
#include "store/TCodeOriginTable.h"

#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

TCodeInsert Code(const QString &Name, const QByteArray &Text, bool WithOrigin = true)
{
  TCodeInsert C;
  C.CodeName = Name;
  C.Code = Text;
  C.DelphiVersion = DelphiXE2;
  if (WithOrigin) {
    TCodeOrigin O;
    O.Encoding = QStringLiteral("GBK");
    O.Bom = false;
    O.LineBreak = QStringLiteral("LF");
    O.FinalBreak = true;
    O.SourcePath = QStringLiteral("/src/") + Name + QStringLiteral(".pas");
    O.SourceSize = Text.size();
    C.Origin = O;
  }
  return C;
}

} // namespace

class StoreOrigin : public TStoreFixture {
protected:
  void SetUp() override
  {
    TStoreFixture::SetUp();
    OpenStore();
  }
  QStringList Integrity() { return Query("PRAGMA integrity_check;"); }
  QByteArray Stored(const QString &Table, int ID)
  {
    bool Found = false;
    const QByteArray Bytes = Store.ReadCodeBytes(Table, ID, Found);
    EXPECT_TRUE(Found);
    return Bytes;
  }
};

TEST_F(StoreOrigin, BatchInsertsCodesWithTheirOriginsAndRegistersANewGroup)
{
  Store.InsertData("_7", "Old", "x", Delphi7, 0, 5);
  std::vector<TCodeInsert> Rows = {Code("Vcl.Forms", "unit Vcl.Forms;\r\n"), Code("Empty", QByteArray()),
                                   Code("Plain", "p\r\n", false)};
  ASSERT_TRUE(Store.InsertDataBatch({"_7", "工具", true}, Rows));
  // Ids are new, distinct, and not the one the group had.
  QSet<int> Ids{5};
  for (const TCodeInsert &R : Rows) {
    EXPECT_GE(R.ID, 0);
    EXPECT_LT(R.ID, 999999);
    EXPECT_FALSE(Ids.contains(R.ID));
    Ids.insert(R.ID);
  }
  // The group already had its table; the name is registered since no registry row had the id.
  EXPECT_EQ(Store.ReadTabName(7), QStringLiteral("工具"));
  const std::vector<TStoredCode> Codes =
      Store.ReadCodes("_7", [](int, const QString &N) { return N != "Old"; });
  ASSERT_EQ(Codes.size(), 4u);
  EXPECT_EQ(Codes[1].Name, "Vcl.Forms");
  EXPECT_EQ(Codes[1].Code, QByteArray("unit Vcl.Forms;\r\n"));
  EXPECT_FALSE(Codes[0].HasCode);
  EXPECT_TRUE(Codes[2].HasCode);
  EXPECT_TRUE(Codes[2].Code.isEmpty());
  EXPECT_EQ(Query("select typeof(Code), DelphiVersion from _7 where CodeName='Empty';"),
            QStringList({"null|8"}));
  TStringLines Lines;
  ASSERT_TRUE(Store.ReadCode("_7", Rows[0].ID, Lines));
  EXPECT_EQ(Lines.Lines(), QStringList({"unit Vcl.Forms;"}));

  // Origins: filled in by the store.
  const std::optional<TCodeOrigin> O = Store.ReadOrigin(7, Rows[0].ID);
  ASSERT_TRUE(O);
  EXPECT_EQ(O->GroupID, 7);
  EXPECT_EQ(O->CodeID, Rows[0].ID);
  EXPECT_EQ(O->Encoding, "GBK");
  EXPECT_EQ(O->LineBreak, "LF");
  EXPECT_TRUE(O->FinalBreak);
  EXPECT_EQ(O->SourcePath, "/src/Vcl.Forms.pas");
  EXPECT_GT(O->Added, 0);
  EXPECT_EQ(O->Saved, O->Added);
  EXPECT_TRUE(TCodeOriginTable::Verify(*O, Stored("_7", Rows[0].ID)));
  EXPECT_EQ(Store.ReadOrigin(7, Rows[1].ID)->Checksum, TCodeOriginTable::Checksum(QByteArray()));
  EXPECT_FALSE(Store.ReadOrigin(7, Rows[2].ID)); // no origin given
  EXPECT_FALSE(Store.ReadOrigin(7, 5));
  EXPECT_EQ(Store.ReadOrigins(7).size(), 2u);
  EXPECT_EQ(Store.CodeSize("_7", Rows[0].ID), 17);
  EXPECT_EQ(Store.CodeSize("_7", Rows[1].ID), 0);
  EXPECT_EQ(Store.CodeSize("_7", 404), -1);

  // A new group: table, registry row and codes in one go; a missing table with MayCreate false
  // takes nothing.
  std::vector<TCodeInsert> More = {Code("A", "a\r\n")};
  EXPECT_FALSE(Store.InsertDataBatch({"_8", "不要", false}, More));
  EXPECT_FALSE(Store.TableExistsed("_8"));
  ASSERT_TRUE(Store.InsertDataBatch({"_8", "新组", true}, More));
  EXPECT_EQ(Store.ReadTabName(8), QStringLiteral("新组"));
  EXPECT_EQ(Integrity(), QStringList({"ok"}));
}

TEST_F(StoreOrigin, AFailedBatchLeavesNothingBehind)
{
  // The origin table refuses one row half-way through a batch into a new group.
  Store.WriteOrigin(TCodeOrigin{});
  Execute("CREATE TRIGGER Refuse BEFORE INSERT ON CodeOrigin WHEN NEW.SourcePath LIKE '%boom%' "
          "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  std::vector<TCodeInsert> Rows = {Code("a", "a\r\n"), Code("boom", "b\r\n"), Code("c", "c\r\n")};
  EXPECT_THROW(Store.InsertDataBatch({"_9", "Group", true}, Rows), ESQLite3);
  EXPECT_FALSE(Store.TableExistsed("_9"));
  EXPECT_EQ(Store.ReadTabName(9), "");
  EXPECT_EQ(Query("select count(*) from CodeOrigin;"), QStringList({"1"}));
  // And the store goes on working: no transaction was left open.
  Rows = {Code("a", "a\r\n")};
  EXPECT_TRUE(Store.InsertDataBatch({"_9", "Group", true}, Rows));
  Store.InsertData("_9", "single", "s", Delphi7, 0, 77);
  EXPECT_EQ(Query("select count(*) from _9;"), QStringList({"2"}));
  EXPECT_EQ(Integrity(), QStringList({"ok"}));
}

TEST_F(StoreOrigin, SaveRenameAndDeleteKeepOriginsCurrent)
{
  std::vector<TCodeInsert> Rows = {Code("A", "a\r\n"), Code("B", "b\r\n")};
  ASSERT_TRUE(Store.InsertDataBatch({"_3", "G", true}, Rows));
  Store.InsertData("_3", "NoOrigin", "n", Delphi7, 0, 123456);
  const int A = Rows[0].ID, B = Rows[1].ID;
  // Times are back-dated so that each write shows.
  Execute("UPDATE CodeOrigin SET Saved=1, Added=1;");

  // Save: new checksum of the stored bytes, new time; the check fails for the old bytes.
  ASSERT_TRUE(Store.UpdateCode("_3", A, QStringLiteral("changed\r\nlines")));
  TCodeOrigin O = *Store.ReadOrigin(3, A);
  EXPECT_GT(O.Saved, 1);
  EXPECT_EQ(O.Added, 1);
  EXPECT_TRUE(TCodeOriginTable::Verify(O, "changed\r\nlines"));
  EXPECT_FALSE(TCodeOriginTable::Verify(O, "a\r\n"));
  EXPECT_TRUE(TCodeOriginTable::Verify(O, Stored("_3", A)));
  // Rename and new version: the row's time, the checksum stays.
  Execute("UPDATE CodeOrigin SET Saved=1;");
  const QString Checksum = Store.ReadOrigin(3, B)->Checksum;
  ASSERT_TRUE(Store.UpdateData("_3", B, "CodeName", "Renamed"));
  EXPECT_GT(Store.ReadOrigin(3, B)->Saved, 1);
  EXPECT_EQ(Store.ReadOrigin(3, B)->Checksum, Checksum);
  Execute("UPDATE CodeOrigin SET Saved=1;");
  ASSERT_TRUE(Store.UpdateData("_3", B, "DelphiVersion", "5"));
  EXPECT_GT(Store.ReadOrigin(3, B)->Saved, 1);
  // A code without a row gets one with its checksum only at its save: nothing of a source file.
  ASSERT_TRUE(Store.UpdateCode("_3", 123456, QStringLiteral("n2")));
  ASSERT_TRUE(Store.ReadOrigin(3, 123456));
  EXPECT_TRUE(TCodeOriginTable::IsChecksumOnly(*Store.ReadOrigin(3, 123456)));
  EXPECT_TRUE(TCodeOriginTable::Verify(*Store.ReadOrigin(3, 123456), Stored("_3", 123456)));
  EXPECT_TRUE(Store.ReadOrigin(3, 123456)->SourcePath.isEmpty());
  // Delete a code: its row goes; delete the group: the rest go.
  ASSERT_TRUE(Store.DeleteData("_3", A));
  EXPECT_FALSE(Store.ReadOrigin(3, A));
  EXPECT_TRUE(Store.ReadOrigin(3, B));
  ASSERT_TRUE(Store.DeleteTable("_3"));
  EXPECT_TRUE(Store.ReadOrigins(3).empty());
  EXPECT_EQ(Integrity(), QStringList({"ok"}));
}

TEST_F(StoreOrigin, ChecksumIsSha256OfTheStoredBytes)
{
  EXPECT_EQ(TCodeOriginTable::Checksum("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(TCodeOriginTable::Checksum(QByteArray()),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_FALSE(TCodeOriginTable::Verify(TCodeOrigin{}, QByteArray()));
}

TEST_F(StoreOrigin, AViewNamedLikeTheTableIsNeverUsed)
{
  // A store from elsewhere with a view in the table's place: codes are saved, renamed and
  // deleted as in a store without origins, and no origin is read from the view.
  Store.InsertData("_4", "A", "a", Delphi7, 0, 1);
  Execute("CREATE VIEW CodeOrigin AS SELECT 4 AS GroupID, 1 AS CodeID, 'X' AS Encoding, 0 AS Bom, '' AS "
          "LineBreak, "
          "0 AS FinalBreak, '' AS SourcePath, 0 AS SourceSize, 0 AS Replaced, 0 AS Added, 0 AS Saved, '' AS "
          "Checksum;");
  EXPECT_FALSE(Store.ReadOrigin(4, 1));
  EXPECT_TRUE(Store.UpdateCode("_4", 1, QStringLiteral("b")));
  EXPECT_TRUE(Store.UpdateData("_4", 1, "CodeName", "B"));
  EXPECT_TRUE(Store.DeleteData("_4", 1));
  EXPECT_TRUE(Store.DeleteTable("_4"));
}

TEST_F(StoreOrigin, ABatchWaitsForAnotherProcesssWriteLock)
{
  // Another connection holds the write lock for a moment: the batch (whose transaction reads the
  // schema before it writes) waits for it instead of failing at once.
  Store.InsertData("_6", "Old", "x", Delphi7, 0, 1);
  sqlite3 *Other = nullptr;
  ASSERT_EQ(sqlite3_open_v2(StorePath().toUtf8().constData(), &Other, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
  sqlite3_key(Other, TestKey, static_cast<int>(std::strlen(TestKey)));
  ASSERT_EQ(sqlite3_exec(Other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread Release([Other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(Other, "COMMIT;", nullptr, nullptr, nullptr);
  });
  std::vector<TCodeInsert> Rows = {Code("A", "a\r\n")};
  EXPECT_NO_THROW(Store.InsertDataBatch({"_6", "G", true}, Rows));
  Release.join();
  sqlite3_close(Other);
  EXPECT_EQ(Query("select count(*) from _6;"), QStringList({"2"}));
}
