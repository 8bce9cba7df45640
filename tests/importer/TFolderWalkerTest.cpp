/*
 * Tests the folder walker by building small trees with TSourceTree, walking them with the default
 * source extensions and checking what lands in Files and Problems. The cases cover the order of
 * found files, links that loop back or reach a folder a second time, a root that is a file or does
 * not exist, a folder without read permission, and a 300-level tree walked on a 64 KiB stack.
 */
#include "importer/TFolderWalker.h"
#include "SourceTree.h"
#include "importer/TSourceNames.h"

#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Cuts the root and the one separator after it from each DisplayPath, so root "/t" and
// "/t/sub/c.inc" give "sub/c.inc"; this relies on every DisplayPath starting with Root.
QStringList Relative(const TFolderWalker &W, const QString &Root)
{
  QStringList Out;
  for (const TFoundFile &F : W.Files)
    Out.append(F.DisplayPath.mid(Root.size() + 1));
  return Out;
}

} // namespace

TEST(TFolderWalker, FindsSourceFilesInOrderFollowingLinksWithoutLooping)
{
  TSourceTree Tree;
  Tree.Raw("b.pas", "x");
  Tree.Raw("A.PAS", "x");
  Tree.Raw("note.txt", "x");
  Tree.Raw("sub/c.inc", "x");
  Tree.Raw("sub/deeper/d.pp", "x");
  Tree.Raw("other/e.dpr", "x");
  Tree.Link("sub/deeper/up", "..");         // a loop
  Tree.Link("zlink", "other");              // the same folder again
  Tree.Link("sub/f.pas", "../other/e.dpr"); // a link to a file is a file
  TFolderWalker W;
  W.Walk(Tree.Root(), TSourceNames::DefaultExtensions());
  // A folder's files come before its subfolders, and "other" is walked before "zlink", so zlink is
  // the repeat; note.txt has no listed extension, and sub/f.pas counts because the link ends at a
  // file.
  EXPECT_EQ(Relative(W, Tree.Root()),
            QStringList({"A.PAS", "b.pas", "other/e.dpr", "sub/c.inc", "sub/f.pas", "sub/deeper/d.pp"}));
  EXPECT_EQ(W.Files[3].RelativeFolder, "sub");
  EXPECT_EQ(W.Files[5].RelativeFolder, "sub/deeper");
  EXPECT_EQ(W.Files[0].RelativeFolder, "");
  // Exactly two problems: "up" points back at its own ancestor "sub", and "zlink" reaches "other"
  // again; neither adds files.
  ASSERT_EQ(W.Problems.size(), 2u);
  EXPECT_EQ(W.Problems[0].Kind, TWalkProblem::LinkLoop);
  EXPECT_TRUE(W.Problems[0].DisplayPath.endsWith(QStringLiteral("sub/deeper/up")));
  EXPECT_EQ(W.Problems[1].Kind, TWalkProblem::FolderRepeated);
  EXPECT_TRUE(W.Problems[1].DisplayPath.endsWith(QStringLiteral("zlink")));

  // A root that is a file gives NotAFolder, while a path that does not exist is reported as
  // FolderUnreadable, not as a kind of its own.
  TFolderWalker NotAFolder;
  NotAFolder.Walk(Tree.Root() + QStringLiteral("/b.pas"), TSourceNames::DefaultExtensions());
  ASSERT_EQ(NotAFolder.Problems.size(), 1u);
  EXPECT_EQ(NotAFolder.Problems[0].Kind, TWalkProblem::NotAFolder);
  TFolderWalker Missing;
  Missing.Walk(Tree.Root() + QStringLiteral("/none"), TSourceNames::DefaultExtensions());
  ASSERT_EQ(Missing.Problems.size(), 1u);
  EXPECT_EQ(Missing.Problems[0].Kind, TWalkProblem::FolderUnreadable);
}

TEST(TFolderWalker, AFolderWithoutPermissionIsReportedAndTheWalkGoesOn)
{
  TSourceTree Tree;
  Tree.Raw("a.pas", "x");
  Tree.Raw("closed/b.pas", "x");
  Tree.Raw("open/c.pas", "x");
  // Mode 0 takes every permission from "closed", so opening it fails for any user but the
  // superuser.
  ASSERT_EQ(::chmod((Tree.NativeRoot() + "/closed").constData(), 0), 0);
  TFolderWalker W;
  // The superuser reads every folder: the walk runs as another user then (the file-system user
  // id of a thread of its own, which also drops the superuser's file permissions).
  std::thread([&] {
    // setfsuid changes only the calling thread, so the main thread keeps its identity and can
    // restore the mode afterwards.
    if (::geteuid() == 0) ::setfsuid(65534);
    W.Walk(Tree.Root(), TSourceNames::DefaultExtensions());
  }).join();
  ::chmod((Tree.NativeRoot() + "/closed").constData(), 0755);
  // closed/b.pas is missing while open/c.pas, which comes after it, is found, so the walk went on
  // past the failure.
  EXPECT_EQ(Relative(W, Tree.Root()), QStringList({"a.pas", "open/c.pas"}));
  ASSERT_EQ(W.Problems.size(), 1u);
  EXPECT_EQ(W.Problems[0].Kind, TWalkProblem::FolderUnreadable);
  EXPECT_FALSE(W.Problems[0].Detail.isEmpty());
}

TEST(TFolderWalker, DeepTreesDoNotNeedADeepStack)
{
  TSourceTree Tree;
  QByteArray Path;
  // 300 nested folders named "d", each holding the next.
  for (int I = 0; I < 300; ++I)
    Path += "d/";
  Tree.Raw(Path + "x.pas", "x");
  TFolderWalker W;
  // A thread with a small stack, like a fiber's.
  pthread_attr_t Attr;
  pthread_attr_init(&Attr);
  // A walk that took one stack frame per folder level could overflow 64 KiB at this depth.
  pthread_attr_setstacksize(&Attr, 64 * 1024);
  struct TArgs {
    TFolderWalker *W;
    QString Root;
  } Args{&W, Tree.Root()};
  pthread_t Thread;
  ASSERT_EQ(pthread_create(
                &Thread, &Attr,
                [](void *P) -> void * {
                  auto *A = static_cast<TArgs *>(P);
                  A->W->Walk(A->Root, TSourceNames::DefaultExtensions());
                  return nullptr;
                },
                &Args),
            0);
  pthread_join(Thread, nullptr);
  pthread_attr_destroy(&Attr);
  ASSERT_EQ(W.Files.size(), 1u);
  // 300 folder names joined by '/' hold 299 separators.
  EXPECT_EQ(W.Files[0].RelativeFolder.count(u'/'), 299);
}
