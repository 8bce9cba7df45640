#include "importer/TFolderImport.h"
#include "SourceTree.h"
#include "TStoreFixture.h"
#include "TextSamples.h"
#include "model/GroupNames.h"
#include "model/TStringLines.h"
#include "store/TCodeOriginTable.h"
#include "textcodec/TSourceText.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// What the store holds for one group: name -> (id, stored bytes).
struct TGroupCodes {
  QHash<QString, std::pair<int, QByteArray>> ByName;
  int Count = 0;
};

} // namespace

class FolderImport : public TStoreFixture {
protected:
  void SetUp() override
  {
    TStoreFixture::SetUp();
    ASSERT_TRUE(Tree.Valid());
    OpenStore();
  }

  TImportSummary Import(TFolderImportOptions Options, std::function<void(TFolderImport &)> Setup = {})
  {
    if (Options.Folder.isEmpty()) Options.Folder = Tree.Root();
    TFolderImport Engine(Store, Options);
    Engine.OnCodesAdded = [&](const TImportedBatch &B) { Batches.push_back(B); };
    if (Setup) Setup(Engine);
    return Engine.Run();
  }

  int GroupId(const QString &Name)
  {
    int Id = -1;
    EXPECT_TRUE(Store.TabNameExistsed(Name, Id)) << Name.toStdString();
    return Id;
  }

  TGroupCodes Codes(int Group)
  {
    TGroupCodes G;
    for (const TStoredCode &C :
         Store.ReadCodes(GroupTableName(Group), [](int, const QString &) { return true; })) {
      G.ByName.insert(C.Name, {C.ID, C.Code});
      ++G.Count;
    }
    return G;
  }

  // Every text file of the tree is in the group with every character, its origin says how to
  // write it back, and doing so gives the file's bytes.
  void ExpectEveryTextKept(int Group, const QStringList &Names)
  {
    const TGroupCodes G = Codes(Group);
    for (const TSourceTree::TFile &F : Tree.Files()) {
      const QString Name = TSourceNames::CodeName(QFile::decodeName(F.Path));
      if (!Names.contains(Name)) continue;
      SCOPED_TRACE(F.Path.toStdString());
      ASSERT_TRUE(G.ByName.contains(Name));
      const auto &[Id, Stored] = G.ByName.value(Name);
      const std::optional<TCodeOrigin> O = Store.ReadOrigin(Group, Id);
      ASSERT_TRUE(O);
      EXPECT_EQ(O->Encoding.toLatin1(), F.Encoding);
      EXPECT_EQ(O->Bom, F.Bom);
      EXPECT_EQ(O->SourcePath, Tree.DisplayPath(F.Path));
      EXPECT_EQ(O->SourceSize, F.Bytes.size());
      EXPECT_TRUE(TCodeOriginTable::Verify(*O, Stored));
      // Read back as the editor reads it: the same lines as the file.
      TStringLines Lines;
      ASSERT_TRUE(Store.ReadCode(GroupTableName(Group), Id, Lines));
      EXPECT_EQ(Lines.Lines(), TStringLines::SplitLines(F.Text));
      // And written back by the origin: the file's text, then its bytes.
      const TLineBreakInfo Breaks{*TLineBreaks::FromName(O->LineBreak), O->FinalBreak};
      const QString Back = TLineBreaks::FromStored(TSourceText::StoredText(Stored), Breaks);
      EXPECT_EQ(Back, F.Text);
      QByteArray Bytes = F.Encoding == "UTF-8"      ? Back.toUtf8()
                         : F.Encoding == "UTF-16LE" ? InCodePage(Back, "UTF-16LE")
                                                    : InCodePage(Back, F.Encoding.constData());
      if (F.Bom) Bytes.prepend(F.Encoding == "UTF-8" ? QByteArray("\xEF\xBB\xBF") : QByteArray("\xFF\xFE"));
      EXPECT_EQ(Bytes, F.Bytes);
    }
  }

  QStringList Integrity() { return Query("PRAGMA integrity_check;"); }

  TSourceTree Tree;
  std::vector<TImportedBatch> Batches;
};

