#include "SearchCorpus.h"

#include "search/TSearchIndex.h"
#include "search/TTextArena.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// "group/code name:hits" for every code with hits, in order.
QStringList Found(const TSearchIndex &Index, const QString &Query, TSearchOptions Options = {})
{
  const auto Result = Index.Find(std::make_shared<TSearchQuery>(Query, Options));
  QStringList Out;
  for (int C = 0; C < Result->CodeCount(); ++C)
    Out.append(QStringLiteral("%1/%2:%3")
                   .arg(Result->GroupName(C), Result->Entry(C).Name)
                   .arg(Result->Codes[C].HitCount));
  return Out;
}

TEST(TSearchIndex, CommandsChangeWhatTheNextQueryFinds)
{
  TSearchIndex Index;
  Index.SetGroups({{1, QStringLiteral("DefaultGroup")}, {2, QStringLiteral("Tools")}});
  Index.SetCode(1, 10, QStringLiteral("One"), u"needle");
  Index.SetCode(2, 20, QStringLiteral("Two"), u"needle\r\nneedle");
  Index.SetCode(1, 11, QStringLiteral("Three"), u"hay");
  EXPECT_EQ(Found(Index, "needle"), (QStringList{"DefaultGroup/One:1", "Tools/Two:2"}));

  Index.SetCodeText(1, 11, u"needle in hay");      // save
  Index.SetCodeName(1, 10, QStringLiteral("Uno")); // rename
  EXPECT_EQ(Found(Index, "needle"),
            (QStringList{"DefaultGroup/Uno:1", "DefaultGroup/Three:1", "Tools/Two:2"}));

  Index.RemoveCode(1, 10); // delete
  EXPECT_EQ(Found(Index, "needle"), (QStringList{"DefaultGroup/Three:1", "Tools/Two:2"}));
  Index.RemoveGroup(2); // group delete
  EXPECT_EQ(Found(Index, "needle"), QStringList{"DefaultGroup/Three:1"});
  EXPECT_EQ(Index.CodeCount(), 1);

  // A new group comes last; codes added to a group the index does not know yet make it.
  Index.AddGroup(3, QStringLiteral("New"));
  Index.SetCode(4, 40, QStringLiteral("Orphan"), u"needle");
  Index.SetCode(3, 30, QStringLiteral("Added"), u"needle");
  EXPECT_EQ(Found(Index, "needle"), (QStringList{"DefaultGroup/Three:1", "New/Added:1", "/Orphan:1"}));

  // Changes to codes the index does not have are ignored.
  Index.SetCodeText(9, 9, u"needle");
  Index.SetCodeName(1, 99, QStringLiteral("x"));
  Index.RemoveCode(9, 9);
  EXPECT_EQ(Index.CodeCount(), 3);

  Index.Clear(); // another store
  EXPECT_TRUE(Found(Index, "needle").isEmpty());
  EXPECT_TRUE(Index.Groups().empty());
}

TEST(TSearchIndex, ASnapshotKeepsSeeingWhatWasThereWhenItWasTaken)
{
  TSearchIndex Index;
  Index.SetCode(1, 1, QStringLiteral("a"), u"old text");
  const auto Before = Index.Snapshot();
  Index.SetCodeText(1, 1, u"new text");
  Index.RemoveGroup(1);
  const auto Query = std::make_shared<TSearchQuery>(QStringLiteral("old"), TSearchOptions());
  EXPECT_EQ(TSearchIndex::Find(Before, Query)->HitCount, 1u);
  EXPECT_EQ(Index.Find(Query)->HitCount, 0u);
  EXPECT_EQ(Index.Snapshot(), Index.Snapshot()); // made again only after a change
}

