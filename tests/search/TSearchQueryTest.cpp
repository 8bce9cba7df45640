#include "SearchCorpus.h"

#include "search/TSearchIndex.h"
#include "search/TSearchQuery.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Every corpus code in one group of an index, in corpus order.
const TSearchIndex &CorpusIndex()
{
  static const auto Index = [] {
    auto I = std::make_unique<TSearchIndex>();
    I->AddGroup(1, QStringLiteral("Corpus"));
    int Id = 0;
    for (const TCorpusCode &C : Corpus())
      I->SetCode(1, Id++, C.Name, C.Text);
    return I;
  }();
  return *Index;
}

std::vector<TRefHit> IndexScan(const QString &Query, const TSearchOptions &Options,
                               quint64 *HitCount = nullptr)
{
  const auto Result = CorpusIndex().Find(std::make_shared<TSearchQuery>(Query, Options));
  std::vector<TRefHit> Hits;
  for (int C = 0; C < Result->CodeCount(); ++C)
    for (int H = 0; H < Result->StoredHits(C); ++H) {
      const TSearchLine Line = Result->Line(C, H);
      Hits.push_back({Result->Entry(C).CodeId, Line.Line, Line.Column, Line.Length});
    }
  if (HitCount) *HitCount = Result->HitCount;
  return Hits;
}

struct TCase {
  const char *Query;
  bool MatchCase;
  bool WholeWord;
  bool Regex;
  int AtLeast; // the scan finds at least this many hits (so the case tests something)
};

TSearchOptions OptionsOf(const TCase &C)
{
  TSearchOptions O;
  O.MatchCase = C.MatchCase;
  O.WholeWord = C.WholeWord;
  O.RegularExpression = C.Regex;
  return O;
}

// The done-when table: every query finds exactly the hits of the straightforward scan over the
// decoded texts of a real corpus (legacy code page files and Chinese among them).
TEST(TSearchQuery, FindsExactlyWhatAPlainScanOfTheCorpusFinds)
{
  ASSERT_TRUE(QFileInfo(FpcSources()).isDir()) << "the Free Pascal sources are missing: run tools/deps";
  ASSERT_GT(Corpus().size(), 100u);
  ASSERT_TRUE(std::any_of(Corpus().begin(), Corpus().end(), [](const TCorpusCode &C) { return C.Legacy; }));
  const TCase Cases[] = {
      // plain text, case ignored and matched, whole words
      {"begin", false, false, false, 1000},
      {"Begin", true, false, false, 1},
      {"BEGIN", false, true, false, 1000},
      {"i", true, true, false, 1000},
      {"end.", false, false, false, 50},
      {"  ", true, false, false, 1000},
      {"procedure T", true, false, false, 100},
      {"Result :=", false, false, false, 100},
      {"x", false, true, false, 10},
      {"e", true, false, false, 10000},
      // a hit at the start and at the end of lines and texts
      {"unit", true, true, false, 50},
      {";", true, false, false, 10000},
      {"end", false, true, false, 1000},
      // Chinese, Japanese, Greek, Arabic
      {"代码", false, false, false, 2},
      {"查找代码", true, true, false, 2},
      {"这是一个测试", false, false, false, 1},
      {"これは値です", false, false, false, 1},
      {"γειά", false, false, false, 1},
      {"خدمة", false, false, false, 1},
      // legacy code page text: letters beyond ASCII, either case, whole words
      {"õ", false, false, false, 3},
      {"ÔCDEFÕ", false, true, false, 1},
      {"dataõs", false, false, false, 1},
      {"K„stchen", false, false, false, 1},
      {"ñññññ", false, false, false, 5},
      {"äö", false, false, false, 1},
      // characters whose case fold differs in byte length or is ASCII
      {"straße", false, false, false, 2},
      {"STRING", false, false, false, 100},
      {"k", false, true, false, 10},
      {"𝔘NICODE", false, false, false, 1},
      {"𝔘nicode end", true, true, false, 1},
      // regular expressions
      {"\\bfunction\\s+\\w+", false, false, true, 100},
      {"^\\s*end;$", true, false, true, 500},
      {"[A-Z][a-z]+[A-Z]\\w*", true, false, true, 1000},
      {"in|on", false, true, true, 100},
      {"end;\\s+begin", false, false, true, 0},
      {"x*", false, false, true, 100},
      {"\\s+$", false, false, true, 10},
      // empty matches: every line, empty lines, blank lines (a hit of no length, as grep finds them)
      {"^", false, false, true, 10000},
      {"^$", false, false, true, 1000},
      {"^\\s*$", false, false, true, 1000},
      {"(?=begin)", false, false, true, 1000},
      {"(?<=:)=", false, false, true, 1000},
      {"代.", false, false, true, 2},
  };
  for (const TCase &C : Cases) {
    const QString Query = QString::fromUtf8(C.Query);
    const TSearchOptions Options = OptionsOf(C);
    const std::vector<TRefHit> Expected = ReferenceScan(Corpus(), Query, Options);
    quint64 Count = 0;
    const std::vector<TRefHit> Found = IndexScan(Query, Options, &Count);
    SCOPED_TRACE(std::string("query \"") + C.Query + "\"" + (C.MatchCase ? " case" : "") +
                 (C.WholeWord ? " word" : "") + (C.Regex ? " regex" : ""));
    EXPECT_GE(static_cast<int>(Expected.size()), C.AtLeast);
    EXPECT_EQ(Count, Expected.size());
    ASSERT_EQ(Found.size(), Expected.size());
    for (size_t I = 0; I < Found.size(); ++I)
      ASSERT_EQ(Found[I], Expected[I]) << "hit " << I;
  }
}

TEST(TSearchQuery, QueriesThatFindNothingOrDoNotCompile)
{
  TSearchOptions Regex;
  Regex.RegularExpression = true;
  const TSearchQuery Broken(QStringLiteral("(unclosed"), Regex);
  EXPECT_FALSE(Broken.IsValid());
  EXPECT_FALSE(Broken.ErrorText().isEmpty());
  // Valid only once wrapped for whole words: still refused.
  Regex.WholeWord = true;
  EXPECT_FALSE(TSearchQuery(QStringLiteral("a)(b"), Regex).IsValid());

  for (const QString &Text : {QString(), QStringLiteral("end;\nbegin"), QStringLiteral("a\rb")}) {
    const TSearchQuery Query(Text, TSearchOptions());
    EXPECT_TRUE(Query.IsValid());
    EXPECT_TRUE(Query.FindsNothing()) << Text.toStdString();
    EXPECT_EQ(CorpusIndex().Find(std::make_shared<TSearchQuery>(Query))->HitCount, 0u);
  }
}

TEST(TSearchQuery, GroupFilterSearchesOneGroup)
{
  TSearchIndex Index;
  Index.AddGroup(1, QStringLiteral("A"));
  Index.AddGroup(2, QStringLiteral("B"));
  Index.SetCode(1, 10, QStringLiteral("a"), u"needle");
  Index.SetCode(2, 20, QStringLiteral("b"), u"needle needle");
  TSearchOptions Options;
  EXPECT_EQ(Index.Find(std::make_shared<TSearchQuery>(QStringLiteral("needle"), Options))->HitCount, 3u);
  Options.GroupId = 2;
  const auto Result = Index.Find(std::make_shared<TSearchQuery>(QStringLiteral("needle"), Options));
  ASSERT_EQ(Result->CodeCount(), 1);
  EXPECT_EQ(Result->Entry(0).CodeId, 20);
  EXPECT_EQ(Result->HitCount, 2u);
}

} // namespace
