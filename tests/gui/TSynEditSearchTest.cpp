/*
 * Tests TSynEdit::SearchReplace. A table of cases drives one parameterized test: it loads a text,
 * sets a selection, calls SearchReplace, then checks the count returned, the text and the
 * selection afterwards. Three more tests check that replace-all undoes in one step, that repeated
 * single replacements never match the text they just inserted, and that repeated finds step
 * through the hits in order. Each test builds its own editor, so no state passes from one case to
 * the next.
 */
#include "components/TSynEdit.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the text and selection before the call, the call's arguments, and what is
// expected afterwards. Result is the count SearchReplace returns: 1 for a single find or replace,
// the number of replacements for replace-all, and 0 when nothing matched.
struct TSearchCase {
  const char *Name;
  QString Text;
  int SelStart, SelLength; // selection before the call
  QString Search, Replace;
  TSynSearchOptions Options;
  int Result;
  // Compared with Lines().Text(), which joins lines with CRLF, so an LF in Text comes back as
  // "\r\n" here.
  QString TextAfter;
  // After a find, the hit is selected. After a replace, the selection is empty: after the new text
  // going forward ("a bar b foo" leaves the caret at 5), before it going backwards ("a foo b bar"
  // leaves it at 8).
  int SelStartAfter, SelLengthAfter;
};

// gtest calls this overload to print a failing parameter, so the report shows the case's Name
// rather than the struct's raw bytes.
void PrintTo(const TSearchCase &C, std::ostream *Os)
{
  *Os << C.Name;
}

// Empty fixture; it only ties the parameter type to TEST_P.
class SearchReplaceTest : public ::testing::TestWithParam<TSearchCase> {};

} // namespace

TEST_P(SearchReplaceTest, FindsAndReplacesFromTheCaret)
{
  const TSearchCase &C = GetParam();
  TSynEdit Editor;
  Editor.Lines().SetText(C.Text);
  // The selection sets where the search starts. Forward searches begin at the selection end (8,3
  // finds the hit at 16), backward ones at the selection start (8,3 finds 0).
  Editor.SetSelection(C.SelStart, C.SelLength);
  EXPECT_EQ(Editor.SearchReplace(C.Search, C.Replace, C.Options), C.Result);
  EXPECT_EQ(Editor.Lines().Text(), C.TextAfter);
  EXPECT_EQ(Editor.SelStart(), C.SelStartAfter);
  EXPECT_EQ(Editor.SelLength(), C.SelLengthAfter);
}