TEST_F(FolderImport, MixedCodeBaseGoesInWithEveryCharacterAndEverySkipExplained)
{
  Tree.MakeMixedCodeBase();
  TFolderImportOptions Options;
  Options.GroupName = QStringLiteral("代码库");
  Options.Version = DelphiXE7;
  Options.BatchFiles = 3;
  std::vector<std::pair<int, int>> Progress;
  const TImportSummary S = Import(Options, [&](TFolderImport &E) {
    E.OnProgress = [&](int Done, int Total, const QString &) { Progress.push_back({Done, Total}); };
  });
  const QStringList Imported = {"Main",
                                "Vcl.Forms",
                                "Latin",
                                "Chinese",
                                "Mixed",
                                "Wide",
                                "Unit1",
                                "Name\nWith Break",
                                "名字 'quoted\" & spaced",
                                QFile::decodeName("\xFF\xFE bytes"),
                                "Long"};
  EXPECT_EQ(S.Imported, Imported.size());
  EXPECT_EQ(S.Duplicates, 0);
  EXPECT_EQ(S.GroupsCreated, 1);
  EXPECT_FALSE(S.Cancelled);
  EXPECT_TRUE(S.Failure.isEmpty());
  EXPECT_EQ(S.Total, static_cast<int>(Imported.size()) + 7); // the .txt is not a source file
  ASSERT_FALSE(Progress.empty());
  EXPECT_EQ(Progress.back(), std::make_pair(S.Total, S.Total));

  // Each skip with its reason.
  QHash<QString, TImportSkip> Reasons;
  for (const TImportProblem &P : S.Skipped)
    Reasons.insert(P.Path.mid(Tree.Root().size() + 1), P.Reason);
  const QHash<QString, TImportSkip> Expected = {
      {"Tools/Program.pas", TImportSkip::Binary},      {"Tools/Empty.pas", TImportSkip::Empty},
      {"Tools/MarkOnly.pas", TImportSkip::Empty},      {"Tools/Damaged.pas", TImportSkip::Undecodable},
      {"Tools/Dangling.pas", TImportSkip::Unreadable}, {"Tools/Pipe.pas", TImportSkip::Unreadable},
      {"Tools/Live.pas", TImportSkip::Changed},        {"Tools/Deep/Loop", TImportSkip::LinkLoop},
  };
  EXPECT_EQ(Reasons, Expected);
  const QString Text = S.Text();
  EXPECT_TRUE(Text.contains(
      QStringLiteral("Tools/Damaged.pas: 无法解码 (1 个字节无法按 CP1252 解码, 第一处在第 25 行)")))
      << Text.toStdString();
  EXPECT_TRUE(Text.contains(QStringLiteral("已导入: 11 个文件 (共找到 18 个)")));
  // One name, one line: the line break in a name is shown, not written.
  EXPECT_FALSE(Text.contains(QStringLiteral("Name\nWith")));

  const int Group = GroupId(QStringLiteral("代码库"));
  EXPECT_EQ(Codes(Group).Count, Imported.size());
  ExpectEveryTextKept(Group, Imported);
  EXPECT_EQ(Query(("select distinct DelphiVersion from " + GroupTableName(Group)).toUtf8()),
            QStringList({"13"}));
  // The hook saw every code, batch by batch, the first batch making the group.
  size_t Seen = 0;
  for (const TImportedBatch &B : Batches) {
    EXPECT_EQ(B.GroupId, Group);
    EXPECT_EQ(B.GroupCreated, &B == &Batches.front());
    EXPECT_LE(B.Codes.size(), 3u);
    Seen += B.Codes.size();
  }
  EXPECT_EQ(Seen, Imported.size());
  EXPECT_EQ(Integrity(), QStringList({"ok"}));

  // The same folder again: everything is a duplicate, nothing is added.
  Batches.clear();
  const TImportSummary Again = Import(Options);
  EXPECT_EQ(Again.Imported, 0);
  EXPECT_EQ(Again.Duplicates, Imported.size());
  EXPECT_EQ(Again.GroupsCreated, 0);
  EXPECT_TRUE(Batches.empty());
  EXPECT_EQ(Codes(Group).Count, Imported.size());
}

