// Codes: inserting, reading, changing and deleting rows of a group table.
#include "TStoreFixture.h"

#include "model/TAnsiCodec.h"
#include "model/TStringLines.h"
#include "store/ESQLite3.h"

#include <sqlite3.h>

namespace {

// Switches the narrow code page for a scope and restores UTF-8 when it ends. A failed switch is
// reported, but the test goes on.
struct TCodePageGuard {
  explicit TCodePageGuard(const char *Name) { EXPECT_TRUE(TAnsiCodec::SetCodePageForTesting(Name)); }
  ~TCodePageGuard() { TAnsiCodec::SetCodePageForTesting("UTF-8"); }
};

// Gives lines with known text, so a read that must leave them alone can be checked afterwards.
TStringLines Untouched()
{
  TStringLines Lines;
  Lines.SetText(QStringLiteral("left as it was"));
  return Lines;
}

} // namespace

// Each test starts with an open store whose read callback collects rows into the single
// TCollectedRows instance that Rows() returns.
class StoreCode : public TStoreFixture {
protected:
  void SetUp() override
  {
    TStoreFixture::SetUp();
    OpenStore();
    Store.SetReadCallBack(&TCollectedRows::Collect);
  }
  TCollectedRows &Rows() { return TCollectedRows::Instance(); }
};

TEST_F(StoreCode, InsertCreatesTheGroupTableAndReadsBack)
{
  const QString Text = QStringLiteral("unit Unit1;\r\n\r\ninterface\r\n\r\nimplementation\r\n\r\nend.\r\n");
  // Inserting into a group table that does not exist yet creates it.
  Store.InsertData("_42", "Unit1", Text, DelphiXE2, 1234567890123, 5);
  Store.InsertData("_42", "Empty", QString(), Delphi7, 0, 6);
  EXPECT_TRUE(Store.TableExistsed("_42"));

  Store.ReadData("_42");
  // Each row arrives with four columns in the order ID, CodeName, Code, DelphiVersion. The version
  // arrives as a number: "8" for DelphiXE2 and "1" for Delphi7.
  EXPECT_EQ(Rows().Counts, std::vector<int>({4, 4}));
  EXPECT_EQ(Rows().Names, QByteArrayList({"ID", "CodeName", "Code", "DelphiVersion"}));
  EXPECT_EQ(Rows().Rows, std::vector<QByteArrayList>(
                             {{"5", "Unit1", Text.toUtf8(), "8"}, {"6", "Empty", QByteArray(), "1"}}));
  // Code is stored as a blob, and an empty code is NULL rather than an empty blob.
  EXPECT_EQ(Query("select typeof(ID), typeof(CodeName), typeof(Code), typeof(DelphiVersion) from _42;"),
            QStringList({"integer|text|blob|integer", "integer|text|null|integer"}));

  TStringLines Lines;
  // Stored text without a byte order mark is decoded as Ansi and split on CR LF. The final CR LF
  // yields no empty last line.
  ASSERT_TRUE(Store.ReadCode("_42", 5, Lines));
  EXPECT_EQ(Lines.Lines(), QStringList({"unit Unit1;", "", "interface", "", "implementation", "", "end."}));
  EXPECT_EQ(Lines.Encoding(), TTextEncoding::Ansi);

  // Empty text is NULL: nothing to read, the lines stay as they were.
  TStringLines Kept = Untouched();
  EXPECT_FALSE(Store.ReadCode("_42", 6, Kept));
  // A missing ID also returns false and leaves the lines alone.
  EXPECT_FALSE(Store.ReadCode("_42", 404, Kept));
  EXPECT_EQ(Kept.Text(), "left as it was");
}

