// The store file: encryption, schema text, keys, and input that is not a sound store.
#include "TStoreFixture.h"

#include "model/TStringLines.h"
#include "store/ESQLite3.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

const QByteArray RegistrySchema = "CREATE TABLE TABNames (\r\n  ID INTEGER,\r\n  TABNAME STRING)";
const QByteArray GroupSchema42 =
    "CREATE TABLE _42 (\r\n  ID INTEGER,\r\n  CodeName STRING,\r\n  Code BLOB,\r\n  DelphiVersion INTEGER)";

// A failed assertion here returns from this helper only, so the calling test carries on with
// whatever file is on disk.
void WriteFile(const QString &Path, const QByteArray &Bytes)
{
  QFile F(Path);
  ASSERT_TRUE(F.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(F.write(Bytes), Bytes.size());
}

// Expects Fn to raise ESQLite3 with Code; returns its message.
template <typename F> QString ExpectEngineError(F Fn, int Code)
{
  try {
    Fn();
  } catch (const ESQLite3 &E) {
    // On a wrong code the engine's message is streamed into the failure, so the report shows what
    // the store actually said.
    EXPECT_EQ(E.ErrorCode(), Code) << E.Message().toStdString();
    return E.Message();
  }
  // Reached only when Fn returns without throwing; the empty string then makes any message check
  // in the caller fail as well, while exceptions of other types pass straight through.
  ADD_FAILURE() << "no ESQLite3 raised";
  return QString();
}

// Makes a file unwritable even for root (mode 0444 plus the immutable attribute) for its lifetime.
class TReadOnlyFile {
public:
  explicit TReadOnlyFile(const QString &Path) : FPath(Path)
  {
    // For an ordinary user, mode 0444 is enough to refuse writes, so the constructor stops there
    // and reports success.
    QFile::setPermissions(Path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    if (geteuid() != 0) {
      FReadOnly = true;
      return;
    }
    // Root ignores permission bits, so the inode's immutable flag is set instead; FReadOnly
    // becomes true only if FS_IOC_SETFLAGS succeeds, and stays false when the file cannot be
    // opened or the flags cannot be read.
    const int Fd = open(Path.toUtf8().constData(), O_RDONLY);
    int Flags = 0;
    if (Fd >= 0 && ioctl(Fd, FS_IOC_GETFLAGS, &Flags) == 0) {
      Flags |= FS_IMMUTABLE_FL;
      FReadOnly = ioctl(Fd, FS_IOC_SETFLAGS, &Flags) == 0;
    }
    if (Fd >= 0) close(Fd);
  }
  ~TReadOnlyFile()
  {
    // The immutable flag is cleared only when it is actually set, and owner read and write are
    // restored in every case, so the file can be changed again whether or not the constructor
    // succeeded.
    const int Fd = open(FPath.toUtf8().constData(), O_RDONLY);
    int Flags = 0;
    if (Fd >= 0 && ioctl(Fd, FS_IOC_GETFLAGS, &Flags) == 0 && (Flags & FS_IMMUTABLE_FL)) {
      Flags &= ~FS_IMMUTABLE_FL;
      ioctl(Fd, FS_IOC_SETFLAGS, &Flags);
    }
    if (Fd >= 0) close(Fd);
    QFile::setPermissions(FPath, QFile::ReadOwner | QFile::WriteOwner);
  }
  bool ReadOnly() const { return FReadOnly; }

private:
  QString FPath;
  bool FReadOnly = false;
};

} // namespace

class StoreFile : public TStoreFixture {};

TEST_F(StoreFile, NewStoreIsEncryptedAndHoldsTheExactSchemaText)
{
  OpenStore();
  // A group table, its registry row and one code are written, then the store is closed, so the
  // bytes on disk are final before they are inspected.
  Store.CreateTable(QStringLiteral("_42"));
  Store.InsertTabName(QStringLiteral("Work"), 42);
  Store.InsertData(QStringLiteral("_42"), QStringLiteral("Unit1"), QStringLiteral("unit Unit1;"), Delphi7, 0,
                   5);
  Store.Close();

  const QByteArray Bytes = FileBytes(StorePath());
  // A plain SQLite file starts with this header; an encrypted one must not, and neither code text
  // nor table names may appear in clear.
  EXPECT_FALSE(Bytes.startsWith("SQLite format 3"));
  EXPECT_FALSE(Bytes.contains("unit Unit1;"));
  EXPECT_FALSE(Bytes.contains("TABNames"));

  // hex(sql) makes the CRLF line breaks in the stored CREATE text compare byte for byte.
  const QByteArray Schema =
      Shell(StorePath(), TestKey, "select name || ':' || hex(sql) from sqlite_master order by name;");
  EXPECT_EQ(Schema, "TABNames:" + RegistrySchema.toHex().toUpper() +
                        "\n_42:" + GroupSchema42.toHex().toUpper() + "\n");
  // The row reads back as ID 5, name, code and DelphiVersion 1 for Delphi7.
  EXPECT_EQ(Shell(StorePath(), TestKey, "select * from _42; select * from TABNames;"),
            "5|Unit1|unit Unit1;|1\n42|Work\n");
  EXPECT_TRUE(Shell(StorePath(), QString(), "select count(*) from sqlite_master;")
                  .contains("file is encrypted or is not a database"));
}

TEST_F(StoreFile, StoreMadeByTheShellOpensHere)
{
  const QByteArray Code = "unit A;\r\nend.\r\n";
  const QByteArray Out = Shell(StorePath(), TestKey,
                               "CREATE TABLE IF NOT EXISTS TABNames (\r\n  ID INTEGER,\r\n  TABNAME STRING);"
                               "CREATE TABLE IF NOT EXISTS _7 (\r\n  ID INTEGER,\r\n  CodeName STRING,\r\n"
                               "  Code BLOB,\r\n  DelphiVersion INTEGER);"
                               "INSERT INTO TABNames VALUES (7,'Shell');"
                               "INSERT INTO _7 VALUES (3,'FromShell',X'" +
                                   Code.toHex() + "',2);");
  // The shell prints nothing on success, so any output is its error text.
  ASSERT_TRUE(Out.isEmpty()) << Out.constData();

  OpenStore();
  EXPECT_EQ(Store.Tables(), QStringList({"TABNames", "_7"}));
  EXPECT_EQ(Store.ReadTabName(7), "Shell");
  TStringLines Lines;
  ASSERT_TRUE(Store.ReadCode(QStringLiteral("_7"), 3, Lines));
  // The CRLF-separated code splits into two lines, with no empty line after the final break.
  EXPECT_EQ(Lines.Lines(), QStringList({"unit A;", "end."}));
  Store.SetReadCallBack(&TCollectedRows::Collect);
  Store.ReadData(QStringLiteral("_7"));
  // The read callback gets each field as raw bytes, so the blob comes back exactly as the shell
  // wrote it.
  EXPECT_EQ(TCollectedRows::Instance().Rows, std::vector<QByteArrayList>({{"3", "FromShell", Code, "2"}}));
}

TEST_F(StoreFile, WrongKeyOpensAndFailsAtTheFirstReadingStatement)
{
  OpenStore();
  Store.InsertTabName(QStringLiteral("Work"), 1);
  Store.Close();
  const QByteArray Before = FileBytes(StorePath());

  Store.SetPassword(QStringLiteral("Another-Key"));
  // Opening does not check the key: Tables() and TabNameExistsed report nothing, leaving Id
  // untouched, and only ReadTabName raises NOTADB.
  ASSERT_NO_THROW(Store.Open());
  EXPECT_TRUE(Store.Opened());
  EXPECT_TRUE(Store.Tables().isEmpty());
  int Id = -1;
  EXPECT_FALSE(Store.TabNameExistsed(QStringLiteral("Work"), Id));
  EXPECT_EQ(Id, -1);
  const QString Message = ExpectEngineError([&] { Store.ReadTabName(1); }, SQLITE_NOTADB);
  EXPECT_EQ(Message, "SQLite3 Error 26 - file is encrypted or is not a database");
  // The error text must not echo anything of the key.
  EXPECT_FALSE(Message.contains("Key"));
  ExpectEngineError([&] { Store.CreateTabNameTable(); }, SQLITE_NOTADB);
  ExpectEngineError([&] { Store.InsertData("_1", "A", "B", Delphi7, 0, 1); }, SQLITE_NOTADB);
  Store.Close();
  // The failed writes leave every byte of the file as it was.
  EXPECT_EQ(FileBytes(StorePath()), Before);

  // OpenStore sets the correct key again, and the earlier row is still there.
  OpenStore();
  EXPECT_EQ(Store.ReadTabName(1), "Work");
}

TEST_F(StoreFile, EmptyKeyWritesAPlainFile)
{
  OpenStore(QString());
  Store.InsertTabName(QStringLiteral("Plain"), 3);
  Store.Close();
  // The length of 16 keeps the header's trailing NUL, which would otherwise end the literal.
  EXPECT_TRUE(FileBytes(StorePath()).startsWith(QByteArray("SQLite format 3\0", 16)));
  EXPECT_EQ(Shell(StorePath(), QString(), "select * from TABNames;"), "3|Plain\n");
}

TEST_F(StoreFile, FileThatIsNotAStoreRaisesAndStaysUnchanged)
{
  QByteArray Text;
  // 300 lines of 34 bytes give 10200 bytes of text, more than one page.
  for (int I = 0; I < 300; ++I)
    Text += "This is a text file, not a store.\n";
  WriteFile(StorePath(), Text);

  Store.SetFileName(StorePath());
  Store.SetPassword(TestKey);
  // Open itself does not raise here; the error comes with the first statement.
  Store.Open();
  ExpectEngineError([&] { Store.CreateTabNameTable(); }, SQLITE_NOTADB);
  ExpectEngineError([&] { Store.InsertTabName("Work", 1); }, SQLITE_NOTADB);
  ExpectEngineError([&] { Store.InsertData("_1", "A", "B", Delphi7, 0, 1); }, SQLITE_NOTADB);
  // UpdateData and DeleteTable report this failure as false instead of raising.
  EXPECT_FALSE(Store.UpdateData("_1", 1, "CodeName", "A"));
  EXPECT_FALSE(Store.DeleteTable("_1"));
  Store.Close();
  EXPECT_EQ(FileBytes(StorePath()), Text);
}

TEST_F(StoreFile, TruncatedStoreRaisesAndStaysUnchanged)
{
  OpenStore();
  QString Big;
  // Lines of 22 to 25 characters make each of the 20 codes close to 100 KB, so the file spans many
  // pages.
  for (int I = 0; I < 4000; ++I)
    Big += QStringLiteral("  WriteLn('line %1');\r\n").arg(I);
  for (int Id = 1; Id <= 20; ++Id)
    Store.InsertData("_1", QString::number(Id), Big, Delphi7, 0, Id);
  Store.Close();
  const QByteArray Cut = FileBytes(StorePath()).left(FileBytes(StorePath()).size() / 2);
  WriteFile(StorePath(), Cut);

  Store.Open();
  TStringLines Lines;
  // The test expects reading ID 20, inserted last, to reach pages past the cut and be reported as
  // corrupt.
  const QString Message = ExpectEngineError([&] { Store.ReadCode("_1", 20, Lines); }, SQLITE_CORRUPT);
  EXPECT_TRUE(Message.startsWith("SQLite3 Error 11 - ")) << Message.toStdString();
  Store.SetReadCallBack(&TCollectedRows::Collect);
  ExpectEngineError([&] { Store.ReadData("_1"); }, SQLITE_CORRUPT);
  ExpectEngineError([&] { Store.InsertData("_1", "A", "B", Delphi7, 0, 99); }, SQLITE_CORRUPT);
  Store.Close();
  EXPECT_EQ(FileBytes(StorePath()), Cut);
}

TEST_F(StoreFile, ReadOnlyFileReadsAndRaisesOnWrite)
{
  OpenStore();
  Store.InsertData("_5", "Kept", "unit Kept;", Delphi7, 0, 1);
  Store.InsertTabName("Five", 5);
  Store.Close();
  const QByteArray Before = FileBytes(StorePath());
  // The guard lives until the end of the test, so the file is made writable again even after a
  // skip or a failure.
  TReadOnlyFile Guard(StorePath());
  if (!Guard.ReadOnly()) GTEST_SKIP() << "cannot make the file read-only here";

  OpenStore();
  EXPECT_TRUE(Store.ReadOnly());
  EXPECT_EQ(Store.ReadTabName(5), "Five");
  const QString Message = ExpectEngineError([&] { Store.InsertTabName("Six", 6); }, SQLITE_READONLY);
  EXPECT_EQ(Message, "SQLite3 Error 8 - attempt to write a readonly database");
  ExpectEngineError([&] { Store.CreateTable("_6"); }, SQLITE_READONLY);
  ExpectEngineError([&] { Store.InsertData("_5", "New", "x", Delphi7, 0, 2); }, SQLITE_READONLY);
  // Inserts, table creation and code saves raise READONLY; UpdateData, DeleteData and DeleteTable
  // only return false.
  ExpectEngineError([&] { Store.UpdateCode("_5", 1, "changed"); }, SQLITE_READONLY);
  EXPECT_FALSE(Store.UpdateData("_5", 1, "CodeName", "Renamed"));
  EXPECT_FALSE(Store.DeleteData("_5", 1));
  EXPECT_FALSE(Store.DeleteTable("_5"));
  TStringLines Lines;
  EXPECT_TRUE(Store.ReadCode("_5", 1, Lines));
  EXPECT_EQ(Lines.Text(), "unit Kept;");
  Store.Close();
  EXPECT_EQ(FileBytes(StorePath()), Before);
  // No journal or other side file is left beside the store.
  EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList({"CodeData.db3"}));
}