TEST_F(FolderImport, OneGroupPerFolderUsesExistingGroupsOfTheSameName)
{
  Tree.Raw("Root.pas", "unit Root;");
  Tree.Raw("rtl/System.pas", "unit System;");
  Tree.Raw("rtl/objpas/SysUtils.pas", "unit SysUtils;");
  Tree.Raw("empty/none.txt", "x");
  int Rtl = 0;
  {
    std::vector<TCodeInsert> Old(1);
    Old[0].CodeName = QStringLiteral("Old");
    Old[0].Code = "old";
    ASSERT_TRUE(Store.InsertDataBatch({"_77", "rtl", true}, Old));
    Rtl = 77;
  }
  TFolderImportOptions Options;
  Options.GroupPerFolder = true;
  Options.Folder = Tree.Root() + QStringLiteral("/"); // a trailing separator names no group
  const TImportSummary S = Import(Options);
  EXPECT_EQ(S.Imported, 3);
  EXPECT_EQ(S.GroupsCreated, 2);
  const QString RootName = QFileInfo(Tree.Root()).fileName();
  EXPECT_TRUE(Codes(GroupId(RootName)).ByName.contains("Root"));
  EXPECT_EQ(GroupId(QStringLiteral("rtl")), Rtl);
  EXPECT_EQ(Codes(Rtl).Count, 2);
  EXPECT_TRUE(Codes(GroupId(QStringLiteral("rtl/objpas"))).ByName.contains("SysUtils"));
  int None = 0;
  EXPECT_FALSE(Store.TabNameExistsed(QStringLiteral("empty"), None)); // no group without codes
}

TEST_F(FolderImport, DuplicatesAreSameNameAndSameText)
{
  // Within one import into one group, and against codes the group has: a code saved from the
  // editor (no last line break) and one whose name the store keeps as a number.
  Tree.Raw("a/Same.pas", "unit Same;\n");
  Tree.Raw("b/Same.pas", "unit Same;\r\n");  // the same text with other breaks
  Tree.Raw("c/Same.pas", "unit Other;\r\n"); // same name, other text: kept apart
  Tree.Raw("d/Saved.pas", "line 1\r\nline 2\r\n");
  Tree.Raw("e/007.pas", "seven\r\n");
  Store.InsertData("_5", "Saved", "line 1\r\nline 2", Delphi7, 0, 1);
  Store.InsertData("_5", "7", "seven\r\n", Delphi7, 0, 2);
  Store.InsertTabName("G", 5);
  TFolderImportOptions Options;
  Options.GroupId = 5;
  const TImportSummary S = Import(Options);
  EXPECT_EQ(S.Imported, 2);
  EXPECT_EQ(S.Duplicates, 3);
  EXPECT_EQ(Codes(5).Count, 4);
  EXPECT_EQ(S.GroupsCreated, 0);
}

TEST_F(FolderImport, CancelKeepsWhatWasCommittedAndNothingHalfWritten)
{
  for (int I = 0; I < 20; ++I)
    Tree.Raw(QByteArray("f") + QByteArray::number(I) + ".pas", "unit X;\r\n");
  TFolderImportOptions Options;
  Options.GroupPerFolder = true;
  Options.BatchFiles = 4;
  const TImportSummary S = Import(Options, [](TFolderImport &E) {
    E.OnProgress = [&E](int Done, int, const QString &) {
      if (Done == 6) E.Cancel();
    };
  });
  EXPECT_TRUE(S.Cancelled);
  EXPECT_EQ(S.Imported, 4); // the first batch; the second was being filled
  EXPECT_EQ(S.NotReached, 16);
  EXPECT_EQ(Codes(GroupId(QFileInfo(Tree.Root()).fileName())).Count, 4);
  EXPECT_EQ(Query("select count(*) from CodeOrigin;"), QStringList({"4"}));
  EXPECT_TRUE(S.Text().contains(QStringLiteral("已取消: 还有 16 个文件未导入")));
  EXPECT_EQ(Integrity(), QStringList({"ok"}));

  // Cancelled before the first batch of a new group: no group at all.
  TSourceTree Other;
  Other.Raw("a.pas", "a");
  Options.Folder = Other.Root();
  const TImportSummary None = Import(
      Options, [](TFolderImport &E) { E.OnProgress = [&E](int, int, const QString &) { E.Cancel(); }; });
  EXPECT_EQ(None.Imported, 0);
  int Id = 0;
  EXPECT_FALSE(Store.TabNameExistsed(QFileInfo(Other.Root()).fileName(), Id));
}