// Code names are bound values: stored verbatim, except that a well-formed number becomes that
// number; names equal to a column name stay names.
TEST_F(StoreCode, CodeNamesAreStoredVerbatim)
{
  struct Case {
    QString Name;
    QString Stored;
  };
  // Only "007" changes: as a well-formed integer it is stored as the integer 7, checked for ID 2
  // below. Column names, quotes, "%" and SQL fragments stay plain text.
  const Case Cases[] = {
      {"Unit1", "Unit1"},
      {"007", "7"},
      {"100% done", "100% done"},
      {"%s%d", "%s%d"},
      {"O'Brien", "O'Brien"},
      {"say \"hi\"", "say \"hi\""},
      {"Code", "Code"},
      {"ID", "ID"},
      {"codename", "codename"},
      {"DelphiVersion", "DelphiVersion"},
      {"x\" WHERE 1=1 --", "x\" WHERE 1=1 --"},
      {QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87"), QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87")},
  };
  int Id = 1;
  for (const Case &C : Cases)
    Store.InsertData("_1", C.Name, "x", Delphi7, 0, Id++);
  EXPECT_FALSE(Store.UpdateData("_2", 1, "CodeName", "x")); // no such table yet
  Store.CreateTable("_2");
  Id = 1;
  for (const Case &C : Cases) {
    // Each row first holds "before", so the expected name can only come from the UpdateData call.
    Store.InsertData("_2", "before", "x", Delphi7, 0, Id);
    EXPECT_TRUE(Store.UpdateData("_2", Id++, "CodeName", C.Name)) << C.Name.toStdString();
  }
  QStringList Expected;
  for (const Case &C : Cases)
    Expected.append(C.Stored);
  Store.ReadData("_1");
  EXPECT_EQ(Rows().Column(1), Expected);
  // The rows read from _1 are dropped, so the second comparison sees only _2.
  Rows().Clear();
  Store.ReadData("_2");
  EXPECT_EQ(Rows().Column(1), Expected);
  EXPECT_EQ(Query("select typeof(CodeName) from _1 where ID=2;"), QStringList({"integer"}));
}

TEST_F(StoreCode, VersionsAreStoredAsIntegers)
{
  Store.InsertData("_1", "A", "x", DelphiXE7, 0, 1);
  // The "5" passed as text comes back unquoted from quote(), so it is stored as an integer. A
  // missing column or table returns false instead of raising.
  EXPECT_TRUE(Store.UpdateData("_1", 1, "DelphiVersion", "5"));
  EXPECT_EQ(Query("select quote(DelphiVersion) from _1;"), QStringList({"5"}));
  EXPECT_FALSE(Store.UpdateData("_1", 1, "NoSuchColumn", "5"));
  EXPECT_FALSE(Store.UpdateData("_404", 1, "DelphiVersion", "5"));
}

// Under a legacy narrow encoding names and texts are stored in that encoding, as text and blob;
// what it cannot hold becomes "?".
TEST_F(StoreCode, NarrowEncodingIsTheStoredForm)
{
  // Characters CP1252 cannot hold become "?". The hex checks show the name stored as text and the
  // code as a blob, both as CP1252 bytes.
  TCodePageGuard Page("CP1252");
  const QString Name = QString::fromUtf8("Caf\xC3\xA9 \xE4\xB8\xAD");
  const QString Text = QString::fromUtf8("// \xC3\xA9t\xC3\xA9\r\nend.");
  Store.InsertData("_1", Name, Text, Delphi7, 0, 1);
  EXPECT_EQ(Query("select typeof(CodeName), hex(CodeName), hex(Code) from _1;"),
            QStringList({"text|" + QByteArray("Caf\xE9 ?").toHex().toUpper() + "|" +
                         QByteArray("// \xE9t\xE9\r\nend.").toHex().toUpper()}));
  Store.ReadData("_1");
  EXPECT_EQ(Rows().Rows[0].value(1), QByteArray("Caf\xE9 ?"));
  TStringLines Lines;
  ASSERT_TRUE(Store.ReadCode("_1", 1, Lines));
  // The stored narrow bytes are decoded with the same page, so this text round-trips exactly and
  // its encoding is Ansi.
  EXPECT_EQ(Lines.Text(), Text);
  EXPECT_EQ(Lines.Encoding(), TTextEncoding::Ansi);
}

TEST_F(StoreCode, StoredByteOrderMarkSelectsTheDecoding)
{
  struct Case {
    QByteArray Stored;
    QStringList Lines;
    TTextEncoding Encoding;
  };
  const QString Chinese = QString::fromUtf8("\xE4\xB8\xAD");
  // Raw bytes go in through hex literals, bypassing InsertData, so only the leading byte order
  // mark, or its absence, selects the decoding. The UTF-16LE case ends in a lone LF, which also
  // ends a line.
  const Case Cases[] = {
      {"\xEF\xBB\xBFunit \xE4\xB8\xAD;\r\nend.", {"unit " + Chinese + ";", "end."}, TTextEncoding::Utf8},
      {QByteArray("\xFF\xFEu\0;\0\n\0", 8), {"u;"}, TTextEncoding::Utf16LE},
      {QByteArray("\xFE\xFF\0u\0;", 6), {"u;"}, TTextEncoding::Utf16BE},
      {"unit \xE4\xB8\xAD;", {"unit " + Chinese + ";"}, TTextEncoding::Ansi},
  };
  Store.CreateTable("_1");
  int Id = 1;
  for (const Case &C : Cases)
    Execute("INSERT INTO _1 VALUES (" + QByteArray::number(Id++) + ",'n',X'" + C.Stored.toHex() + "',1);");
  Id = 1;
  for (const Case &C : Cases) {
    TStringLines Lines;
    ASSERT_TRUE(Store.ReadCode("_1", Id++, Lines));
    EXPECT_EQ(Lines.Lines(), C.Lines);
    EXPECT_EQ(Lines.Encoding(), C.Encoding);
  }
}

