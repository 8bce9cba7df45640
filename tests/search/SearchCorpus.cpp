/*
 * Builds a fixed test corpus of Pascal codes and a straightforward reference search over it, to
 * check faster search code against. Corpus() reads the tree named by FpcSources() once, picks
 * every 60th sorted file plus a few named ones, and decodes each one as UTF-8 or, when that fails,
 * through DecodeCp1252. It then appends two made-up codes. ReferenceScan() splits each code's text
 * with SplitLines and either runs a QRegularExpression on each line or walks the line code point
 * by code point through MatchAt, with IsWord judging word boundaries. Hits come out ordered by
 * code, then line, then column.
 */
#include "SearchCorpus.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <iconv.h>

namespace {

// A file that cannot be opened reads as empty; it then passes IsUtf8 and becomes an empty code.
QByteArray ReadFile(const QString &Path)
{
  QFile F(Path);
  return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

// The whole buffer is decoded in one call, so any invalid sequence sets hasError and the file is
// treated as legacy.
bool IsUtf8(const QByteArray &Bytes)
{
  QStringDecoder Decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString Decoded = Decoder.decode(Bytes);
  return !Decoder.hasError();
}

// CR LF is one break, and a lone CR or LF is one break each. Text after the last break becomes a
// final line, and a break at the very end adds no empty line: "a\r\nb\rc\n" gives a, b, c, while
// "\n\n" gives two empty lines.
QStringList SplitLines(const QString &Text)
{
  QStringList Lines;
  qsizetype Start = 0;
  for (qsizetype I = 0; I < Text.size(); ++I) {
    if (Text[I] != u'\r' && Text[I] != u'\n') continue;
    Lines.append(Text.mid(Start, I - Start));
    if (Text[I] == u'\r' && I + 1 < Text.size() && Text[I + 1] == u'\n') ++I;
    Start = I + 1;
  }
  if (Start < Text.size()) Lines.append(Text.mid(Start));
  return Lines;
}

// Units reports 2 for a well-formed surrogate pair and 1 otherwise. A lone surrogate comes back as
// its own unit value, so a scan still moves forward.
char32_t CodePointAt(const QString &S, qsizetype I, int *Units)
{
  if (S[I].isHighSurrogate() && I + 1 < S.size() && S[I + 1].isLowSurrogate()) {
    *Units = 2;
    return QChar::surrogateToUcs4(S[I], S[I + 1]);
  }
  *Units = 1;
  return S[I].unicode();
}

char32_t CodePointBefore(const QString &S, qsizetype I)
{
  if (I >= 2 && S[I - 1].isLowSurrogate() && S[I - 2].isHighSurrogate())
    return QChar::surrogateToUcs4(S[I - 2], S[I - 1]);
  return S[I - 1].unicode();
}

// Word characters are letters, marks, decimal digits and underscore: the same class the
// regular-expression path puts in its lookarounds, so both paths agree on whole words.
bool IsWord(char32_t C)
{
  if (C == u'_') return true;
  const QChar::Category K = QChar::category(C);
  return (K >= QChar::Letter_Uppercase && K <= QChar::Letter_Other) ||
         (K >= QChar::Mark_NonSpacing && K <= QChar::Mark_Enclosing) || K == QChar::Number_DecimalDigit;
}

// The length in UTF-16 units of a match of Query at I of Line, or -1.
qsizetype MatchAt(const QString &Line, qsizetype I, const QString &Query, bool MatchCase)
{
  // Compares code point with code point and folds each one on its own when case is ignored. So
  // "ſtring" matches "string", but ß never matches "ss". The length is counted in Line's units,
  // and for a nonempty Query it is never 0.
  qsizetype L = I;
  for (qsizetype Q = 0; Q < Query.size();) {
    if (L >= Line.size()) return -1;
    int LU = 0, QU = 0;
    const char32_t A = CodePointAt(Line, L, &LU);
    const char32_t B = CodePointAt(Query, Q, &QU);
    if (MatchCase ? A != B : QChar::toCaseFolded(A) != QChar::toCaseFolded(B)) return -1;
    L += LU;
    Q += QU;
  }
  return L - I;
}

} // namespace

// Lets gtest print hits in failed comparisons.
std::ostream &operator<<(std::ostream &Os, const TRefHit &H)
{
  return Os << "{code " << H.Code << ", line " << H.Line << ", column " << H.Column << ", length " << H.Length
            << "}";
}

QString FpcSources()
{
  return qEnvironmentVariable("SNIPPORA_FPC_SOURCES", QStringLiteral("/usr/share/fpcsrc"));
}

// Each input byte yields exactly one UTF-16 unit. A byte iconv cannot convert, or a failed
// iconv_open, falls back to the byte's Latin-1 character, so the text keeps one unit per byte.
QString DecodeCp1252(const QByteArray &Bytes)
{
  QString Out;
  iconv_t Cd = iconv_open("UTF-16LE", "CP1252");
  for (const char C : Bytes) {
    char In = C;
    char *InPtr = &In;
    size_t InLeft = 1;
    char16_t Unit = 0;
    char *OutPtr = reinterpret_cast<char *>(&Unit);
    size_t OutLeft = 2;
    if (Cd != reinterpret_cast<iconv_t>(-1) && iconv(Cd, &InPtr, &InLeft, &OutPtr, &OutLeft) != size_t(-1))
      Out.append(QChar(Unit));
    else
      Out.append(QChar(static_cast<unsigned char>(C)));
  }
  if (Cd != reinterpret_cast<iconv_t>(-1)) iconv_close(Cd);
  return Out;
}

const std::vector<TCorpusCode> &Corpus()
{
  // A function-local static, so the tree is scanned and decoded once per process and every later
  // call shares the same vector.
  static const std::vector<TCorpusCode> Codes = [] {
    std::vector<TCorpusCode> Result;
    const QString Root = FpcSources();
    QStringList Files;
    QDirIterator It(Root, {"*.pas", "*.pp", "*.inc"}, QDir::Files, QDirIterator::Subdirectories);
    while (It.hasNext())
      Files.append(It.next());
    // Sorting makes the every-60th pick depend only on the tree's contents, not on the order the
    // directory iterator returns files in.
    std::sort(Files.begin(), Files.end());
    QStringList Chosen;
    for (qsizetype I = 0; I < Files.size(); I += 60)
      Chosen.append(Files[I]);
    for (const char *Special :
         {"packages/fcl-registry/examples/testunicode.pp", "packages/gtk2/examples/gtk_demo/textview.inc",
          "packages/fcl-passrc/tests/tcresolver.pas", "packages/numlib/src/typ.pas",
          "packages/univint/src/Controls.pas", "packages/graph/src/amiga/graph.pp"}) {
      // Each special file is searched by its base name anywhere under Root. It is kept only if the
      // found path ends in the given relative path and was not picked already.
      QDirIterator Find(Root, {QString::fromLatin1(Special).section(u'/', -1)}, QDir::Files,
                        QDirIterator::Subdirectories);
      while (Find.hasNext()) {
        const QString Path = Find.next();
        if (Path.endsWith(QString::fromLatin1(Special)) && !Chosen.contains(Path)) Chosen.append(Path);
      }
    }
    for (const QString &Path : Chosen) {
      const QByteArray Bytes = ReadFile(Path);
      // Files over 600 KiB are dropped after reading.
      if (Bytes.size() > 600 * 1024) continue;
      TCorpusCode Code;
      Code.Name = QFileInfo(Path).completeBaseName();
      // A file that is not valid UTF-8 is decoded as CP1252 and flagged Legacy.
      Code.Legacy = !IsUtf8(Bytes);
      Code.Text = Code.Legacy ? DecodeCp1252(Bytes) : QString::fromUtf8(Bytes);
      Result.push_back(std::move(Code));
    }
    // Made up: a hit at the very start and the very end of a text without a last line break, lone
    // CR and LF breaks, Chinese, characters whose case fold is ASCII (LONG S, KELVIN SIGN), a
    // character beyond the basic plane, German with SHARP S and its capital.
    Result.push_back({QStringLiteral("边界"),
                      QStringLiteral("end;\rbegin 代码搜索 end\nx := 'ſtring' + K;\r\n"
                                     "STRASSE Straße STRAẞE 𝔘nicode end"),
                      false});
    Result.push_back({QStringLiteral("中文单元"),
                      QStringLiteral("unit 中文单元;\r\n// 全局搜索：查找代码\r\n"
                                     "procedure 查找代码;\r\nbegin\r\nend;\r\n"),
                      false});
    return Result;
  }();
  return Codes;
}

std::vector<TRefHit> ReferenceScan(const std::vector<TCorpusCode> &Codes, const QString &Query,
                                   const TSearchOptions &Options)
{
  std::vector<TRefHit> Hits;
  // An empty query gives no hits on either path.
  if (Query.isEmpty()) return Hits;
  QRegularExpression Re;
  if (Options.RegularExpression) {
    QString Pattern = Query;
    // The query sits in a non-capturing group, so an alternation inside it stays within the
    // lookarounds.
    if (Options.WholeWord)
      Pattern = QStringLiteral("(?<![\\p{L}\\p{M}\\p{Nd}_])(?:%1)(?![\\p{L}\\p{M}\\p{Nd}_])").arg(Query);
    QRegularExpression::PatternOptions Flags =
        QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption;
    if (!Options.MatchCase) Flags |= QRegularExpression::CaseInsensitiveOption;
    Re = QRegularExpression(Pattern, Flags);
    // An invalid pattern gives no hits rather than an error.
    if (!Re.isValid()) return Hits;
  }
  for (int C = 0; C < static_cast<int>(Codes.size()); ++C) {
    const QStringList Lines = SplitLines(Codes[static_cast<size_t>(C)].Text);
    for (int L = 0; L < Lines.size(); ++L) {
      const QString &Line = Lines[L];
      if (Options.RegularExpression) {
        // As grep: a line the expression matches only with empty matches is found once, by a hit
        // of no length where the first of them is.
        QRegularExpressionMatchIterator It = Re.globalMatch(Line);
        // With "a*", the line "bcd" gives a single hit at column 0 with length 0. The line "baa"
        // gives only the hit at 1 with length 2, and its empty matches are dropped.
        int Empty = -1;
        bool Any = false;
        while (It.hasNext()) {
          const QRegularExpressionMatch M = It.next();
          if (M.capturedLength() > 0) {
            Hits.push_back({C, L, static_cast<int>(M.capturedStart()), static_cast<int>(M.capturedLength())});
            Any = true;
          } else if (Empty < 0) {
            Empty = static_cast<int>(M.capturedStart());
          }
        }
        if (!Any && Empty >= 0) Hits.push_back({C, L, Empty, 0});
        continue;
      }
      // With no match here, the scan moves on one code point, never into the middle of a pair.
      // After a hit it jumps past the match, so hits never overlap: "aa" in "aaaa" gives columns 0
      // and 2.
      for (qsizetype I = 0; I < Line.size();) {
        int Units = 1;
        CodePointAt(Line, I, &Units);
        const qsizetype Length = MatchAt(Line, I, Query, Options.MatchCase);
        bool Ok = Length > 0;
        if (Ok && Options.WholeWord) {
          // A word character just before the start or just after the end rejects the hit. The
          // line's edges count as non-word.
          if (I > 0 && IsWord(CodePointBefore(Line, I))) Ok = false;
          int After = 0;
          if (I + Length < Line.size() && IsWord(CodePointAt(Line, I + Length, &After))) Ok = false;
        }
        if (!Ok) {
          I += Units;
          continue;
        }
        Hits.push_back({C, L, static_cast<int>(I), static_cast<int>(Length)});
        I += Length;
      }
    }
  }
  return Hits;
}
