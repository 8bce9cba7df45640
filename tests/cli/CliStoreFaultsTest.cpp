// Every command over a store it cannot use: a clear one-line message naming the file, exit
// status 3, and the file left as it was.
#include "CliTest.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <sqlite3.h>

namespace {

using TCliStoreFaultsTest = TCliTest;

const QList<QStringList> &EveryCommand()
{
  static const QList<QStringList> Commands{
      {"groups"},
      {"list"},
      {"list", "DefaultGroup"},
      {"show", "DefaultGroup", "Unit1"},
      {"mkgroup", "New"},
      {"rmgroup", "DefaultGroup"},
      {"rename", "DefaultGroup", "Unit1", "New"},
      {"retag", "DefaultGroup", "Unit1", "XE7"},
      {"rm", "DefaultGroup", "Unit1"},
      {"check"},
      {"compact"},
      {"search", "unit"},
      {"search", "--names-only", "-i", "unit"},
      {"show", "DefaultGroup", "Unit1", "--as-exported"},
      {"add", "/nonexistent/A.pas", "--group", "DefaultGroup"},
      {"import", "/nonexistent", "--group-per-folder"},
      {"export", "--all", "--to", "/nonexistent/out"},
      {"backup", "/nonexistent/copy.db3"},
  };
  return Commands;
}

TEST_F(TCliStoreFaultsTest, EveryCommandOverAStoreItCannotUse)
{
  struct Fault {
    const char *What;
    QString File;         // the file the message names
    QStringList Location; // --store or --data-dir and its value
    QString Message;      // part of the message
    QHash<QString, QString> Environment = {};
  };
  const QByteArray Bytes = Fixture().Bytes;
  const QString Missing = Folder() + "/missing.db3";
  const QString Directory = Folder() + "/folder.db3";
  QDir().mkpath(Directory);
  const QString Truncated = Folder() + "/truncated.db3";
  WriteFile(Truncated, Bytes.left(1024)); // the first page only: the tables' pages are gone
  const QString Damaged = Folder() + "/damaged.db3";
  QByteArray Broken = Bytes;
  for (int I = 16; I < 1024; I += 7)
    Broken[I] = static_cast<char>(Broken[I] ^ 0x5A); // page 1 garbled
  WriteFile(Damaged, Broken);
  const QString Empty = Folder() + "/empty.db3";
  WriteFile(Empty, "");
  const QString Text = Folder() + "/text.db3";
  WriteFile(Text, QByteArray("unit NotAStore;\r\n").repeated(200));
  const QString DataDir = Folder() + "/data";
  QDir().mkpath(DataDir + "/CodeData.db3");

  const Fault Faults[] = {
      {"missing file", Missing, {"--store", Missing}, "数据库文件不存在"},
      {"missing data folder",
       Folder() + "/nowhere/CodeData.db3",
       {"--data-dir", Folder() + "/nowhere"},
       "数据库文件不存在"},
      {"wrong key",
       StoreFile(),
       {"--store", StoreFile()},
       "密钥不对",
       {{"SNIPPORA_STORE_KEY", "not the key"}}},
      {"truncated file", Truncated, {"--store", Truncated}, "SQLite3 Error"},
      {"damaged file", Damaged, {"--store", Damaged}, "SQLite3 Error"},
      {"empty file", Empty, {"--store", Empty}, "不是 Snippora 数据库"},
      {"text file", Text, {"--store", Text}, "密钥不对"},
      {"folder in place of the file", Directory, {"--store", Directory}, "是一个文件夹"},
      {"folder in place of the data folder's store",
       DataDir + "/CodeData.db3",
       {"--data-dir", DataDir},
       "是一个文件夹"},
  };
  for (const Fault &F : Faults) {
    const QByteArray Before = FileBytes(F.File);
    for (const QStringList &Command : EveryCommand()) {
      SCOPED_TRACE(std::string(F.What) + ": " + Command.join(u' ').toStdString());
      const TCliResult R = RunCli(F.Location + Command, F.Environment);
      EXPECT_EQ(R.Status, 3) << R;
      EXPECT_TRUE(R.Out.isEmpty()) << R;
      EXPECT_TRUE(R.Error().startsWith("snippora-cli: " + F.File + ": ")) << R;
      EXPECT_TRUE(R.Error().contains(F.Message)) << R;
      EXPECT_EQ(R.Error().count(u'\n'), 1) << R;
      EXPECT_FALSE(R.Error().contains("not the key")) << R;
      EXPECT_TRUE(FileBytes(F.File) == Before) << "the file changed";
    }
  }
  // A command line the command cannot take is told as such before the store is looked at.
  for (const QStringList &Command : {QStringList{"add", "A.pas"}, QStringList{"import", "src"},
                                     QStringList{"export", "--all"}, QStringList{"search", "-E", "("}}) {
    const TCliResult R = RunCli(QStringList{"--store", Missing} + Command);
    EXPECT_EQ(R.Status, 2) << R;
    EXPECT_FALSE(R.Error().contains(Missing)) << R;
  }
  EXPECT_FALSE(QFile::exists(Missing)) << "a missing store was made";
  EXPECT_FALSE(QFile::exists(Folder() + "/nowhere"));
}

// A store another program holds locked: reads and writes wait the busy timeout, then fail with
// status 3 and leave the store as it was.
TEST_F(TCliStoreFaultsTest, LockedPastTheBusyTimeout)
{
  // (Read before the lock: closing any handle of the file would drop this process's locks.)
  const QByteArray Before = StoreBytes();
  sqlite3 *Holder = nullptr;
  ASSERT_EQ(sqlite3_open_v2(StoreFile().toUtf8().constData(), &Holder, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
  const QByteArray Key = "_QuorbaxMelvint_";
  sqlite3_key(Holder, Key.constData(), static_cast<int>(Key.size()));
  ASSERT_EQ(sqlite3_exec(Holder, "BEGIN EXCLUSIVE; DELETE FROM TABNames WHERE 0;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  const TCliResult R = Run({"mkgroup", "Waiting"});
  EXPECT_EQ(R.Status, 3) << R;
  EXPECT_TRUE(R.Error().contains("锁定")) << R;
  EXPECT_TRUE(R.Error().contains(StoreFile())) << R;
  sqlite3_exec(Holder, "ROLLBACK;", nullptr, nullptr, nullptr);
  sqlite3_close(Holder);
  EXPECT_TRUE(StoreBytes() == Before);
}

// A store that reads but is damaged inside: the commands that read the damaged page and check
// say so; the others go on (as the window would).
TEST_F(TCliStoreFaultsTest, DamagedPageIsReportedByCheckAndByTheCommandsThatReadIt)
{
  QByteArray Bytes = Fixture().Bytes;
  // A page in the middle of the 2 MB code.
  const qsizetype Page = 1024 * (Bytes.size() / 1024 / 2);
  for (qsizetype I = Page; I < Page + 1024; I += 5)
    Bytes[I] = static_cast<char>(Bytes[I] ^ 0x33);
  WriteFile(StoreFile(), Bytes);
  TCliResult R = Run({"check"});
  EXPECT_EQ(R.Status, 3) << R;
  EXPECT_TRUE(R.Error().contains(StoreFile())) << R;
  R = Run({"show", QStringLiteral("工具 %1"), "Big"});
  EXPECT_EQ(R.Status, 3) << R;
  EXPECT_TRUE(R.Out.isEmpty()) << R;
  R = Run({"show", "DefaultGroup", "Unit1"});
  EXPECT_EQ(R.Status, 0) << R;
  // Neither compacted nor copied nor changed in bulk: the safety copy's check finds the damage first.
  for (const QStringList &Command : {QStringList{"compact"}, QStringList{"rmgroup", "DefaultGroup"},
                                     QStringList{"backup", Folder() + "/copy.db3"}}) {
    R = Run(Command);
    EXPECT_EQ(R.Status, 3) << R;
    EXPECT_TRUE(R.Error().contains(StoreFile())) << R;
  }
  EXPECT_FALSE(QFile::exists(Folder() + "/copy.db3"));
  EXPECT_TRUE(QDir(Folder() + "/Backups").entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(StoreBytes() == Bytes);
}

} // namespace

namespace {

// A code whose text no longer matches the checksum kept with it: the engine finds nothing, the
// check names the code.
TEST_F(TCliStoreFaultsTest, CheckNamesCodesWhoseTextNoLongerMatchesItsChecksum)
{
  const int Group = Fixture().GroupIds.value("DefaultGroup");
  const int Code = Fixture().CodeIds.value("DefaultGroup/Unit1");
  {
    TRawStore Raw(StoreFile());
    Raw.Exec(
        "CREATE TABLE \"CodeOrigin\" (\"GroupID\" INTEGER NOT NULL, \"CodeID\" INTEGER NOT NULL, "
        "\"Encoding\" TEXT NOT NULL, \"Bom\" INTEGER NOT NULL, \"LineBreak\" TEXT NOT NULL, "
        "\"FinalBreak\" INTEGER NOT NULL, \"SourcePath\" TEXT NOT NULL, \"SourceSize\" INTEGER NOT NULL, "
        "\"Replaced\" INTEGER NOT NULL, \"Added\" INTEGER NOT NULL, \"Saved\" INTEGER NOT NULL, "
        "\"Checksum\" TEXT NOT NULL, PRIMARY KEY (\"GroupID\", \"CodeID\"));");
    Raw.Exec(QStringLiteral(
                 "INSERT INTO CodeOrigin VALUES(%1,%2,'UTF-8',0,'CRLF',0,'/src/Unit1.pas',0,0,0,0,'%3')")
                 .arg(Group)
                 .arg(Code)
                 .arg(QString(64, u'0')));
  }
  const QByteArray Before = StoreBytes();
  TCliResult R = Run({"check"});
  EXPECT_EQ(R.Status, 3) << R;
  EXPECT_TRUE(R.Text().contains(QStringLiteral("DefaultGroup/Unit1 (%1)").arg(Code))) << R;
  EXPECT_FALSE(R.Text().contains("ok")) << R;
  EXPECT_TRUE(R.Error().contains(StoreFile())) << R;
  EXPECT_TRUE(R.Error().contains(QStringLiteral("1 个代码已损坏"))) << R;
  R = Run({"--json", "check"});
  EXPECT_EQ(R.Status, 3) << R;
  const QJsonObject Report = QJsonDocument::fromJson(R.Out).object();
  EXPECT_FALSE(Report["ok"].toBool());
  ASSERT_EQ(Report["damaged"].toArray().size(), 1) << R;
  const QJsonObject Damaged = Report["damaged"].toArray()[0].toObject();
  EXPECT_EQ(Damaged["id"].toInt(), Code);
  EXPECT_EQ(Damaged["name"].toString(), "Unit1");
  EXPECT_EQ(Damaged["group"].toString(), "DefaultGroup");
  EXPECT_TRUE(Damaged["groupId"].isDouble());
  EXPECT_TRUE(StoreBytes() == Before);
}

} // namespace
