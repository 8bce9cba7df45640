#include "importer/TFileReader.h"
#include "SourceTree.h"

#include <gtest/gtest.h>

TEST(TFileReader, ReadsWholeFilesAndSaysWhyNot)
{
  TSourceTree Tree;
  ASSERT_TRUE(Tree.Valid());
  Tree.Raw("a.pas", "unit A;");
  Tree.Raw("big.pas", QByteArray(2000, 'x'));
  Tree.Raw("empty.pas", QByteArray());
  Tree.Pipe("pipe.pas");
  Tree.Folder("folder.pas");
  Tree.Link("dangling.pas", "/nonexistent/x");
  const QByteArray Root = Tree.NativeRoot() + '/';

  TFileRead R = TFileReader::Read(Root + "a.pas", 100);
  EXPECT_EQ(R.Status, TReadStatus::Ok);
  EXPECT_EQ(R.Bytes, QByteArray("unit A;"));
  R = TFileReader::Read(Root + "empty.pas", 100);
  EXPECT_EQ(R.Status, TReadStatus::Ok);
  EXPECT_TRUE(R.Bytes.isEmpty());
  // Exactly the limit is fine, one byte more is too large.
  EXPECT_EQ(TFileReader::Read(Root + "big.pas", 2000).Status, TReadStatus::Ok);
  R = TFileReader::Read(Root + "big.pas", 1999);
  EXPECT_EQ(R.Status, TReadStatus::TooLarge);
  EXPECT_EQ(R.Size, 2000);
  // Neither a pipe (which must not block) nor a folder nor a dangling link is a file to read.
  for (const char *Name : {"pipe.pas", "folder.pas", "dangling.pas"}) {
    R = TFileReader::Read(Root + Name, 100);
    EXPECT_EQ(R.Status, TReadStatus::Unreadable) << Name;
    EXPECT_FALSE(R.Error.isEmpty()) << Name;
  }
  // A file whose size and content disagree while it is read (the kernel makes this one up anew
  // on every read) is reported as changing.
  EXPECT_EQ(TFileReader::Read("/proc/self/status", 1 << 20).Status, TReadStatus::Changed);
}
