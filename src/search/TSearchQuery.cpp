#include "TSearchQuery.h"

#include "search/TCaseFolding.h"
#include "search/TSearchText.h"

#include <QStringDecoder>

#include <cstring>

namespace {

// Characters a byte search with ASCII case ignored finds exactly where they match: ASCII, and
// characters that have no other case.
bool ByteSearchable(char32_t C)
{
  return C < 0x80 || TCaseFolding::IsCaseStable(C);
}

bool HasAsciiLetter(const QString &Text)
{
  for (QChar C : Text)
    if ((C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z')) return true;
  return false;
}

// A decoded text's position in UTF-16 units turned into a byte offset, moving forward only.
class TOffsetMap {
public:
  explicit TOffsetMap(const char16_t *Text) : FText(Text) {}
  qsizetype Bytes(qsizetype Unit)
  {
    FBytes += TSearchText::Utf8Length(FText + FUnit, Unit - FUnit);
    FUnit = Unit;
    return FBytes;
  }

private:
  const char16_t *FText;
  qsizetype FUnit = 0;
  qsizetype FBytes = 0;
};

} // namespace

QRegularExpression::PatternOptions TSearchQuery::RegexOptions(bool MatchCase)
{
  QRegularExpression::PatternOptions Options =
      QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption;
  if (!MatchCase) Options |= QRegularExpression::CaseInsensitiveOption;
  return Options;
}

QString TSearchQuery::RegexPattern(const QString &Text, bool WholeWord)
{
  if (!WholeWord) return Text;
  static const QString Word = QStringLiteral("[\\p{L}\\p{M}\\p{Nd}_]");
  return QStringLiteral("(?<!") + Word + QStringLiteral(")(?:") + Text + QStringLiteral(")(?!") + Word +
         QStringLiteral(")");
}

TSearchQuery::TSearchQuery(const QString &Text, const TSearchOptions &Options)
    : FText(Text), FOptions(Options)
{
  if (Text.isEmpty()) return;
  if (Options.RegularExpression) {
    // The user's pattern is checked alone first: wrapping it could hide a stray parenthesis.
    const QRegularExpression Plain(Text, RegexOptions(Options.MatchCase));
    if (!Plain.isValid()) {
      FError = Plain.errorString() + QStringLiteral(" (%1)").arg(Plain.patternErrorOffset());
      return;
    }
    FRegex = QRegularExpression(RegexPattern(Text, Options.WholeWord), RegexOptions(Options.MatchCase));
    if (!FRegex.isValid()) {
      FError = FRegex.errorString();
      return;
    }
    FRegex.optimize();
    FMode = TMode::Regex;
    return;
  }
  if (Text.contains(u'\n') || Text.contains(u'\r')) return;
  const QByteArray Utf8 = Text.toUtf8();
  if (Options.MatchCase) {
    FFinder = TByteFinder(Utf8, false);
    FMode = TMode::Bytes;
    return;
  }
  FFoldTextsBySlowPath = HasAsciiLetter(Text);
  const QList<uint> Chars = Text.toUcs4();
  for (uint C : Chars)
    FFolded.push_back(TCaseFolding::Fold(C));
  int FirstBytes = 0;
  for (const char32_t C : TCaseFolding::CaseClass(Chars[0])) {
    const auto Lead = static_cast<unsigned char>(QString::fromUcs4(&C, 1).toUtf8()[0]);
    if (!FFirstBytes[Lead]) ++FirstBytes;
    FFirstBytes[Lead] = true;
    FFirstByte = Lead;
  }
  if (FirstBytes != 1) FFirstByte = -1;
  // The longest run (in bytes) of characters a byte search finds.
  qsizetype BestFirst = 0, BestEnd = 0, BestBytes = 0;
  for (qsizetype I = 0; I < Chars.size();) {
    if (!ByteSearchable(Chars[I])) {
      ++I;
      continue;
    }
    qsizetype J = I;
    qsizetype Bytes = 0;
    for (; J < Chars.size() && ByteSearchable(Chars[J]); ++J) {
      const char32_t C = Chars[J];
      Bytes += QString::fromUcs4(&C, 1).toUtf8().size();
    }
    if (Bytes > BestBytes) {
      BestFirst = I;
      BestEnd = J;
      BestBytes = Bytes;
    }
    I = J;
  }
  if (BestFirst == 0 && BestEnd == Chars.size()) {
    FFinder = TByteFinder(Utf8, true);
    FMode = TMode::Bytes;
  } else if (BestBytes > 0) {
    const QString Anchor = QString::fromUcs4(
        reinterpret_cast<const char32_t *>(Chars.constData()) + BestFirst, BestEnd - BestFirst);
    FFinder = TByteFinder(Anchor.toUtf8(), true);
    FAnchorFirst = BestFirst;
    FAnchorEnd = BestEnd;
    FMode = TMode::Anchored;
  } else {
    FMode = TMode::Fold;
  }
}

bool TSearchQuery::Accept(const char *Data, qsizetype Size, qsizetype Start, qsizetype End) const
{
  return !FOptions.WholeWord || TSearchText::IsWholeWord(Data, Size, Start, End);
}

void TSearchQuery::FindAll(const char *Data, qsizetype Size, bool FoldsToAscii,
                           std::vector<TSearchHit> &Hits) const
{
  switch (FMode) {
  case TMode::Nothing:
    return;
  case TMode::Bytes:
  case TMode::Anchored:
    if (FoldsToAscii && FFoldTextsBySlowPath && !FOptions.MatchCase)
      FindFold(Data, Size, Hits);
    else if (FMode == TMode::Bytes)
      FindBytes(Data, Size, Hits);
    else
      FindAnchored(Data, Size, Hits);
    return;
  case TMode::Fold:
    FindFold(Data, Size, Hits);
    return;
  case TMode::Regex:
    FindRegex(Data, Size, Hits);
    return;
  }
}

void TSearchQuery::FindBytes(const char *Data, qsizetype Size, std::vector<TSearchHit> &Hits) const
{
  const qsizetype N = FFinder.NeedleSize();
  qsizetype Pos = 0;
  qsizetype Hit;
  while ((Hit = FFinder.Find(Data, Size, Pos)) >= 0) {
    if (!Accept(Data, Size, Hit, Hit + N)) {
      Pos = Hit + 1;
      continue;
    }
    Hits.push_back({static_cast<quint32>(Hit), static_cast<quint32>(N)});
    Pos = Hit + N;
  }
}

void TSearchQuery::FindAnchored(const char *Data, qsizetype Size, std::vector<TSearchHit> &Hits) const
{
  const qsizetype AnchorBytes = FFinder.NeedleSize();
  qsizetype Pos = 0;
  qsizetype MinStart = 0; // the end of the last hit: hits do not overlap
  qsizetype Found;
  while ((Found = FFinder.Find(Data, Size, Pos)) >= 0) {
    Pos = Found + 1;
    // The characters before the anchor, backwards.
    qsizetype Start = Found;
    bool Ok = true;
    for (qsizetype I = FAnchorFirst - 1; I >= 0 && Ok; --I) {
      if (Start <= MinStart) {
        Ok = false;
        break;
      }
      int Length = 0;
      const char32_t C = TSearchText::DecodeBefore(Data, Start, &Length);
      Ok = TCaseFolding::Fold(C) == FFolded[static_cast<size_t>(I)];
      Start -= Length;
    }
    if (!Ok || Start < MinStart) continue;
    // The characters after it, forwards.
    qsizetype End = Found + AnchorBytes;
    for (qsizetype I = FAnchorEnd; I < static_cast<qsizetype>(FFolded.size()) && Ok; ++I) {
      if (End >= Size) {
        Ok = false;
        break;
      }
      int Length = 0;
      const char32_t C = TSearchText::DecodeAt(Data, Size, End, &Length);
      Ok = TCaseFolding::Fold(C) == FFolded[static_cast<size_t>(I)];
      End += Length;
    }
    if (!Ok || !Accept(Data, Size, Start, End)) continue;
    Hits.push_back({static_cast<quint32>(Start), static_cast<quint32>(End - Start)});
    MinStart = End;
    Pos = std::max(Pos, End);
  }
}

qsizetype TSearchQuery::FoldMatchAt(const char *Data, qsizetype Size, qsizetype Pos) const
{
  for (const char32_t Want : FFolded) {
    if (Pos >= Size) return -1;
    int Length = 0;
    const char32_t C = TSearchText::DecodeAt(Data, Size, Pos, &Length);
    if (TCaseFolding::Fold(C) != Want) return -1;
    Pos += Length;
  }
  return Pos;
}

void TSearchQuery::FindFold(const char *Data, qsizetype Size, std::vector<TSearchHit> &Hits) const
{
  qsizetype Pos = 0;
  while (Pos < Size) {
    // On to the next byte a match can start with.
    if (FFirstByte >= 0) {
      const void *Next = std::memchr(Data + Pos, FFirstByte, static_cast<size_t>(Size - Pos));
      if (!Next) return;
      Pos = static_cast<const char *>(Next) - Data;
    } else {
      while (Pos < Size && !FFirstBytes[static_cast<unsigned char>(Data[Pos])])
        ++Pos;
      if (Pos >= Size) return;
    }
    const qsizetype End = FoldMatchAt(Data, Size, Pos);
    if (End < 0 || !Accept(Data, Size, Pos, End)) {
      ++Pos;
      continue;
    }
    Hits.push_back({static_cast<quint32>(Pos), static_cast<quint32>(End - Pos)});
    Pos = End;
  }
}

void TSearchQuery::FindRegex(const char *Data, qsizetype Size, std::vector<TSearchHit> &Hits) const
{
  // Decoded into a buffer kept by the thread. The initial byte-order mark stays a character, so
  // positions map one to one.
  thread_local QString Buffer;
  Buffer.resize(Size);
  QStringDecoder Decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QChar *End = Decoder.appendToBuffer(Buffer.data(), QByteArrayView(Data, Size));
  const QStringView Text(Buffer.constData(), End - Buffer.constData());
  TOffsetMap Map(reinterpret_cast<const char16_t *>(Text.utf16()));
  const auto Add = [&](qsizetype Start, qsizetype Stop) {
    const qsizetype ByteStart = Map.Bytes(Start);
    const qsizetype ByteEnd = Map.Bytes(Stop);
    Hits.push_back({static_cast<quint32>(ByteStart), static_cast<quint32>(ByteEnd - ByteStart)});
  };
  // The subject is well-formed UTF-16 (decoded from well-formed UTF-8): the engine need not check
  // it again at every match, which would cost the whole text each time.
  constexpr auto NoCheck = QRegularExpression::DontCheckSubjectStringMatchOption;
  QRegularExpressionMatchIterator It = FRegex.globalMatch(Text, 0, QRegularExpression::NormalMatch, NoCheck);
  const auto LineEndFrom = [&](qsizetype Pos) {
    const qsizetype Newline = Text.indexOf(u'\n', Pos);
    return Newline < 0 ? Text.size() : Newline;
  };
  // Hits go in in the order of their places. HitLineEnd: the line break ending the line of the
  // latest hit.
  qsizetype HitLineEnd = -1;
  const auto Hit = [&](qsizetype Start, qsizetype Stop) {
    Add(Start, Stop);
    if (Start > HitLineEnd) HitLineEnd = LineEndFrom(Start);
  };
  // A line whose matches are all empty ("^$" on an empty line, "x*" on a line without x) is found
  // as grep finds it: by one hit of no length where the first of them is. Empty is that first one
  // while its line has no hit (-1: none); it becomes a hit once its line is behind the search.
  qsizetype Empty = -1;
  qsizetype EmptyLineEnd = -1;
  const auto SettleEmpty = [&](qsizetype Pos) {
    if (Empty < 0 || EmptyLineEnd >= Pos) return;
    if (Empty > HitLineEnd) Hit(Empty, Empty);
    Empty = -1;
  };
  while (It.hasNext()) {
    const QRegularExpressionMatch Match = It.next();
    const qsizetype Start = Match.capturedStart();
    const qsizetype Stop = Match.capturedEnd();
    SettleEmpty(Start);
    if (Stop == Start) {
      // Nothing after the last line break (or an empty text) is no line, as grep counts lines.
      if (Start == Text.size() && (Start == 0 || Text[Start - 1] == u'\n')) break;
      if (Empty < 0 && Start > HitLineEnd) {
        Empty = Start;
        EmptyLineEnd = LineEndFrom(Start);
      }
      continue;
    }
    if (!Text.sliced(Start, Stop - Start).contains(u'\n')) {
      Hit(Start, Stop);
      Empty = -1; // it was on this line, before the hit
      continue;
    }
    // A match across lines: the line it begins in is matched again on its own from there, and the
    // search goes on with the next line.
    const qsizetype LineStart = Start == 0 ? 0 : Text.lastIndexOf(u'\n', Start - 1) + 1;
    const qsizetype Newline = Text.indexOf(u'\n', Start);
    const QStringView Line = Text.sliced(LineStart, Newline - LineStart);
    QRegularExpressionMatchIterator InLine =
        FRegex.globalMatch(Line, Start - LineStart, QRegularExpression::NormalMatch, NoCheck);
    while (InLine.hasNext()) {
      const QRegularExpressionMatch M = InLine.next();
      const qsizetype At = LineStart + M.capturedStart();
      if (M.capturedLength() > 0) {
        Hit(At, LineStart + M.capturedEnd());
        Empty = -1;
      } else if (Empty < 0 && At > HitLineEnd) {
        Empty = At;
        EmptyLineEnd = Newline;
      }
    }
    SettleEmpty(Newline + 1);
    It = FRegex.globalMatch(Text, Newline + 1, QRegularExpression::NormalMatch, NoCheck);
  }
  SettleEmpty(Text.size() + 1);
}
