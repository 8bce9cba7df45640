/*
 * Tests TStoreBackup against an open store that each test starts from: one group with a small code
 * and a 300000-character one. It covers safety copies into a "Backups" folder beside the store,
 * which are named after the moment they were made and pruned to the newest ten. It also covers
 * copies to a chosen file with progress and cancelling, damaged stores, and online page-by-page
 * copies. Failures are judged by the EBackup kind that KindOf catches. Copies are read back
 * through Rows, outside this process's connection. Cases that need a small or read-only file
 * system skip when TScratchFolder cannot provide one.
 */
#include "backup/TStoreBackup.h"
#include "../store/TStoreFixture.h"
#include "backup/EBackup.h"
#include "model/GroupNames.h"
#include "support/TScratchFolder.h"

#include "../model/QtPrinters.h"
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The key the store is opened with. Every copy must open under it, and the tests check that no
// key, or another key, does not open it.
const QString Key = QString::fromLatin1("Test-Key-0815");

// Everything in a folder, hidden entries included, without "." and "..", sorted by name, so a
// leftover temporary file of any kind makes a comparison fail.
QStringList Entries(const QString &Folder)
{
  return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

class TStoreBackupTest : public TStoreFixture {
protected:
  // Each test starts from an open store with group 5, named "Units", holding code 11 (CR LF breaks
  // and Chinese text) and code 12 of 300000 characters.
  void SetUp() override
  {
    TStoreFixture::SetUp();
    OpenStore();
    Store.CreateTable(GroupTableName(5));
    Store.InsertTabName(QStringLiteral("Units"), 5);
    Store.InsertData(GroupTableName(5), QStringLiteral("Unit1"), QStringLiteral("unit Unit1;\r\n中文"),
                     VersionUnknown, 0, 11);
    // Large enough that a 100,000-byte file limit stops a copy part-way and that the middle of the
    // file lies inside this code's pages.
    Store.InsertData(GroupTableName(5), QStringLiteral("Big"), QString(300000, u'x'), VersionUnknown, 0, 12);
  }

  // Safety copies are expected in a "Backups" folder beside the store file, inside the fixture's
  // folder.
  QString Backups() const { return FDir.filePath(QStringLiteral("Backups")); }

  // The copy seen by the sqlcipher shell, a process of its own.
  static QByteArray Rows(const QString &File, const QString &WithKey)
  {
    // Yields "id|name|length" per code of table _5 in id order, so two files compare equal only if
    // they hold the same codes. Under a wrong key the output holds "not a database" instead.
    return Shell(File, WithKey, "SELECT ID, CodeName, length(Code) FROM _5 ORDER BY ID;");
  }

  // Runs Work and returns the kind of the EBackup it throws, keeping its message in LastMessage.
  // Exceptions of other types are not caught here.
  EBackup::TKind KindOf(const std::function<void()> &Work)
  {
    try {
      Work();
    } catch (const EBackup &Error) {
      LastMessage = Error.Message();
      return Error.Kind();
    }
    // Reached only when Work returned normally, which these tests count as a failure.
    ADD_FAILURE() << "no EBackup";
    return EBackup::Cancelled;
  }

  // The message of the last EBackup that KindOf caught; tests check that it names the file
  // concerned.
  QString LastMessage;
};

} // namespace

