// The store's exception, key setting, code stream, and a store used while closed.
#include "TStoreFixture.h"

#include "model/TStringLines.h"
#include "store/ESQLite3.h"
#include "store/TSetCodeStream.h"
#include "store/TStoreKey.h"

#include <sqlite3.h>

#include <functional>

// A message-bearing ESQLite3 joins the code and the engine text with " - ". A bare one gives only
// the code and an empty ErrorMessage. In both cases what() returns the same text as Message().
TEST(ESQLite3, MessageCarriesCodeAndEngineMessage)
{
  const ESQLite3 Full(26, QStringLiteral("file is encrypted or is not a database"));
  EXPECT_EQ(Full.Message(), "SQLite3 Error 26 - file is encrypted or is not a database");
  EXPECT_EQ(Full.ErrorCode(), 26);
  EXPECT_EQ(Full.ErrorMessage(), "file is encrypted or is not a database");
  const ESQLite3 Bare(21);
  EXPECT_EQ(Bare.Message(), "SQLite3 Error 21");
  EXPECT_TRUE(Bare.ErrorMessage().isEmpty());
  EXPECT_STREQ(Bare.what(), "SQLite3 Error 21");
}

TEST(TSetCodeStream, ReadsInPlaceAndRefusesWrites)
{
  const char Bytes[] = "unit A;";
  TSetCodeStream Stream;
  // Memory() is the very array passed in, so the stream reads the caller's buffer in place. The
  // length 7 leaves out the terminating NUL of the 8-byte literal.
  Stream.SetPointer(Bytes, 7);
  EXPECT_EQ(Stream.Memory(), Bytes);
  EXPECT_EQ(Stream.Size(), 7);
  char Out[4] = {};
  EXPECT_EQ(Stream.Read(Out, 4), 4);
  EXPECT_EQ(QByteArray(Out, 4), "unit");
  // Write refuses by raising EStreamError with "Stream write error" instead of writing.
  try {
    Stream.Write("x", 1);
    ADD_FAILURE() << "writing did not raise";
  } catch (const EStreamError &E) {
    EXPECT_EQ(E.Message(), "Stream write error");
  }
  // Pointing the stream at new bytes resets the position to 0 even though four bytes were already
  // read. Bytes + 5 with length 2 covers "A;".
  Stream.SetPointer(Bytes + 5, 2);
  EXPECT_EQ(Stream.Position(), 0);
  TStringLines Lines;
  Lines.LoadFromStream(Stream);
  EXPECT_EQ(Lines.Text(), "A;");
}

class StoreKey : public TStoreFixture {
protected:
  // The key variable is removed after every test so that a key set by one test cannot reach later
  // ones; this runs before the fixture's TearDown closes the store.
  void TearDown() override
  {
    qunsetenv(TStoreKey::EnvironmentVariable);
    TStoreFixture::TearDown();
  }
};

TEST_F(StoreKey, DefaultKeyUnlessTheEnvironmentSetsOne)
{
  // An unset variable and an empty one both fall back to the built-in key; only a non-empty value
  // replaces it.
  qunsetenv(TStoreKey::EnvironmentVariable);
  EXPECT_EQ(TStoreKey::Default(), "_QuorbaxMelvint_");
  qputenv(TStoreKey::EnvironmentVariable, "");
  EXPECT_EQ(TStoreKey::Default(), "_QuorbaxMelvint_");
  qputenv(TStoreKey::EnvironmentVariable, "Site-Key-2026");
  EXPECT_EQ(TStoreKey::Default(), "Site-Key-2026");

  // Writing with the environment key and then reading through the shell with the same literal
  // shows the file is keyed with that value.
  OpenStore(TStoreKey::Default());
  Store.InsertTabName("Keyed", 1);
  Store.Close();
  EXPECT_EQ(Shell(StorePath(), "Site-Key-2026", "select TABNAME from TABNames;"), "Keyed\n");

  qunsetenv(TStoreKey::EnvironmentVariable);
  // The file is removed so the second Open creates a new file keyed with the default, rather than
  // reopening the first file under a different key.
  QFile::remove(StorePath());
  OpenStore(TStoreKey::Default());
  Store.InsertTabName("Default", 2);
  Store.Close();
  EXPECT_EQ(Shell(StorePath(), "_QuorbaxMelvint_", "select TABNAME from TABNames;"), "Default\n");
}

