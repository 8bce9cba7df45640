/*
 * Tests the result that an index search returns: how hits map to lines, UTF-16 columns and
 * positions in the editor's document, how lines matched only by empty regex matches are listed,
 * how a long line is cut around its hit, how hits past the stored cap are counted, and how a query
 * cancelled in advance stops. Each test fills a small index, runs one query through Search and
 * checks the result's fields.
 */
#include "SearchCorpus.h"

#include "search/TSearchIndex.h"

#include <gtest/gtest.h>

namespace {

// Wraps the text and options in a shared query and runs it over the whole index; by default the
// options are the default-constructed ones.
std::shared_ptr<TSearchResult> Search(const TSearchIndex &Index, const QString &Query,
                                      TSearchOptions Options = {})
{
  return Index.Find(std::make_shared<TSearchQuery>(Query, Options));
}

TEST(TSearchResult, HitsMapToLinesColumnsAndEditorPositions)
{
  TSearchIndex Index;
  // CR LF, lone CR and LF breaks; a character beyond the basic plane counts two units.
  Index.SetCode(1, 1, QStringLiteral("a"), u"x := 1;\r\n😀 Foo foo\rfoo\n");
  const auto R = Search(Index, QStringLiteral("foo"));
  ASSERT_EQ(R->CodeCount(), 1);
  ASSERT_EQ(R->StoredHits(0), 3);
  EXPECT_EQ(R->HitCount, 3u);
  EXPECT_EQ(R->LineCount, 2u); // two hits on one line count that line once
  const TSearchLine First = R->Line(0, 0);
  EXPECT_EQ(First.Line, 1);
  EXPECT_EQ(First.Text, QStringLiteral("😀 Foo foo"));
  // Columns count UTF-16 units: the emoji is two and the blank one, so "Foo" starts at 3.
  EXPECT_EQ(First.Column, 3);
  EXPECT_EQ(First.Length, 3);
  EXPECT_EQ(R->Line(0, 2).Line, 2);
  EXPECT_EQ(R->Line(0, 2).Column, 0);
  // The editor's document: lines joined by one break each.
  const QString Document = QStringLiteral("x := 1;\n😀 Foo foo\nfoo");
  for (int H = 0; H < 3; ++H)
    EXPECT_EQ(Document.mid(R->Position(0, H), R->Length(0, H)).toCaseFolded(), QStringLiteral("foo")) << H;

  std::vector<TSearchGrepLine> Lines;
  R->ForEachLine(0, [&](const TSearchGrepLine &L) { Lines.push_back(L); });
  ASSERT_EQ(Lines.size(), 2u);
  EXPECT_EQ(Lines[0].Line, 1);
  EXPECT_EQ(Lines[0].Spans, (std::vector<std::pair<int, int>>{{3, 3}, {7, 3}}));
  EXPECT_EQ(Lines[1].Text, QStringLiteral("foo"));
}

// Lines an expression matches only by empty matches (blank lines, "x*" on a line without x) are
// lines with one hit of no length: each is listed once, at its place, with a caret for a span.
TEST(TSearchResult, EmptyMatchesGiveTheirLinesOnce)
{
  TSearchIndex Index;
  Index.SetCode(1, 1, QStringLiteral("a"), u"begin\r\n\r\n  x\r\n\r\nend;\r\n");
  TSearchOptions Regex;
  Regex.RegularExpression = true;
  const struct {
    const char *Query;
    std::vector<int> Lines;
    std::vector<std::pair<int, int>> FirstSpans;
  } Cases[] = {
      {"^$", {1, 3}, {{0, 0}}},
      {"^\\s*$", {1, 3}, {{0, 0}}},
      {"x*", {0, 1, 2, 3, 4}, {{0, 0}}},
      {"x*$", {0, 1, 2, 3, 4}, {{5, 0}}},
      {"(?=x)", {2}, {{2, 0}}},
  };
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.Query);
    const auto R = Search(Index, QString::fromLatin1(C.Query), Regex);
    ASSERT_EQ(R->CodeCount(), 1);
    EXPECT_EQ(R->LineCount, C.Lines.size());
    std::vector<int> Lines;
    std::vector<std::pair<int, int>> FirstSpans;
    R->ForEachLine(0, [&](const TSearchGrepLine &L) {
      Lines.push_back(L.Line);
      if (FirstSpans.empty()) FirstSpans = L.Spans;
    });
    EXPECT_EQ(Lines, C.Lines);
    EXPECT_EQ(FirstSpans, C.FirstSpans);
    // In every case the first stored hit has no length, even where a later match on a line is
    // longer.
    EXPECT_EQ(R->Line(0, 0).Length, 0);
  }
}

TEST(TSearchResult, ALongLineIsCutAroundTheHit)
{
  TSearchIndex Index;
  // The hit lies 5000 units in, with 5000 wide characters after it, far beyond the 200-unit limit
  // on both sides.
  const QString Line = QString(5000, u'a') + QStringLiteral("NEEDLE") + QString(5000, u'中');
  Index.SetCode(1, 1, QStringLiteral("long"), Line);
  const auto R = Search(Index, QStringLiteral("needle"));
  // With a limit, the text keeps at most 200 units around the hit, and Column and Length are
  // measured in the cut text.
  const TSearchLine Cut = R->Line(0, 0, 200);
  EXPECT_LE(Cut.Text.size(), 200);
  EXPECT_TRUE(Cut.ClippedStart);
  EXPECT_TRUE(Cut.ClippedEnd);
  EXPECT_EQ(Cut.Text.mid(Cut.Column, Cut.Length), QStringLiteral("NEEDLE"));
  EXPECT_EQ(R->Line(0, 0).Text, Line);
}

TEST(TSearchResult, HitsPastTheCapAreCountedButNotKept)
{
  TSearchIndex Index;
  Index.SetCode(1, 1, QStringLiteral("a"), u"ab ab ab");
  Index.SetCode(1, 2, QStringLiteral("b"), u"ab\nab");
  TSearchOptions Options;
  Options.MaxStoredHits = 4;
  // "ab" occurs three times in "a" and twice in "b". The cap of four keeps all three of "a" and
  // only the first of "b".
  const auto R = Search(Index, QStringLiteral("ab"), Options);
  EXPECT_TRUE(R->Truncated);
  EXPECT_EQ(R->HitCount, 5u);
  // Lines are counted from all hits, stored or not: one line in "a" and two in "b".
  EXPECT_EQ(R->LineCount, 3u);
  EXPECT_EQ(R->Codes[0].StoredHits, 3u);
  EXPECT_EQ(R->Codes[1].StoredHits, 1u);
  EXPECT_EQ(R->Codes[1].HitCount, 2u);
}

TEST(TSearchResult, ACancelledQueryStopsAndSaysSo)
{
  TSearchIndex Index;
  Index.SetCode(1, 1, QStringLiteral("a"), u"needle");
  // The flag is set before Find starts, so the search gives up before any code is added.
  const std::atomic<bool> Cancelled{true};
  const auto R =
      Index.Find(std::make_shared<TSearchQuery>(QStringLiteral("needle"), TSearchOptions()), &Cancelled);
  EXPECT_TRUE(R->Cancelled);
  EXPECT_EQ(R->CodeCount(), 0);
}

} // namespace