TEST_F(TStoreBackupTest, ASafetyCopyOpensUnderTheSameKeyOnly)
{
  // The store stays open and was just written: the copy holds what was committed.
  const QDateTime When(QDate(2025, 3, 4), QTime(5, 6, 7));
  const QString Copy = TStoreBackup::SafetyCopy(StorePath(), Key, {}, When);
  // The name is the store's base name followed by the given moment, with dashes where a time has
  // colons.
  EXPECT_EQ(Copy, QDir(Backups()).filePath(QStringLiteral("CodeData 2025-03-04 05-06-07.db3")));
  EXPECT_EQ(Entries(Backups()), QStringList{QStringLiteral("CodeData 2025-03-04 05-06-07.db3")});

  // Both sides are read by a separate process, so the copy holds the committed rows without help
  // from the open connection.
  EXPECT_EQ(Rows(Copy, Key), Rows(StorePath(), Key));
  EXPECT_TRUE(Rows(Copy, Key).contains("11|Unit1|"));
  EXPECT_TRUE(Rows(Copy, Key).contains("12|Big|300000"));
  // Encrypted: no plain header, and neither no key nor another key reads it.
  EXPECT_FALSE(FileBytes(Copy).startsWith("SQLite format 3"));
  // The shell's own output is printed on failure to show what it said instead.
  EXPECT_TRUE(Rows(Copy, QString()).contains("not a database")) << Rows(Copy, QString()).constData();
  EXPECT_TRUE(Rows(Copy, QStringLiteral("other")).contains("not a database"));
  // Sound, and a store like any other: the program's own store connection opens it.
  EXPECT_TRUE(TStoreBackup::CheckStore(Copy, Key).isEmpty());
  TSQliteStraw Other;
  Other.SetFileName(Copy);
  Other.SetPassword(Key);
  // The test's store connection closes before the copy is opened through a second connection.
  Store.Close();
  Other.Open();
  EXPECT_EQ(Other.ReadTabName(5), QStringLiteral("Units"));
  bool Found = false;
  // The code comes back as UTF-8 bytes, and Found tells whether id 11 exists at all.
  EXPECT_EQ(QString::fromUtf8(Other.ReadCodeBytes(GroupTableName(5), 11, Found)), QStringLiteral("unit Unit1;\r\n中文"));
  EXPECT_TRUE(Found);
  Other.Close();
}

TEST_F(TStoreBackupTest, TheTenNewestCopiesOfTheStoreAreKept)
{
  // Made first so the three look-alike files can be placed there before any copy exists.
  QDir().mkpath(Backups());
  // Files that are not this store's copies stay.
  for (const char *Other :
       {"Other 2020-01-01 00-00-00.db3", "CodeData notes.txt", "CodeData 2020-01-01.db3"}) {
    QFile F(QDir(Backups()).filePath(QString::fromLatin1(Other)));
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  }
  const QDateTime Start(QDate(2025, 1, 1), QTime(10, 0, 0));
  QStringList Made;
  // Twelve copies two per second: I / 2 gives 0,0,1,1,…,5,5 seconds, so each odd-numbered copy
  // shares its second with the one before.
  for (int I = 0; I < 12; ++I)
    Made.append(TStoreBackup::SafetyCopy(StorePath(), Key, {}, Start.addSecs(I / 2)));
  // Two copies of one second are told apart by a number.
  EXPECT_EQ(QFileInfo(Made[1]).fileName(), QStringLiteral("CodeData 2025-01-01 10-00-00 (2).db3"));

  // Made[0] and Made[1] are the two oldest. Ten survive, and SafetyCopies lists them newest first,
  // hence the reversal.
  QStringList Newest = Made.mid(2);
  std::reverse(Newest.begin(), Newest.end());
  EXPECT_EQ(TStoreBackup::SafetyCopies(StorePath()), Newest);
  // Ten kept copies plus the three files that are not copies of this store.
  EXPECT_EQ(Entries(Backups()).size(), 10 + 3);
  EXPECT_FALSE(QFile::exists(Made[0]));
  EXPECT_FALSE(QFile::exists(Made[1]));
}

