/*
 * Checks that TAtomicFile::Write leaves either the complete new file or the untouched old one,
 * never a leftover temporary. It refuses to overwrite unless given Replace, and it reports
 * failures as EFileError carrying the errno value. Read, Put and Entries inspect the folder
 * through QFile and QDir. ErrorOf turns a thrown EFileError into its error number, or 0 if Work
 * returns normally. The small-file-system and read-only cases are skipped when TScratchFolder
 * cannot set them up.
 */
#include "model/TAtomicFile.h"
#include "model/EFileError.h"
#include "support/TScratchFolder.h"

#include "../model/QtPrinters.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

QByteArray Read(const QString &Path)
{
  QFile F(Path);
  // "<missing>" makes a failed open show up as a readable mismatch rather than as empty content.
  return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray("<missing>");
}

void Put(const QString &Path, const QByteArray &Bytes)
{
  QFile F(Path);
  // Because this is a void helper, a failed ASSERT returns only from Put, not from the calling
  // test.
  ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  F.write(Bytes);
}

// The names in Folder, hidden ones too.
QStringList Entries(const QString &Folder)
{
  return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Only EFileError is caught; any other exception propagates into the test and fails it there.
int ErrorOf(const std::function<void()> &Work)
{
  try {
    Work();
  } catch (const EFileError &Error) {
    return Error.ErrorNumber();
  }
  return 0;
}

} // namespace

TEST(TAtomicFileTest, WritesNewAndReplacesOnlyWhenAsked)
{
  QTemporaryDir Dir;
  const QString Path = Dir.filePath(QStringLiteral("Unit1.pas"));
  TAtomicFile::Write(Path, "one", TAtomicFile::NoReplace, true);
  EXPECT_EQ(Read(Path), "one");

  // NoReplace on an existing file fails with EEXIST and leaves the first content in place.
  EXPECT_EQ(ErrorOf([&] { TAtomicFile::Write(Path, "two", TAtomicFile::NoReplace, false); }), EEXIST);
  EXPECT_EQ(Read(Path), "one");

  QFile::setPermissions(Path, QFile::ReadOwner | QFile::WriteOwner);
  TAtomicFile::Write(Path, "three", TAtomicFile::Replace, false);
  EXPECT_EQ(Read(Path), "three");
  // The owner-only permissions of the replaced file carry over to the new one, and Qt reports the
  // matching User bits for a file the process owns.
  EXPECT_EQ(QFile::permissions(Path),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
  // Only the target is listed, so the temporary file used during the write did not remain.
  EXPECT_EQ(Entries(Dir.path()), QStringList{QStringLiteral("Unit1.pas")});
}

TEST(TAtomicFileTest, ARefusedNameLeavesNothingBehind)
{
  QTemporaryDir Dir;
  // Longer than any file system takes; the temporary file itself has a short name.
  const QString Path = Dir.filePath(QString(300, u'x') + QStringLiteral(".pas"));
  try {
    TAtomicFile::Write(Path, "text", TAtomicFile::NoReplace, false);
    FAIL() << "no error";
  } catch (const EFileError &Error) {
    EXPECT_EQ(Error.ErrorNumber(), ENAMETOOLONG);
    // A bad name affects this file alone, unlike the full disk below, where ConcernsThisFileOnly
    // is false.
    EXPECT_TRUE(Error.ConcernsThisFileOnly());
    EXPECT_TRUE(Error.Message().contains(QStringLiteral("文件名太长"))) << Error.Message().toStdString();
  }
  // A folder in the way of the name.
  QDir(Dir.path()).mkdir(QStringLiteral("Taken.pas"));
  // A folder at the target path fails with EISDIR even with Replace, and the folder itself is left
  // as it was.
  EXPECT_EQ(ErrorOf([&] {
              TAtomicFile::Write(Dir.filePath(QStringLiteral("Taken.pas")), "t", TAtomicFile::Replace, false);
            }),
            EISDIR);
  EXPECT_EQ(Entries(Dir.path()), QStringList{QStringLiteral("Taken.pas")});
}

TEST(TAtomicFileTest, AFullDiskLeavesTheOldFileWholeAndNoPartialFile)
{
  QTemporaryDir Dir;
  const QString Path = Dir.filePath(QStringLiteral("Big.pas"));
  Put(Path, "old text");
  // The process may write files of 1,000 bytes at most: the 4,000-byte write fails half-way.
  const int Code = TScratchFolder::WithFileSizeLimit(1000, [&] {
    // WithFileSizeLimit returns what the lambda returns, so Code is the errno of the failed write.
    return ErrorOf([&] { TAtomicFile::Write(Path, QByteArray(4000, 'x'), TAtomicFile::Replace, true); });
  });
  EXPECT_EQ(Code, EFBIG);
  EXPECT_EQ(Read(Path), "old text");
  // After the failed replace the folder still holds just the old file with its old text.
  EXPECT_EQ(Entries(Dir.path()), QStringList{QStringLiteral("Big.pas")});

  QTemporaryDir Mount;
  TScratchFolder Small(Mount.path(), TScratchFolder::Small, 16 * 1024);
  if (!Small.Available()) GTEST_SKIP() << "a small file system needs root";
  const QString OnSmall = Mount.filePath(QStringLiteral("Big.pas"));
  try {
    TAtomicFile::Write(OnSmall, QByteArray(64 * 1024, 'x'), TAtomicFile::NoReplace, false);
    FAIL() << "no error";
  } catch (const EFileError &Error) {
    EXPECT_EQ(Error.ErrorNumber(), ENOSPC);
    EXPECT_FALSE(Error.ConcernsThisFileOnly());
    EXPECT_TRUE(Error.Message().contains(QStringLiteral("磁盘已满"))) << Error.Message().toStdString();
    // The message names the full path as well as the cause.
    EXPECT_TRUE(Error.Message().contains(OnSmall)) << Error.Message().toStdString();
  }
  EXPECT_TRUE(Entries(Mount.path()).isEmpty());
}

TEST(TAtomicFileTest, AReadOnlyFolderIsReported)
{
  QTemporaryDir Dir;
  TScratchFolder ReadOnly(Dir.path(), TScratchFolder::ReadOnly);
  if (!ReadOnly.Available()) GTEST_SKIP() << "no read-only folder can be made here";
  const int Error = ErrorOf(
      [&] { TAtomicFile::Write(Dir.filePath(QStringLiteral("a.pas")), "x", TAtomicFile::NoReplace, false); });
  // Either code is accepted, because which one appears depends on how the folder was made
  // read-only.
  EXPECT_TRUE(Error == EROFS || Error == EACCES) << Error;
  EXPECT_TRUE(Entries(Dir.path()).isEmpty());
}