// Many saves of many codes: dead bytes are reclaimed by moving texts, and every text stays whole.
TEST(TSearchIndex, TextsStayWholeWhileTheArenaIsCompacted)
{
  TSearchIndex Index;
  std::mt19937 Random(7);
  std::vector<QString> Texts(300);
  for (int Round = 0; Round < 6000; ++Round) {
    const int Code = static_cast<int>(Random() % Texts.size());
    const int Size = static_cast<int>(Random() % 40000);
    QString Text = QStringLiteral("#%1#").arg(Round);
    Text += QString(Size, QChar(u'a' + Round % 26));
    Texts[static_cast<size_t>(Code)] = Text;
    Index.SetCode(Code % 3, Code, QString::number(Code), Text);
  }
  const auto Snap = Index.Snapshot();
  int Checked = 0;
  for (const TSearchEntry &E : Snap->Entries) {
    ASSERT_EQ(QString::fromUtf8(E.Data, E.Size), Texts[static_cast<size_t>(E.CodeId)]) << E.CodeId;
    ++Checked;
  }
  EXPECT_EQ(Checked, static_cast<int>(std::count_if(Texts.begin(), Texts.end(),
                                                    [](const QString &T) { return !T.isEmpty(); })));
  const TSearchMemory Memory = Index.Memory();
  // Dead bytes stay under a quarter of every full segment (plus the segment being filled).
  EXPECT_LE(Memory.ArenaUsed, Memory.TextBytes + Memory.TextBytes / 3 + TTextArena::SegmentSize);
}

TEST(TSearchIndex, LoadedRowsAreRefusedAfterACommandChangedTheirGroup)
{
  TSearchIndex Index;
  Index.SetGroups({{1, QStringLiteral("G")}});
  const quint64 Epoch = Index.Epoch();
  const quint64 Version = Index.GroupVersion(1);
  std::vector<TSearchIndexRow> Rows;
  Rows.push_back(TSearchIndex::MakeRow(5, "Five", "stored five\r\n", 13));
  Rows.push_back(TSearchIndex::MakeRow(6, "Six", "stored six", 10));
  ASSERT_TRUE(Index.MergeRows(1, Epoch, Version, Rows));
  EXPECT_EQ(Found(Index, "stored"), (QStringList{"G/Five:1", "G/Six:1"}));

  Index.SetCodeText(1, 5, u"saved five"); // a command, while the load goes on
  std::vector<TSearchIndexRow> Late{TSearchIndex::MakeRow(5, "Five", "stale", 5)};
  EXPECT_FALSE(Index.MergeRows(1, Epoch, Version, Late));
  EXPECT_FALSE(Index.FinishGroup(1, Epoch, Version, {6}));
  EXPECT_EQ(Found(Index, "saved"), QStringList{"G/Five:1"});

  // A fresh read finishes: the group becomes exactly the rows read, in their order.
  const quint64 Now = Index.GroupVersion(1);
  std::vector<TSearchIndexRow> Again{TSearchIndex::MakeRow(6, "Six", "stored six", 10),
                                     TSearchIndex::MakeRow(7, "Seven", "stored seven", 12)};
  ASSERT_TRUE(Index.MergeRows(1, Epoch, Now, Again));
  ASSERT_TRUE(Index.FinishGroup(1, Epoch, Now, {7, 6}));
  EXPECT_EQ(Found(Index, "stored"), (QStringList{"G/Seven:1", "G/Six:1"}));
  EXPECT_EQ(Index.CodeCount(), 2);

  // Rows of the store before a switch are refused by the new one.
  Index.Clear();
  Index.SetGroups({{1, QStringLiteral("G")}});
  EXPECT_FALSE(Index.MergeRows(1, Epoch, Index.GroupVersion(1), Again));
}

TEST(TSearchIndex, MemoryIsTheTextsAndALittleMore)
{
  TSearchIndex Index;
  qint64 Bytes = 0;
  int Id = 0;
  for (const TCorpusCode &C : Corpus()) {
    Index.SetCode(1, Id++, C.Name, C.Text);
    Bytes += C.Text.toUtf8().size();
  }
  const TSearchMemory M = Index.Memory();
  EXPECT_LE(M.TextBytes, Bytes); // line breaks are one byte each
  EXPECT_GT(M.TextBytes, Bytes * 9 / 10);
  EXPECT_EQ(M.ArenaUsed, M.TextBytes);
  EXPECT_LT(M.Records, M.TextBytes / 20);
}

} // namespace