TEST_F(TStoreBackupTest, CopyToReplacesTheChosenFileButNeverTheStore)
{
  const QString Target = FDir.filePath(QStringLiteral("mine.db3"));
  {
    QFile F(Target);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write("an older file");
  }
  // Every progress call is recorded as a (Done, Total) pair.
  std::vector<std::pair<qint64, qint64>> Steps;
  TStoreBackup::CopyTo(StorePath(), Key, Target, [&](qint64 Done, qint64 Total) {
    Steps.emplace_back(Done, Total);
    // Returning true lets the copy go on; returning false cancels it, as the next test shows.
    return true;
  });
  EXPECT_EQ(Rows(Target, Key), Rows(StorePath(), Key));
  ASSERT_FALSE(Steps.empty());
  // The last report has Done equal to Total, so a progress bar ends full.
  EXPECT_EQ(Steps.back().first, Steps.back().second);

  const QByteArray Before = FileBytes(StorePath());
  // Copying the store onto itself must be refused, both by its own path and by a path spelled
  // differently with "./", and the file's bytes must stay the same.
  EXPECT_EQ(KindOf([&] { TStoreBackup::CopyTo(StorePath(), Key, StorePath()); }), EBackup::WriteFailed);
  EXPECT_EQ(KindOf([&] {
              TStoreBackup::CopyTo(StorePath(), Key, FDir.filePath(QStringLiteral("./CodeData.db3")));
            }),
            EBackup::WriteFailed);
  EXPECT_EQ(FileBytes(StorePath()), Before);
}

TEST_F(TStoreBackupTest, ACancelledOrFailedCopyLeavesNothing)
{
  const QString Target = FDir.filePath(QStringLiteral("copy.db3"));
  // A progress callback that returns false at its first call cancels the copy.
  EXPECT_EQ(
      KindOf([&] { TStoreBackup::CopyTo(StorePath(), Key, Target, [](qint64, qint64) { return false; }); }),
      EBackup::Cancelled);
  // A wrong key: the store cannot be read.
  EXPECT_EQ(KindOf([&] { TStoreBackup::CopyTo(StorePath(), QStringLiteral("wrong"), Target); }),
            EBackup::StoreUnreadable);
  EXPECT_TRUE(LastMessage.contains(StorePath())) << LastMessage.toStdString();
  // Files may not grow beyond 100,000 bytes: the copy of a larger store fails half-way.
  const int Code = TScratchFolder::WithFileSizeLimit(100000, [&] {
    return KindOf([&] { TStoreBackup::CopyTo(StorePath(), Key, Target); }) == EBackup::WriteFailed ? 0 : 1;
  });
  EXPECT_EQ(Code, 0);
  // After the cancelled, unreadable and cut-short copies, only the store is left in its folder: no
  // partial target.
  EXPECT_EQ(Entries(FDir.path()), QStringList{QStringLiteral("CodeData.db3")});

  QTemporaryDir Mount;
  // A file system of 100 KiB mounted on the temporary folder, too small for the 300000-character
  // code.
  TScratchFolder Small(Mount.path(), TScratchFolder::Small, 100 * 1024);
  if (!Small.Available()) GTEST_SKIP() << "a small file system needs root";
  EXPECT_EQ(KindOf([&] { TStoreBackup::CopyTo(StorePath(), Key, Mount.filePath(QStringLiteral("c.db3"))); }),
            EBackup::WriteFailed);
  EXPECT_TRUE(LastMessage.contains(QStringLiteral("磁盘已满"))) << LastMessage.toStdString();
  // A copy that ran out of space removes what it had written.
  EXPECT_TRUE(Entries(Mount.path()).isEmpty());
}