// Positions count a line break as one character.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchReplaceTest,
    ::testing::Values(
        //        0123456789012345678
        TSearchCase{"forward from the caret",
                    "foo bar foo bar foo",
                    5,
                    0,
                    "foo",
                    "",
                    {},
                    1,
                    "foo bar foo bar foo",
                    8,
                    3},
        TSearchCase{"forward from the selection end",
                    "foo bar foo bar foo",
                    8,
                    3,
                    "foo",
                    "",
                    {},
                    1,
                    "foo bar foo bar foo",
                    16,
                    3},
        TSearchCase{
            "forward: nothing after the caret", "foo bar foo", 9, 0, "foo", "", {}, 0, "foo bar foo", 9, 0},
        TSearchCase{"backwards from the caret", "foo bar foo bar foo", 12, 0, "foo", "", ssoBackwards, 1,
                    "foo bar foo bar foo", 8, 3},
        TSearchCase{"backwards: hit must end before the caret", "foo bar foo", 10, 0, "foo", "", ssoBackwards,
                    1, "foo bar foo", 0, 3},
        TSearchCase{"backwards from the selection start", "foo bar foo", 8, 3, "foo", "", ssoBackwards, 1,
                    "foo bar foo", 0, 3},
        TSearchCase{"backwards: nothing before", "foo bar foo", 2, 0, "foo", "", ssoBackwards, 0,
                    "foo bar foo", 2, 0},
        TSearchCase{"ignores case by default", "x FOO foo", 0, 0, "foo", "", {}, 1, "x FOO foo", 2, 3},
        TSearchCase{"match case", "x FOO foo", 0, 0, "foo", "", ssoMatchCase, 1, "x FOO foo", 6, 3},
        TSearchCase{"whole word skips parts of words", "food _foo foo1 foo", 0, 0, "foo", "", ssoWholeWord, 1,
                    "food _foo foo1 foo", 15, 3},
        TSearchCase{"whole word at symbols and line ends", "x:=foo;\nfoo", 0, 0, "foo", "", ssoWholeWord, 1,
                    "x:=foo;\r\nfoo", 3, 3},
        TSearchCase{"whole word backwards", "foo food", 8, 0, "foo", "", ssoWholeWord | ssoBackwards, 1,
                    "foo food", 0, 3},
        TSearchCase{"no match across a line break", "ab\ncd", 0, 0, "b\nc", "", {}, 0, "ab\r\ncd", 0, 0},
        TSearchCase{"empty search", "abc", 1, 0, "", "x", ssoReplaceAll, 0, "abc", 1, 0},
        TSearchCase{"not regular expressions", "a.c abc", 0, 0, "b.", "", {}, 0, "a.c abc", 0, 0},
        TSearchCase{"replace the next hit", "a foo b foo", 0, 0, "foo", "bar", ssoReplace, 1, "a bar b foo",
                    5, 0},
        TSearchCase{"replace backwards puts the caret before the new text", "a foo b foo", 11, 0, "foo",
                    "bar", ssoReplace | ssoBackwards, 1, "a foo b bar", 8, 0},
        TSearchCase{"replace with nothing found", "abc", 0, 0, "x", "y", ssoReplace, 0, "abc", 0, 0},
        TSearchCase{"replace all from the middle", "foo foo foo foo", 6, 0, "foo", "bar",
                    ssoReplace | ssoReplaceAll, 2, "foo foo bar bar", 15, 0},
        TSearchCase{"replace all alone implies replace", "foo foo", 0, 0, "foo", "x", ssoReplaceAll, 2, "x x",
                    3, 0},
        TSearchCase{"replace all backwards from the middle", "foo foo foo foo", 9, 0, "foo", "bar",
                    ssoReplaceAll | ssoBackwards, 2, "bar bar foo foo", 0, 0},
        TSearchCase{"replace all with a longer text containing the search", "a a a", 0, 0, "a", "aa",
                    ssoReplaceAll, 3, "aa aa aa", 8, 0},
        TSearchCase{"replace all backwards does not match inside replacements", "a a a", 5, 0, "a", "ba",
                    ssoReplaceAll | ssoBackwards, 3, "ba ba ba", 0, 0},
        TSearchCase{"replace all across lines keeps the lines", "Foo\r\nfoo\r\nx", 0, 0, "foo", "bar",
                    ssoReplaceAll, 2, "bar\r\nbar\r\nx", 7, 0},
        TSearchCase{"replace all, whole words, match case", "Foo foo food foo", 0, 0, "foo", "F",
                    ssoReplaceAll | ssoWholeWord | ssoMatchCase, 2, "Foo F food F", 12, 0},
        TSearchCase{"replace all with nothing deletes", "a-b-c", 0, 0, "-", "", ssoReplaceAll, 2, "abc", 2,
                    0},
        TSearchCase{"replace all keeps non-breaking spaces", QString("a\u00A0x b"), 0, 0, "x", "y",
                    ssoReplaceAll, 1, QString("a\u00A0y b"), 3, 0},
        // Positions count UTF-16 code units: a CJK character one, an emoji two.
        TSearchCase{"positions after wide characters",
                    QString::fromUtf8("中😀 foo 中 foo"),
                    0,
                    0,
                    "foo",
                    "",
                    {},
                    1,
                    QString::fromUtf8("中😀 foo 中 foo"),
                    4,
                    3},
        TSearchCase{"replace all after wide characters", QString::fromUtf8("中😀 foo 中 foo"), 5, 0, "foo",
                    QString::fromUtf8("条目"), ssoReplaceAll, 1, QString::fromUtf8("中😀 foo 中 条目"), 12, 0},
        TSearchCase{"a leading U+FEFF is text",
                    QChar(0xFEFF) + QString("ab ab"),
                    0,
                    0,
                    "ab",
                    "",
                    {},
                    1,
                    QChar(0xFEFF) + QString("ab ab"),
                    1,
                    2},
        TSearchCase{"NUL characters are text", QString("x") + QChar(0) + "foo\nfoo", 9, 0, "foo", "",
                    ssoBackwards, 1, QString("x") + QChar(0) + "foo\r\nfoo", 6, 3}),
    [](const ::testing::TestParamInfo<TSearchCase> &Info) { return "Case" + std::to_string(Info.index); });

