// Codes whose stored bytes changed behind the program's back are found by their checksums.
#include "TStoreFixture.h"

#include "store/TCodeCatalog.h"
#include "store/TCodeOriginTable.h"
#include "store/TDamagedCodes.h"

namespace {

class TDamagedCodesTest : public TStoreFixture {
protected:
  void SetUp() override
  {
    TStoreFixture::SetUp();
    OpenStore();
  }

  // Codes of a new group "_Id" named Name, each with an origin row.
  std::vector<int> AddGroup(int Id, const QString &Name, const QList<QByteArray> &Texts)
  {
    std::vector<TCodeInsert> Rows;
    for (qsizetype I = 0; I < Texts.size(); ++I) {
      TCodeInsert C;
      C.CodeName = QStringLiteral("Unit%1").arg(I + 1);
      C.Code = Texts[I];
      TCodeOrigin O;
      O.Encoding = QStringLiteral("UTF-8");
      O.LineBreak = QStringLiteral("CRLF");
      O.SourcePath = QStringLiteral("/src/%1.pas").arg(C.CodeName);
      C.Origin = O;
      Rows.push_back(C);
    }
    EXPECT_TRUE(Store.InsertDataBatch({QStringLiteral("_%1").arg(Id), Name, true}, Rows));
    std::vector<int> Ids;
    for (const TCodeInsert &R : Rows)
      Ids.push_back(R.ID);
    return Ids;
  }

  QStringList Names(const QList<TDamagedCodes::TCode> &Codes)
  {
    QStringList Out;
    for (const auto &C : Codes)
      Out.append(QStringLiteral("%1:%2/%3").arg(C.GroupId).arg(C.GroupName, C.CodeName));
    return Out;
  }
};

} // namespace

TEST_F(TDamagedCodesTest, BytesChangedOutsideTheProgramAreListedAndASaveMendsThem)
{
  const std::vector<int> A =
      AddGroup(11, QStringLiteral("Units"), {"unit A;\r\n", "unit B;\r\n", "unit C;\r\n"});
  const std::vector<int> B = AddGroup(12, QStringLiteral("Tools"), {"unit T;\r\n"});
  // A code from no file, saved once (checksum only), and one never saved (nothing to check).
  Store.InsertData("_12", "Typed", "x", VersionUnknown, 0, 777);
  ASSERT_TRUE(Store.UpdateCode("_12", 777, QStringLiteral("typed text")));
  Store.InsertData("_12", "Unchecked", "y", VersionUnknown, 0, 778);
  EXPECT_TRUE(TDamagedCodes::List(Store).isEmpty());

  // As a damaged page does it: same length, zeros in the middle; a NULL text; a checksum-only code.
  Execute(QStringLiteral("UPDATE \"_11\" SET Code=X'756E00000000000D0A' WHERE ID=%1;").arg(A[1]).toUtf8());
  Execute(QStringLiteral("UPDATE \"_12\" SET Code=NULL WHERE ID=%1;").arg(B[0]).toUtf8());
  Execute("UPDATE \"_12\" SET Code='typed tExt' WHERE ID=777;");
  Execute("UPDATE \"_12\" SET Code='z' WHERE ID=778;");
  EXPECT_EQ(Names(TDamagedCodes::List(Store)),
            QStringList({"11:Units/Unit2", "12:Tools/Unit1", "12:Tools/Typed"}));
  EXPECT_TRUE(TDamagedCodes::IsDamaged(Store, 11, A[1]));
  EXPECT_FALSE(TDamagedCodes::IsDamaged(Store, 11, A[0]));
  EXPECT_FALSE(TDamagedCodes::IsDamaged(Store, 12, 778));
  EXPECT_FALSE(TDamagedCodes::IsDamaged(Store, 12, 999)); // no such code

  // Saving the code (the user accepted its text) gives it a new checksum.
  ASSERT_TRUE(Store.UpdateCode("_11", A[1], QStringLiteral("unit B2;")));
  EXPECT_FALSE(TDamagedCodes::IsDamaged(Store, 11, A[1]));
  EXPECT_EQ(Names(TDamagedCodes::List(Store)), QStringList({"12:Tools/Unit1", "12:Tools/Typed"}));
}

TEST_F(TDamagedCodesTest, AStoreWithoutOriginsHasNothingToCheckUntilACodeIsSaved)
{
  Store.CreateTable("_5");
  Store.InsertTabName("Old", 5);
  Store.InsertData("_5", "A", "a", VersionUnknown, 0, 1);
  EXPECT_TRUE(TDamagedCodes::List(Store).isEmpty());
  EXPECT_FALSE(Store.TableExistsed(QString::fromLatin1(TCodeOriginTable::TableName)));
  // The first save makes the origin table with the code's checksum.
  ASSERT_TRUE(Store.UpdateCode("_5", 1, QStringLiteral("b")));
  EXPECT_TRUE(Store.TableExistsed(QString::fromLatin1(TCodeOriginTable::TableName)));
  Execute("UPDATE \"_5\" SET Code='c' WHERE ID=1;");
  EXPECT_EQ(Names(TDamagedCodes::List(Store)), QStringList({"5:Old/A"}));
  EXPECT_EQ(Query("PRAGMA integrity_check;"), QStringList({"ok"}));
}

TEST(TDamagedCodesLines, ALongListIsCutWithACount)
{
  QList<TDamagedCodes::TCode> Codes;
  for (int I = 1; I <= 5; ++I)
    Codes.append({1, QStringLiteral("G"), I, QStringLiteral("C%1").arg(I)});
  EXPECT_EQ(TDamagedCodes::Lines(Codes, 3), QStringList({"G/C1", "G/C2", "G/C3", "... 另有 2 个"}));
  EXPECT_EQ(TDamagedCodes::Lines(Codes.mid(0, 3), 3), QStringList({"G/C1", "G/C2", "G/C3"}));
}