TEST_F(TStoreBackupTest, ABackupFolderThatCannotBeMadeStopsTheCopy)
{
  {
    // A plain file named like the folder makes creating the folder fail.
    QFile F(Backups()); // a file where the folder should be
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(KindOf([&] { TStoreBackup::SafetyCopy(StorePath(), Key); }), EBackup::FolderFailed);
  EXPECT_TRUE(LastMessage.contains(Backups())) << LastMessage.toStdString();
  // The blocking file is removed so the rest of the test starts without it.
  QFile::remove(Backups());

  QTemporaryDir Dir;
  const QString Store2 = Dir.filePath(QStringLiteral("S.db3"));
  ASSERT_TRUE(QFile::copy(StorePath(), Store2));
  // Dir is made read-only, so no Backups folder can be created beside Store2.
  TScratchFolder ReadOnly(Dir.path(), TScratchFolder::ReadOnly);
  if (!ReadOnly.Available()) GTEST_SKIP() << "no read-only folder can be made here";
  // (A read-only mount hides the store copied before it; the check is the folder's.)
  EXPECT_EQ(KindOf([&] { TStoreBackup::SafetyCopy(Store2, Key); }), EBackup::FolderFailed);
}

TEST_F(TStoreBackupTest, ADamagedStoreIsToldAndKeepsItsCopies)
{
  // A sound copy made before the damage; it must survive the failed copy that follows.
  const QString Good =
      TStoreBackup::SafetyCopy(StorePath(), Key, {}, QDateTime(QDate(2025, 1, 1), QTime(1, 0)));
  Store.Close();
  // Spoil a page in the middle of the large code's pages.
  {
    QFile F(StorePath());
    ASSERT_TRUE(F.open(QIODevice::ReadWrite));
    // Half the file size lands among the large code's pages, so the file header stays readable and
    // only the content check finds the damage.
    F.seek(F.size() / 2);
    F.write(QByteArray(64, '\x55'));
  }
  EXPECT_FALSE(TStoreBackup::CheckStore(StorePath(), Key).isEmpty());
  // A damaged store is not copied, and no older copy is pruned because of the attempt.
  EXPECT_EQ(KindOf([&] { TStoreBackup::SafetyCopy(StorePath(), Key); }), EBackup::StoreDamaged);
  EXPECT_EQ(TStoreBackup::SafetyCopies(StorePath()), QStringList{Good});
  EXPECT_EQ(Entries(Backups()), QStringList{QFileInfo(Good).fileName()});
}

TEST_F(TStoreBackupTest, TheOnlineBackupCopiesAStoreInWalModeWithItsLatestCommits)
{
  const QString Bytes = FDir.filePath(QStringLiteral("bytes.db3"));
  const QString Pages = FDir.filePath(QStringLiteral("pages.db3"));
  TStoreBackup::CopyTo(StorePath(), Key, Bytes);
  // The default copies the file's bytes; OnlineBackup copies page by page through the database.
  TStoreBackup::CopyTo(StorePath(), Key, Pages, {}, TStoreBackup::OnlineBackup);
  // The file's bytes as they are, or every page encrypted anew (under a salt of its own).
  EXPECT_EQ(FileBytes(Bytes), FileBytes(StorePath()));
  EXPECT_NE(FileBytes(Pages).left(16), FileBytes(StorePath()).left(16));
  EXPECT_EQ(Rows(Pages, Key), Rows(StorePath(), Key));

  // In WAL mode the latest commits wait in the "-wal" file while the store is open.
  Store.Close();
  // WAL mode is switched on through the shell while the store is closed, and the store is then
  // reopened in that mode.
  EXPECT_TRUE(Shell(StorePath(), Key, "PRAGMA journal_mode=WAL;").contains("wal"));
  OpenStore();
  Store.InsertData(GroupTableName(5), QStringLiteral("Late"), QStringLiteral("late"), VersionUnknown, 0, 13);
  // Precondition: the new commit still sits in the "-wal" file and not in the main file.
  ASSERT_TRUE(QFile::exists(StorePath() + QStringLiteral("-wal")));
  const QString Copy = TStoreBackup::SafetyCopy(StorePath(), Key);
  // length(Code) of "late" is 4, so the row proves the copy took in the commit held by the WAL.
  EXPECT_TRUE(Rows(Copy, Key).contains("13|Late|4")) << Rows(Copy, Key).constData();
  EXPECT_TRUE(TStoreBackup::CheckStore(Copy, Key).isEmpty());
}