TEST_F(StoreCode, UpdateCodeReplacesOrClearsTheText)
{
  Store.InsertData("_1", "A", "old", Delphi7, 0, 1);
  EXPECT_TRUE(Store.UpdateCode("_1", 1, QStringLiteral("new\r\ntext")));
  TStringLines Lines;
  ASSERT_TRUE(Store.ReadCode("_1", 1, Lines));
  EXPECT_EQ(Lines.Lines(), QStringList({"new", "text"}));
  // Empty text clears the code to NULL instead of storing an empty blob.
  EXPECT_TRUE(Store.UpdateCode("_1", 1, QString()));
  EXPECT_EQ(Query("select quote(Code) from _1;"), QStringList({"NULL"}));
  // A missing ID still returns true; only a missing table raises.
  EXPECT_TRUE(Store.UpdateCode("_1", 404, QStringLiteral("nobody")));
  EXPECT_THROW(Store.UpdateCode("_404", 1, QStringLiteral("x")), ESQLite3);
}

TEST_F(StoreCode, UpdateCodeKeepsEveryCharacterInAnyCodePage)
{
  struct TCase {
    const char *CodePage;
    QString Text;
  };
  // Each text must survive UpdateCode and ReadCode unchanged under the active page, including a
  // leading U+FEFF and characters the page cannot hold. Unlike InsertData under CP1252, nothing
  // becomes "?".
  const TCase Cases[] = {
      {"UTF-8", QStringLiteral("\uFEFFunit A;\r\n// leading U+FEFF")},
      {"GBK", QStringLiteral("unit B; // 中文 fits")},
      {"GBK", QStringLiteral("unit C; // 中文, Größe, ą and \U0001F600 do not all fit")},
      {"CP1252", QStringLiteral("unit D; // façade, Ж")},
  };
  int Id = 100;
  for (const TCase &C : Cases) {
    SCOPED_TRACE(C.CodePage);
    TCodePageGuard Guard(C.CodePage);
    Store.InsertData("_1", "Code", "old", Delphi7, 0, Id);
    ASSERT_TRUE(Store.UpdateCode("_1", Id, C.Text));
    TStringLines Lines;
    ASSERT_TRUE(Store.ReadCode("_1", Id, Lines));
    EXPECT_EQ(Lines.Text(), C.Text);
    ++Id;
  }
}

// A repeated ID is accepted. ReadCode returns the first of the rows, while UpdateData, UpdateCode
// and DeleteData act on all of them.
TEST_F(StoreCode, RepeatedIdsActOnEveryRowAndReadTheFirst)
{
  Store.InsertData("_1", "First", "first", Delphi7, 0, 9);
  Store.InsertData("_1", "Second", "second", Delphi2005, 0, 9);
  TStringLines Lines;
  ASSERT_TRUE(Store.ReadCode("_1", 9, Lines));
  EXPECT_EQ(Lines.Text(), "first");

  EXPECT_TRUE(Store.UpdateData("_1", 9, "CodeName", "Both"));
  EXPECT_TRUE(Store.UpdateCode("_1", 9, "same"));
  EXPECT_EQ(Query("select CodeName, Code from _1;"), QStringList({"Both|same", "Both|same"}));
  EXPECT_TRUE(Store.DeleteData("_1", 9));
  EXPECT_TRUE(Query("select * from _1;").isEmpty());
  // Deleting when nothing matches still returns true; only a missing table gives false.
  EXPECT_TRUE(Store.DeleteData("_1", 9));
  EXPECT_FALSE(Store.DeleteData("_404", 9));
}