TEST(SearchReplace, ReplaceAllIsOneUndoStep)
{
  TSynEdit Editor;
  const QString Text = "x := 1;\ny := x + x;\nz := x;";
  Editor.Lines().SetText(Text);
  Editor.SetSelection(0, 0);
  // Whole-word "x" matches four times: once on the first line, twice in "x + x" and once on the
  // last line.
  EXPECT_EQ(Editor.SearchReplace("x", "longer_name", ssoReplace | ssoReplaceAll | ssoWholeWord), 4);
  EXPECT_EQ(Editor.Lines().Text(),
            "longer_name := 1;\r\ny := longer_name + longer_name;\r\nz := longer_name;");
  Editor.undo();
  // Text is const and replace() works in place, so it runs on a copy; the CRLF form is what Text()
  // returns after the undo.
  EXPECT_EQ(Editor.Lines().Text(), QString(Text).replace("\n", "\r\n"));
  // No undo is left, so all four replacements were one step and the SetText load was none.
  EXPECT_FALSE(Editor.isUndoAvailable());
  Editor.redo();
  EXPECT_EQ(Editor.Lines().Text().count("longer_name"), 4);
}

TEST(SearchReplace, RepeatedBackwardReplaceNeverMatchesItsOwnText)
{
  // Each replacement contains the search text; going backwards must go on in front of it.
  TSynEdit Editor;
  Editor.Lines().SetText("ab ab ab");
  // The caret starts at the very end of "ab ab ab", so the backward search can reach all three
  // hits.
  Editor.SetSelection(8, 0);
  int Total = 0;
  while (const int N = Editor.SearchReplace("ab", "xab", ssoReplace | ssoBackwards)) {
    Total += N;
    // This bounds the loop: if a backward search matched the "ab" inside a just-inserted "xab",
    // SearchReplace would never return 0.
    ASSERT_LE(Total, 3);
  }
  EXPECT_EQ(Total, 3);
  EXPECT_EQ(Editor.Lines().Text(), "xab xab xab");
  // Forward repeats likewise go on after each replacement.
  Editor.SetSelection(0, 0);
  Total = 0;
  while (const int N = Editor.SearchReplace("ab", "abab", ssoReplace)) {
    Total += N;
    ASSERT_LE(Total, 3);
  }
  EXPECT_EQ(Editor.Lines().Text(), "xabab xabab xabab");
}

TEST(SearchReplace, FindNextWalksThroughEveryHit)
{
  TSynEdit Editor;
  Editor.Lines().SetText("foo\nbar foo\nfoo");
  Editor.SetSelection(0, 0);
  std::vector<int> Starts;
  // A successful find selects the hit, and the next forward search starts after it. The loop ends
  // on the first 0, which leaves the selection as it was.
  while (Editor.SearchReplace("foo", "", {}) == 1)
    Starts.push_back(Editor.SelStart());
  // A line break counts as one position: the second line starts at 4, so its "foo" is at 8, and
  // the third line starts at 12.
  EXPECT_EQ(Starts, std::vector<int>({0, 8, 12}));
  Starts.clear();
  // This starts from the selection the forward loop left (12,3). "FOO" still matches because case
  // is ignored by default, so the hits come back as 8, then 0.
  while (Editor.SearchReplace("FOO", "", ssoBackwards) == 1)
    Starts.push_back(Editor.SelStart());
  EXPECT_EQ(Starts, std::vector<int>({8, 0}));
}
