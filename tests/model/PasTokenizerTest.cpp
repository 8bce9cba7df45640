/*
 * Tests the Pascal line tokenizer, which takes one line and the state left by the line before it,
 * fills a token vector and returns the state for the next line. Golden dumps compare each token's
 * kind and text with reviewed files. Edge lines are checked under every state, multi-line cases
 * check comments, directives and asm carrying over, and a full Free Pascal source tree is scanned.
 * Across all of these, a line's tokens must cover it exactly, in order.
 */
#include "model/PasTokenizer.h"
#include "model/TAnsiCodec.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <string>

namespace {

// CR, LF and CRLF each end one line, so "a\r\nb\n" gives "a" and "b"; a final break adds no empty
// last line, while "a\n\nb" keeps the empty one between.
QStringList SplitLines(const QString &Text)
{
  QStringList Lines;
  qsizetype Start = 0;
  for (qsizetype I = 0; I < Text.size(); ++I) {
    if (Text[I] != u'\r' && Text[I] != u'\n') continue;
    Lines << Text.mid(Start, I - Start);
    // CRLF is one break, so the LF is skipped here.
    if (Text[I] == u'\r' && I + 1 < Text.size() && Text[I + 1] == u'\n') ++I;
    Start = I + 1;
  }
  if (Start < Text.size()) Lines << Text.mid(Start);
  return Lines;
}

// Empty when the tokens cover Line exactly in order; else what is wrong.
std::string CoverageFault(QStringView Line, const std::vector<TPasToken> &Tokens)
{
  // Tokens must start exactly where the previous one ended, so any gap, overlap or empty token is
  // found at its offset.
  int At = 0;
  for (const TPasToken &T : Tokens) {
    if (T.Start != At) return "gap or overlap at " + std::to_string(At);
    if (T.Length <= 0) return "empty token at " + std::to_string(At);
    At += T.Length;
  }
  if (At != Line.size()) return "tokens end at " + std::to_string(At) + " of " + std::to_string(Line.size());
  return {};
}

// One line per source line: the line number, then each token as Kind"text".
QString Dump(const QStringList &Lines)
{
  QString Out;
  // Each line is tokenized with the state the previous line returned, as the editor would do it.
  TPasLineState State = 0;
  std::vector<TPasToken> Tokens;
  for (int L = 0; L < Lines.size(); ++L) {
    State = TPasTokenizer::TokenizeLine(Lines[L], State, Tokens);
    Out += QStringLiteral("%1 |").arg(L + 1, 3, 10, QChar(u'0'));
    for (const TPasToken &T : Tokens) {
      QString Text = Lines[L].mid(T.Start, T.Length);
      // Backslashes are escaped first, so the escapes added after them are not doubled.
      Text.replace("\\", "\\\\").replace("\"", "\\\"").replace("\t", "\\t");
      Out += QStringLiteral(" %1\"%2\"").arg(QLatin1String(TPasTokenizer::KindName(T.Kind)), Text);
    }
    Out += u'\n';
  }
  return Out;
}

QString ReadText(const QString &Path)
{
  QFile F(Path);
  if (!F.open(QIODevice::ReadOnly)) return QString();
  return TAnsiCodec::DecodeText(F.readAll());
}

// Each golden/<feature>.pas has its reviewed token dump in golden/<feature>.tokens.
// SNIPPORA_UPDATE_GOLDEN=1 rewrites the dumps instead of comparing.
TEST(PasTokenizer, GoldenDumps)
{
  const QDir Golden(QStringLiteral(SNIPPORA_TEST_DATA "/golden"));
  const QStringList Sources = Golden.entryList({"*.pas"}, QDir::Files, QDir::Name);
  // At least six sources are required, so a wrong or empty data folder fails rather than passing
  // with nothing.
  ASSERT_GE(Sources.size(), 6);
  const bool Update = qEnvironmentVariableIntValue("SNIPPORA_UPDATE_GOLDEN") == 1;
  for (const QString &Name : Sources) {
    const QStringList Lines = SplitLines(ReadText(Golden.filePath(Name)));
    const QString Actual = Dump(Lines);
    // "x.pas" pairs with "x.tokens".
    const QString TokensPath = Golden.filePath(QFileInfo(Name).completeBaseName() + ".tokens");
    if (Update) {
      QFile F(TokensPath);
      ASSERT_TRUE(F.open(QIODevice::WriteOnly | QIODevice::Truncate));
      F.write(Actual.toUtf8());
      continue;
    }
    QFile F(TokensPath);
    ASSERT_TRUE(F.open(QIODevice::ReadOnly)) << "missing " << TokensPath.toStdString();
    const QString Expected = QString::fromUtf8(F.readAll());
    if (Expected == Actual) continue;
    // Report the first line that differs.
    const QStringList E = Expected.split(u'\n'), A = Actual.split(u'\n');
    for (qsizetype I = 0; I < std::max(E.size(), A.size()); ++I) {
      const QString Ei = I < E.size() ? E[I] : QString(), Ai = I < A.size() ? A[I] : QString();
      if (Ei != Ai) {
        ADD_FAILURE() << Name.toStdString() << "\n expected: " << Ei.toStdString()
                      << "\n   actual: " << Ai.toStdString();
        break;
      }
    }
  }
}

TEST(PasTokenizer, TokensCoverEveryLineWithoutGapOrOverlap)
{
  // Lines that stop in the middle of every construct, alone and after every open state.
  const QStringList Lines = {
      "",
      " ",
      "{",
      "}",
      "(*",
      "*)",
      "(*)",
      "{$",
      "(*$",
      "//",
      "'",
      "''",
      "'''",
      "#",
      "#$",
      "#1",
      "$",
      "$F",
      "1.",
      "1..",
      "1e",
      "1e+",
      "1.5e-",
      "&",
      "&1",
      "a&b",
      "asm",
      "end",
      "@",
      "\t\x01",
      "property X[I: Integer] read",
      "; default",
      "external 'a' name",
      QString::fromUtf8("\xF0\x9F\x98\x80"),
      QString::fromUtf8("x\xF0\x9D\x90\x80y"),
      QString(QChar(0xD800)) + "a",
      "a" + QString(QChar(0xDC00)),
      QString(QChar(0xD800)),
      QString::fromUtf8("\xE3\x80\x80\xE4\xB8\xAD\xE6\x96\x87:=1"),
  };
  std::vector<TPasToken> Tokens;
  // The states hold 0 plus every state these lines leave open when tokenized from 0, so each line
  // is then tried after each of them.
  std::vector<TPasLineState> States = {0};
  for (const QString &L : Lines)
    States.push_back(TPasTokenizer::TokenizeLine(L, 0, Tokens));
  for (TPasLineState State : States)
    for (const QString &L : Lines) {
      TPasTokenizer::TokenizeLine(L, State, Tokens);
      EXPECT_EQ(CoverageFault(L, Tokens), "") << L.toStdString() << " after state " << State;
    }
}

TEST(PasTokenizer, RangesAndAsmCarryAcrossLines)
{
  struct Case {
    QStringList Lines;
    QString LastLineKinds; // kinds of the last line's tokens, in order
  };
  // "{" closes only at "}" and "(*" only at "*)". Line comments and unterminated strings do not
  // carry over. asm lasts until an "end" keyword, not one inside a string or comment.
  const Case Cases[] = {
      {{"{ open", "still", "} x"}, "Comment Space Identifier"},
      {{"(* open", "} still *) x"}, "Comment Space Identifier"},
      {{"{$IFDEF", "X} x"}, "Directive Space Identifier"},
      {{"(*$R", "*) x"}, "Directive Space Identifier"},
      {{"{ a }", "x"}, "Identifier"},
      {{"// line comment {", "x"}, "Identifier"},
      {{"'unterminated {", "x"}, "Identifier"},
      {{"asm", "  mov eax, end_label // c"}, "Asm Comment"},
      {{"asm", "  { c } mov", "end; x"}, "Key Symbol Space Identifier"},
      {{"asm", "  db 'end'", "  END"}, "Asm Key"},
      {{"asm { c", "end } mov"}, "Comment Asm"},
  };
  std::vector<TPasToken> Tokens;
  for (const Case &C : Cases) {
    TPasLineState State = 0;
    for (const QString &L : C.Lines)
      State = TPasTokenizer::TokenizeLine(L, State, Tokens);
    QStringList Kinds;
    for (const TPasToken &T : Tokens)
      Kinds << TPasTokenizer::KindName(T.Kind);
    EXPECT_EQ(Kinds.join(' '), C.LastLineKinds) << C.Lines.join(" / ").toStdString();
  }
}

// Every .pas and .pp file of the Free Pascal sources (Debian's fpc-source package) tokenizes
// without a crash, each line's tokens covering it exactly.
TEST(PasTokenizer, FreePascalSourcesTokenize)
{
  // SNIPPORA_FPC_SOURCES overrides the path where the sources are looked for.
  const QString Root = qEnvironmentVariable("SNIPPORA_FPC_SOURCES", "/usr/share/fpcsrc");
  ASSERT_TRUE(QFileInfo(Root).isDir()) << Root.toStdString() << " is missing: run tools/deps (fpc-source)";
  QDirIterator It(Root, {"*.pas", "*.pp"}, QDir::Files, QDirIterator::Subdirectories);
  int Files = 0;
  qint64 Lines = 0;
  std::vector<TPasToken> Tokens;
  while (It.hasNext()) {
    const QString Path = It.next();
    TPasLineState State = 0;
    const QStringList Text = SplitLines(ReadText(Path));
    for (int L = 0; L < Text.size(); ++L) {
      State = TPasTokenizer::TokenizeLine(Text[L], State, Tokens);
      const std::string Fault = CoverageFault(Text[L], Tokens);
      if (!Fault.empty()) {
        ADD_FAILURE() << Path.toStdString() << ":" << L + 1 << ": " << Fault;
        // Stops at the first fault, since the state of later lines would then be unreliable.
        return;
      }
    }
    ++Files;
    Lines += Text.size();
  }
  // More than 1000 files shows that a real source tree was scanned.
  EXPECT_GT(Files, 1000);
  std::cout << "tokenized " << Files << " files, " << Lines << " lines\n";
}

} // namespace