class ClosedStore : public TStoreFixture {};

// Between Close and the next Open no operation reaches the engine: raising operations raise
// "SQLite3 Error 21", the others report failure.
TEST_F(ClosedStore, OperationsFailCleanly)
{
  // Each entry pairs a name for the failure message with a call that must throw ESQLite3 while the
  // store is closed.
  const std::vector<std::pair<const char *, std::function<void()>>> Raising = {
      {"CreateTable", [&] { Store.CreateTable("_1"); }},
      {"CreateTabNameTable", [&] { Store.CreateTabNameTable(); }},
      {"InsertTabName", [&] { Store.InsertTabName("A", 1); }},
      {"ReadTabName", [&] { Store.ReadTabName(1); }},
      {"DeleteTable", [&] { Store.DeleteTable("_1"); }},
      {"BeginTransaction", [&] { Store.BeginTransaction(); }},
      {"CommitTransaction", [&] { Store.CommitTransaction(); }},
      {"InsertData", [&] { Store.InsertData("_1", "A", "B", Delphi7, 0, 1); }},
      {"UpdateCode", [&] { Store.UpdateCode("_1", 1, "B"); }},
      {"ReadCode",
       [&] {
         TStringLines L;
         Store.ReadCode("_1", 1, L);
       }},
      {"ReadData", [&] { Store.ReadData("_1"); }},
  };
  Store.SetReadCallBack(&TCollectedRows::Collect);
  // Round 0 runs on a store that was never opened, and round 1 on one opened and closed again, so
  // both closed states are covered.
  for (int Round = 0; Round < 2; ++Round) {
    if (Round == 1) {
      OpenStore();
      Store.Close();
    }
    for (const auto &[Name, Fn] : Raising) {
      try {
        Fn();
        ADD_FAILURE() << Name << " did not raise";
      } catch (const ESQLite3 &E) {
        EXPECT_EQ(E.Message(), "SQLite3 Error 21") << Name;
      }
    }
    // These operations report failure by their result instead: an empty table list or false.
    // Vacuum, Interrupt and a repeated Close must not throw at all.
    int Id = -1;
    EXPECT_TRUE(Store.Tables().isEmpty());
    EXPECT_FALSE(Store.TableExistsed("TABNames"));
    EXPECT_FALSE(Store.TabNameExistsed("A", Id));
    EXPECT_FALSE(Store.DeleteTabName(1));
    EXPECT_FALSE(Store.UpdateData("_1", 1, "CodeName", "A"));
    EXPECT_FALSE(Store.DeleteData("_1", 1));
    EXPECT_NO_THROW(Store.Vacuum());
    EXPECT_NO_THROW(Store.Interrupt());
    EXPECT_NO_THROW(Store.Close());
  }
}

// Opening while already open moves the store to the other file. The row from the first file is not
// found there (a missing Id reads as a null QString), and reopening the default path shows that
// the row was kept.
TEST_F(ClosedStore, OpenOnAnOpenStoreSwitchesFiles)
{
  OpenStore();
  Store.InsertTabName("First", 1);
  OpenStore(TestKey, PathOf("Other.db3"));
  EXPECT_EQ(Store.ReadTabName(1), QString());
  EXPECT_EQ(Store.FileName(), PathOf("Other.db3"));
  Store.Close();
  OpenStore();
  EXPECT_EQ(Store.ReadTabName(1), "First");
}