TEST_F(FolderImport, AStoreFailureEndsTheImportWithWholeBatchesOnly)
{
  for (int I = 0; I < 10; ++I)
    Tree.Raw(QByteArray("f") + QByteArray::number(I) + ".pas", "unit X;\r\n");
  Store.WriteOrigin(TCodeOrigin{});
  Execute("CREATE TRIGGER Refuse BEFORE INSERT ON CodeOrigin WHEN NEW.SourcePath LIKE '%f6.pas' "
          "BEGIN SELECT RAISE(ABORT, 'disk on fire at 100%1'); END;");
  TFolderImportOptions Options;
  Options.GroupName = QStringLiteral("G");
  Options.BatchFiles = 4;
  const TImportSummary S = Import(Options);
  EXPECT_TRUE(S.Failure.contains(QStringLiteral("disk on fire at 100%1")));
  // The engine's words quoted as they are, "%1" and all.
  EXPECT_TRUE(S.CountLines().last().startsWith(QStringLiteral("导入失败: ") + S.Failure + QStringLiteral(" (还有 6 个")))
      << S.CountLines().last().toStdString();
  EXPECT_FALSE(S.Cancelled);
  EXPECT_EQ(S.Imported, 4); // f0..f3 (names sort f0, f1, ...); the batch holding f6 is rolled back
  EXPECT_EQ(S.NotReached, 6);
  EXPECT_EQ(Codes(GroupId(QStringLiteral("G"))).Count, 4);
  EXPECT_EQ(Integrity(), QStringList({"ok"}));
}

TEST_F(FolderImport, AGroupDeletedDuringTheImportIsNotMadeAgain)
{
  for (int I = 0; I < 10; ++I)
    Tree.Raw(QByteArray("f") + QByteArray::number(I) + ".pas", "unit X;\r\n");
  TFolderImportOptions Options;
  Options.GroupName = QStringLiteral("Doomed");
  Options.BatchFiles = 4;
  const TImportSummary S = Import(Options, [this](TFolderImport &E) {
    E.OnCodesAdded = [this](const TImportedBatch &B) {
      Store.DeleteTable(GroupTableName(B.GroupId));
      Store.DeleteTabName(B.GroupId);
    };
  });
  EXPECT_EQ(S.Imported, 4);
  EXPECT_EQ(std::count_if(S.Skipped.begin(), S.Skipped.end(),
                          [](const TImportProblem &P) { return P.Reason == TImportSkip::GroupGone; }),
            6);
  int Id = 0;
  EXPECT_FALSE(Store.TabNameExistsed(QStringLiteral("Doomed"), Id));
  EXPECT_EQ(Query("select count(*) from sqlite_master where name like '\\_%' escape '\\';"),
            QStringList({"0"}));
}