TEST_F(StoreCode, ReadDataNeedsACallbackAndAnExistingTable)
{
  Store.SetReadCallBack(nullptr);
  // Without a callback, ReadData raises nothing, even for a missing table.
  EXPECT_NO_THROW(Store.ReadData("_404"));

  Store.SetReadCallBack(&TCollectedRows::Collect);
  try {
    Store.ReadData("_404");
    ADD_FAILURE() << "no ESQLite3 for a missing table";
  } catch (const ESQLite3 &E) {
    // The message combines the engine's error code 1 with its text.
    EXPECT_EQ(E.Message(), "SQLite3 Error 1 - no such table: _404");
  }
  EXPECT_TRUE(Rows().Rows.empty());
}

TEST_F(StoreCode, CallbackThatStopsMakesReadDataRaise)
{
  for (int Id = 1; Id <= 3; ++Id)
    Store.InsertData("_1", "A", "x", Delphi7, 0, Id);
  // A lambda without captures converts to the plain callback pointer, so its count lives in a
  // static, reset because statics outlive a test. Returning 1 on the second row makes the engine
  // abort, and ReadData raises SQLITE_ABORT.
  static int Seen;
  Seen = 0;
  Store.SetReadCallBack([](void *, int, char **, char **) { return ++Seen == 2 ? 1 : 0; });
  try {
    Store.ReadData("_1");
    ADD_FAILURE() << "no ESQLite3 after the callback stopped";
  } catch (const ESQLite3 &E) {
    EXPECT_EQ(E.ErrorCode(), SQLITE_ABORT);
  }
  EXPECT_EQ(Seen, 2);
}

TEST_F(StoreCode, LargeCodeRoundTrips)
{
  // 50000 CR LF lines, each with a non-ASCII character, make a code far larger than a single page.
  QString Text;
  for (int I = 0; I < 50000; ++I)
    Text += QStringLiteral("  WriteLn('%1 \u4E2D');\r\n").arg(I);
  Store.InsertData("_1", "Big", Text, Delphi7, 0, 1);
  TStringLines Lines;
  ASSERT_TRUE(Store.ReadCode("_1", 1, Lines));
  EXPECT_EQ(Lines.Lines().size(), 50000);
  // ReadCode drops the final CR LF, so it is added back before comparing the whole text.
  EXPECT_EQ(Lines.Text() + "\r\n", Text);
}

TEST_F(StoreCode, ReadCodeRowsReadsOnFromTheLastRowWithinItsLimits)
{
  Store.InsertData("_7", "a", "text a", Delphi7, 0, 1);
  Store.InsertData("_7", "b", QString(), Delphi7, 0, 2);
  Store.InsertData("_7", "c", "text c", Delphi7, 0, 3);
  EXPECT_EQ(Store.CountRows("_7"), 3);
  struct TSeen {
    qint64 RowId;
    QByteArray ID, Name, Code;
    bool CodeIsNull;
  };
  std::vector<TSeen> Seen;
  // Visit copies each field out of the row's pointer-and-size pairs; a null Code pointer marks a
  // NULL code.
  const auto Visit = [&](const TStoredCodeRow &R) {
    Seen.push_back({R.RowId, R.ID, QByteArray(R.CodeName, R.CodeNameSize), QByteArray(R.Code, R.CodeSize), !R.Code});
  };
  // Reading after rowid 0 with a limit of 2 rows stops early, and true means rows may remain.
  // Passing the last seen RowId resumes there, and false means the table is exhausted.
  EXPECT_TRUE(Store.ReadCodeRows("_7", 0, 2, 1 << 20, Visit)); // stopped by the row limit
  ASSERT_EQ(Seen.size(), 2u);
  EXPECT_EQ(Seen[0].ID, "1");
  EXPECT_EQ(Seen[0].Code, "text a");
  EXPECT_TRUE(Seen[1].CodeIsNull);
  EXPECT_FALSE(Store.ReadCodeRows("_7", Seen[1].RowId, 2, 1 << 20, Visit)); // the rest
  ASSERT_EQ(Seen.size(), 3u);
  EXPECT_EQ(Seen[2].Name, "c");
  Seen.clear();
  // With a byte limit of 1, the first row is still returned before the read stops.
  EXPECT_TRUE(Store.ReadCodeRows("_7", 0, 100, 1, Visit)); // stopped by the byte limit
  EXPECT_EQ(Seen.size(), 1u);
  EXPECT_THROW(Store.ReadCodeRows("_404", 0, 10, 10, Visit), ESQLite3);
  EXPECT_THROW(Store.CountRows("_404"), ESQLite3);
}
