/*
 * Tests how TDataFolder finds its folders and the store file. Choose makes a given folder absolute
 * with a trailing slash without creating it, and falls back to the program's folder. UserFolder is
 * "Snippora" under XDG_DATA_HOME. StoreFile uses the DB3File value from the [Settings] section of
 * Config.ini only when it names an existing file, and otherwise falls back to CodeData.db3 in the
 * folder. An unreadable Config.ini throws EFOpenError naming that file.
 */
#include "settings/TDataFolder.h"

#include "QtPrinters.h"
#include "settings/IniErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void WriteFile(const QString &Path, const QByteArray &Bytes)
{
  QFile File(Path);
  // A failed ASSERT in this void helper leaves only the helper, not the calling test.
  ASSERT_TRUE(File.open(QIODevice::WriteOnly)) << qPrintable(Path);
  File.write(Bytes);
}

TEST(TDataFolder, GivenFolderIsMadeAbsoluteWithATrailingSlash)
{
  // The ".." is resolved in the path text, so "/tmp/x" need not exist.
  EXPECT_EQ(TDataFolder::Choose("/tmp/x/../data"), "/tmp/data/");
  EXPECT_EQ(TDataFolder::Choose("rel"), QDir::currentPath() + "/rel/");
  // Nothing is created.
  EXPECT_FALSE(QDir("/tmp/data-folder-that-is-not-there").exists());
  TDataFolder::Choose("/tmp/data-folder-that-is-not-there");
  EXPECT_FALSE(QDir("/tmp/data-folder-that-is-not-there").exists());
}

TEST(TDataFolder, WithoutAGivenFolderTheWritableProgramFolderIsUsed)
{
  // The test program's folder is in the build tree, which is writable.
  EXPECT_EQ(TDataFolder::Choose(QString()), QCoreApplication::applicationDirPath() + "/");
}

TEST(TDataFolder, UserFolderIsSnipporaUnderTheUsersDataFolder)
{
  QTemporaryDir Home;
  // The old value is restored before anything is checked, and isNull tells an unset variable apart
  // from an empty one.
  const QByteArray Saved = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", Home.path().toUtf8());
  const QString Folder = TDataFolder::UserFolder();
  if (Saved.isNull())
    qunsetenv("XDG_DATA_HOME");
  else
    qputenv("XDG_DATA_HOME", Saved);
  EXPECT_EQ(Folder, Home.path() + "/Snippora/");
}

TEST(TDataFolder, StoreFileIsTheRecordedOneWhenItExistsElseTheDefault)
{
  QTemporaryDir Dir;
  const QString Folder = Dir.path() + "/";
  const QString Other = Dir.filePath("elsewhere/other.db3");
  QDir().mkpath(Dir.filePath("elsewhere"));
  WriteFile(Other, "x");
  struct Case {
    const char *What;
    QByteArray Config; // empty: no Config.ini at all
    QString Store;
  };
  const Case Cases[] = {
      {"no Config.ini", {}, Folder + "CodeData.db3"},
      {"recorded file exists", "[Settings]\r\nDB3File=" + Other.toUtf8() + "\r\n", Other},
      {"recorded file missing", "[Settings]\r\nDB3File=" + Dir.filePath("gone.db3").toUtf8() + "\r\n",
       Folder + "CodeData.db3"},
      {"recorded path is a folder", "[Settings]\r\nDB3File=" + Dir.filePath("elsewhere").toUtf8() + "\r\n",
       Folder + "CodeData.db3"},
      {"no Settings section", "[Other]\r\nDB3File=" + Other.toUtf8() + "\r\n", Folder + "CodeData.db3"},
      {"empty value", "[Settings]\r\nDB3File=\r\n", Folder + "CodeData.db3"},
  };
  for (const Case &C : Cases) {
    // Config.ini is removed before each case so that one case's file cannot leak into the next.
    QFile::remove(Dir.filePath("Config.ini"));
    if (!C.Config.isEmpty()) WriteFile(Dir.filePath("Config.ini"), C.Config);
    EXPECT_EQ(TDataFolder::StoreFile(Folder), C.Store) << C.What;
    // The folder may be given without its trailing slash.
    EXPECT_EQ(TDataFolder::StoreFile(Dir.path()), C.Store) << C.What;
  }
}

TEST(TDataFolder, UnreadableConfigIsAnErrorNamingTheFile)
{
  QTemporaryDir Dir;
  const QString Config = Dir.filePath("Config.ini");
  WriteFile(Config, "[Settings]\r\n");
  // With no permissions the file cannot be opened, unless the test runs with rights that read any
  // file, as checked next.
  QFile::setPermissions(Config, QFileDevice::Permissions());
  if (QFile(Config).open(QIODevice::ReadOnly)) GTEST_SKIP() << "running with rights that read any file";
  try {
    TDataFolder::StoreFile(Dir.path());
    // Reached only when StoreFile returns instead of throwing.
    ADD_FAILURE() << "no error";
  } catch (const EFOpenError &E) {
    EXPECT_EQ(E.FileName(), Config);
  }
}

} // namespace
