/*
 * Tests how a fuzzy name matcher ranks names. The query's letters must appear in order with case
 * ignored, and word starts and closeness decide the ranking. Recent use breaks ties, and a matcher
 * reused across a growing query must give what a fresh one gives.
 */
#include "SearchCorpus.h"

#include "search/TFuzzyNameMatcher.h"

#include <gtest/gtest.h>

namespace {

// Candidate ids are list positions, so the pairs given to SetRecent and the index given to
// MatchedPositions name candidates by their place in Names.
TFuzzyNameMatcher Matcher(const QStringList &Names)
{
  std::vector<TFuzzyCandidate> Candidates;
  int Id = 0;
  for (const QString &N : Names)
    Candidates.push_back({1, Id++, N, QStringLiteral("G")});
  TFuzzyNameMatcher M;
  M.SetCandidates(std::move(Candidates));
  return M;
}

// Maps each match's Candidate index back to its name, best first, at most Max names.
QStringList Ranked(const TFuzzyNameMatcher &M, const QString &Query, int Max = 10)
{
  QStringList Out;
  for (const TFuzzyMatch &Match : M.Match(Query, Max))
    Out.append(M.Candidates()[Match.Candidate].Name);
  return Out;
}

TEST(TFuzzyNameMatcher, LettersInOrderRankedByWordStartsAndCloseness)
{
  const TFuzzyNameMatcher M = Matcher({"xfoobarx", "FooBar", "foo_bar", "Fob", "barfoo", "SysUtils",
                                       "StrUtils", "SystemUtilities", "sysutilsx"});
  struct TCase {
    const char *Query;
    QStringList Expected; // the first names, best first
  };
  const TCase Cases[] = {
      {"fb", {"FooBar", "foo_bar", "Fob", "xfoobarx"}},                 // word starts, then closeness
      {"FOOBAR", {"FooBar", "foo_bar", "xfoobarx"}},                    // case ignored; together beats apart
      {"su", {"SysUtils", "StrUtils", "SystemUtilities", "sysutilsx"}}, // word starts beat short gaps
      {"sysutils", {"SysUtils", "sysutilsx", "SystemUtilities"}},       // the whole name wins
      {"bf", {"barfoo"}},                                               // order matters
      {"zz", {}},
  };
  for (const TCase &C : Cases) {
    const QStringList Got = Ranked(M, QString::fromUtf8(C.Query));
    // Only the leading names are compared, so further matches may follow, except when no match is
    // expected.
    EXPECT_EQ(Got.mid(0, C.Expected.size()), C.Expected) << C.Query << ": " << Got.join(", ").toStdString();
    if (C.Expected.isEmpty()) {
      EXPECT_TRUE(Got.isEmpty());
    }
  }
  // Index 1 is "FooBar": f is matched at 0 and b at the word start 3.
  EXPECT_EQ(M.MatchedPositions(QStringLiteral("fb"), 1), (std::vector<int>{0, 3}));
}

TEST(TFuzzyNameMatcher, RecentUseBreaksClosenessTiesAndLeadsAnEmptyQuery)
{
  TFuzzyNameMatcher M = Matcher({"UnitA", "UnitB", "UnitC", "Other"});
  EXPECT_EQ(Ranked(M, "unit", 1), QStringList{"UnitA"});
  M.SetRecent({{1, 2}, {1, 1}}); // UnitC, then UnitB
  EXPECT_EQ(Ranked(M, "unit", 3), (QStringList{"UnitC", "UnitB", "UnitA"}));
  // With an empty query every name is listed: recent ones first, in the order given, then the rest
  // in list order.
  EXPECT_EQ(Ranked(M, "", 4), (QStringList{"UnitC", "UnitB", "UnitA", "Other"}));
}

TEST(TFuzzyNameMatcher, TypingOnGivesWhatAFreshMatchGives)
{
  QStringList Names;
  for (const TCorpusCode &C : Corpus())
    Names.append(C.Name);
  const TFuzzyNameMatcher Typed = Matcher(Names);
  const QString Query = QStringLiteral("tstunit");
  for (int Length = 1; Length <= Query.size(); ++Length) {
    const QString Part = Query.left(Length);
    // One matcher serves every prefix, and each result must equal that of a matcher built fresh
    // for the prefix.
    const QStringList Narrowed = Ranked(Typed, Part, 30);
    EXPECT_EQ(Narrowed, Ranked(Matcher(Names), Part, 30)) << Part.toStdString();
  }
  // Chinese names match by their characters.
  const TFuzzyNameMatcher Chinese = Matcher({"查找代码", "代码", "全局搜索"});
  // The exact name ranks before the longer name that ends in it.
  EXPECT_EQ(Ranked(Chinese, QStringLiteral("代码")), (QStringList{"代码", "查找代码"}));
}

} // namespace