TEST_F(StoreFile, MissingFolderRaisesAtOpenAndCreatesNothing)
{
  Store.SetFileName(PathOf("missing/CodeData.db3"));
  Store.SetPassword(TestKey);
  const QString Message = ExpectEngineError([&] { Store.Open(); }, SQLITE_CANTOPEN);
  EXPECT_EQ(Message, "SQLite3 Error 14 - unable to open database file");
  EXPECT_FALSE(Store.Opened());
  // A failed open must not create the missing folder.
  EXPECT_FALSE(QDir(PathOf("missing")).exists());
  // The exception names the file, for the user interface to say which one failed.
  try {
    Store.Open();
  } catch (const ESQLite3 &E) {
    EXPECT_EQ(E.FileName(), PathOf("missing/CodeData.db3"));
  }

  // After the failure the same object still opens a valid path, and a new store holds only the
  // registry.
  OpenStore();
  EXPECT_EQ(Store.Tables(), QStringList({"TABNames"}));
  EXPECT_FALSE(Store.ReadOnly());
  try {
    Store.CodeIdExistsed("_404", 1);
    ADD_FAILURE() << "no failure";
  } catch (const ESQLite3 &E) {
    // A failing query carries the open file's name and SQLite's own text.
    EXPECT_EQ(E.FileName(), StorePath());
    EXPECT_EQ(E.Message(), "SQLite3 Error 1 - no such table: _404");
  }
}
