/*
 * Checks that TqvPath::Current is the running program's folder ending in "/". It also checks that
 * ExtractFilePath keeps a name up to and including its last "/", with HeadPath put in front, and
 * that it gives "" when there is no "/" and no HeadPath.
 */
#include "settings/TqvPath.h"

#include "QtPrinters.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(TqvPath, CurrentIsTheProgramFolderWithATrailingSlash)
{
  const QString Current = TqvPath::Current();
  EXPECT_TRUE(Current.endsWith(u'/')) << qPrintable(Current);
  EXPECT_EQ(Current, QCoreApplication::applicationDirPath() + "/");
  // The program's own file must exist under Current, so Current names a real folder and not just a
  // string ending in "/".
  EXPECT_TRUE(QFileInfo::exists(Current + QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
}

TEST(TqvPath, ExtractFilePath)
{
  struct Case {
    const char *Filename, *HeadPath, *Result;
  };
  const Case Cases[] = {
      {"/opt/tools/app", "", "/opt/tools/"},
      {"/opt/tools/", "", "/opt/tools/"},
      {"app", "", ""},
      {"", "", ""},
      {"/app", "", "/"},
      {"a/b/c.ini", "/root/", "/root/a/b/"},
      {"name", "head/", "head/"},
  };
  for (const Case &C : Cases)
    EXPECT_EQ(TqvPath::ExtractFilePath(C.Filename, C.HeadPath), QString(C.Result)) << C.Filename;
}

} // namespace