// Bad input gives one line each in the summary and the files around it go in: a file over the size
// limit (one at the limit is taken), a file and a folder without read permission, a NUL byte far
// into a file, a link to a folder imported already, and a link loop.
TEST_F(FolderImport, BadInputGivesALineEachAndTheImportGoesOn)
{
  Tree.Raw("a/Ok.pas", "unit Ok;\r\n");
  Tree.Raw("a/AtLimit.pas", QByteArray(30000, 'x'));
  Tree.Raw("a/Big.pas", QByteArray(30001, 'x'));
  Tree.Raw("a/Locked.pas", "unit Locked;\r\n");
  Tree.Raw("b/LateNul.pas", QByteArray(20000, 'a') + QByteArray("\r\nx\0y\r\n", 7));
  Tree.Raw("closed/Hidden.pas", "unit Hidden;\r\n");
  Tree.Link("c", "a");
  Tree.Link("b/up", "..");
  const QByteArray Root = Tree.NativeRoot();
  ASSERT_EQ(::chmod((Root + "/a/Locked.pas").constData(), 0), 0);
  ASSERT_EQ(::chmod((Root + "/closed").constData(), 0), 0);
  // The superuser reads everything: the import runs as another user then, on a thread of its own
  // whose file-system user id (which the reader thread it starts inherits) drops the superuser's
  // file permissions. That user writes the store, so its folder is opened to everyone.
  const bool AsOther = ::geteuid() == 0;
  if (AsOther) {
    ASSERT_EQ(::chmod(QFile::encodeName(FDir.path()).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(StorePath()).constData(), 0666), 0);
  }
  TFolderImportOptions Options;
  Options.GroupName = QStringLiteral("G");
  Options.SizeLimit = 30000;
  TImportSummary S;
  bool Ran = false;
  std::thread([&] {
    if (AsOther) {
      ::setfsuid(65534);
      if (::setfsuid(65534) != 65534) return; // the system does not let the user id change
    }
    S = Import(Options);
    Ran = true;
  }).join();
  ::chmod((Root + "/a/Locked.pas").constData(), 0644);
  ::chmod((Root + "/closed").constData(), 0755);
  if (!Ran)
    GTEST_SKIP() << "run as the superuser without the right to read files as another user: "
                    "permissions would not bite";
  EXPECT_EQ(S.Folder, QDir::cleanPath(Tree.Root()));

  EXPECT_EQ(Codes(GroupId(QStringLiteral("G"))).ByName.keys().size(), 2);
  EXPECT_TRUE(Codes(GroupId(QStringLiteral("G"))).ByName.contains(QStringLiteral("AtLimit")));
  EXPECT_EQ(S.Imported, 2);
  EXPECT_EQ(S.Total, 5);
  struct TLine {
    const char *Path;
    TImportSkip Reason;
    QString Line; // the summary's line after the path
  };
  const TLine Expected[] = {
      {"a/Big.pas", TImportSkip::TooLarge, QStringLiteral("文件过大 (29.3 kB, 上限 29.3 kB)")},
      {"a/Locked.pas", TImportSkip::Unreadable, QStringLiteral("无法读取 (Permission denied)")},
      {"b/LateNul.pas", TImportSkip::Binary, QStringLiteral("二进制文件 (第 2 行有 NUL 字节)")},
      {"b/up", TImportSkip::LinkLoop, QStringLiteral("链接指向上级文件夹, 已跳过")},
      {"c", TImportSkip::FolderRepeated, QStringLiteral("文件夹已通过另一路径导入, 已跳过")},
      {"closed", TImportSkip::FolderUnreadable, QStringLiteral("无法读取文件夹 (Permission denied)")},
  };
  QStringList Seen;
  for (const TImportProblem &P : S.Skipped)
    Seen.append(P.Path.mid(Tree.Root().size() + 1));
  Seen.sort();
  QStringList Want;
  for (const TLine &L : Expected)
    Want.append(QString::fromUtf8(L.Path));
  Want.sort();
  EXPECT_EQ(Seen, Want);
  const QString Text = S.Text();
  for (const TLine &L : Expected) {
    SCOPED_TRACE(L.Path);
    const auto It = std::find_if(S.Skipped.begin(), S.Skipped.end(),
                                 [&](const TImportProblem &P) { return P.Path == Tree.DisplayPath(L.Path); });
    ASSERT_NE(It, S.Skipped.end());
    EXPECT_EQ(It->Reason, L.Reason);
    EXPECT_TRUE(Text.contains(Tree.DisplayPath(L.Path) + QStringLiteral(": ") + L.Line + u'\n'))
        << Text.toStdString();
  }
  EXPECT_EQ(Integrity(), QStringList({"ok"}));
}
