/*
 * Turns a result's byte positions into what a viewer shows: line numbers, the text of a hit's line
 * (cut around the hit when asked), and columns, lengths and editor positions in UTF-16 units.
 * Every lookup goes from a code index through Codes to its snapshot entry's text and to its run of
 * Hits, at FirstHit plus the index. Line numbers are counted once per code into FLineNumbers, and
 * Line, Place and ForEachLine reuse them.
 */
#include "TSearchResult.h"

#include "search/TSearchText.h"

#include <algorithm>
#include <cstring>

namespace {

// The start of the line holding Pos, and the position of the line break ending it (or Size).
qsizetype LineStartOf(const char *Data, qsizetype Pos)
{
  // Only the Pos bytes before Pos are searched, so a break at Pos belongs to the line it ends; for
  // "ab\ncd" and Pos 4 the break at 2 gives start 3.
  const void *Break = Pos > 0 ? memrchr(Data, '\n', static_cast<size_t>(Pos)) : nullptr;
  return Break ? static_cast<const char *>(Break) - Data + 1 : 0;
}

qsizetype LineEndOf(const char *Data, qsizetype Size, qsizetype Pos)
{
  // The search starts at Pos itself, so a Pos sitting on a break returns Pos.
  const void *Break = std::memchr(Data + Pos, '\n', static_cast<size_t>(Size - Pos));
  return Break ? static_cast<const char *>(Break) - Data : Size;
}

// Pos moved back (Forward false) or on to the start of a character.
qsizetype CharacterStart(const char *Data, qsizetype Size, qsizetype Pos, bool Forward)
{
  // Steps over UTF-8 continuation bytes (10xxxxxx); positions 0 and Size are taken as they are.
  while (Pos > 0 && Pos < Size && (static_cast<unsigned char>(Data[Pos]) & 0xC0) == 0x80)
    Pos += Forward ? 1 : -1;
  return Pos;
}

int Units(const char *Data, qsizetype Size)
{
  return static_cast<int>(TSearchText::Utf16Length(Data, Size));
}

} // namespace

const TSearchEntry &TSearchResult::Entry(int Code) const
{
  return Snapshot->Entries[static_cast<size_t>(Codes[static_cast<size_t>(Code)].Entry)];
}

QString TSearchResult::GroupName(int Code) const
{
  return Snapshot->Groups[static_cast<size_t>(Entry(Code).Group)].Name;
}

const TSearchHit &TSearchResult::Hit(int Code, int Index) const
{
  return Hits[Codes[static_cast<size_t>(Code)].FirstHit + static_cast<size_t>(Index)];
}

const std::vector<int> &TSearchResult::LineNumbers(int Code) const
{
  // The cache is sized to Codes at first use; an empty vector marks a code not yet counted, and a
  // code with no kept hits returns at once.
  if (FLineNumbers.size() != Codes.size()) FLineNumbers.resize(Codes.size());
  std::vector<int> &Numbers = FLineNumbers[static_cast<size_t>(Code)];
  const int Count = StoredHits(Code);
  if (static_cast<int>(Numbers.size()) == Count) return Numbers;
  Numbers.reserve(static_cast<size_t>(Count));
  const TSearchEntry &E = Entry(Code);
  qsizetype Counted = 0;
  int Line = 0;
  for (int I = 0; I < Count; ++I) {
    const qsizetype Offset = Hit(Code, I).Offset;
    Line += static_cast<int>(std::count(E.Data + Counted, E.Data + Offset, '\n'));
    Counted = Offset;
    Numbers.push_back(Line);
  }
  return Numbers;
}

int TSearchResult::LineNumber(int Code, int Index) const
{
  return LineNumbers(Code)[static_cast<size_t>(Index)];
}

TSearchLine TSearchResult::Line(int Code, int Index, int MaxChars) const
{
  const TSearchEntry &E = Entry(Code);
  const TSearchHit &H = Hit(Code, Index);
  qsizetype Start = LineStartOf(E.Data, H.Offset);
  qsizetype End = LineEndOf(E.Data, E.Size, H.Offset);
  TSearchLine Result;
  Result.Line = LineNumber(Code, Index);
  if (MaxChars > 0) {
    // A character takes at most 4 bytes: cut the bytes generously, then by characters.
    const qsizetype Room = qsizetype(MaxChars) * 4;
    if (End - Start > Room) {
      // Room is a byte budget, and Before keeps half of what the hit leaves, but at least an
      // eighth of Room: with MaxChars 100, a 10-byte hit gives Room 400 and Before 195, and a
      // 380-byte hit gets 50.
      const qsizetype Before = std::max<qsizetype>(Room / 4, Room - H.Length) / 2;
      if (H.Offset - Start > Before) {
        Start = CharacterStart(E.Data, E.Size, H.Offset - Before, false);
        Result.ClippedStart = true;
      }
      const qsizetype Limit = Start + Room;
      // The end is cut only where the limit lies past the hit's end, so the hit itself stays
      // whole.
      if (End > Limit && Limit > H.Offset + H.Length) {
        End = CharacterStart(E.Data, E.Size, Limit, false);
        Result.ClippedEnd = true;
      }
    }
  }
  Result.Text = QString::fromUtf8(E.Data + Start, End - Start);
  Result.Column = Units(E.Data + Start, H.Offset - Start);
  Result.Length = Units(E.Data + H.Offset, H.Length);
  if (MaxChars > 0 && Result.Text.size() > MaxChars) {
    // Keep the hit in view: cut the characters before it first, then those after it.
    const int Over = static_cast<int>(Result.Text.size()) - MaxChars;
    // Keeps up to MaxChars / 4 units before the hit: MaxChars 100, 150 units and Column 80 give
    // Over 50, Drop 50 and Column 30.
    const int Drop = std::min(Over, std::max(0, Result.Column - MaxChars / 4));
    if (Drop > 0) {
      Result.Text.remove(0, Drop);
      Result.Column -= Drop;
      Result.ClippedStart = true;
    }
    // Cut only when the hit ends inside the kept length.
    if (Result.Text.size() > MaxChars && Result.Column + Result.Length < MaxChars) {
      Result.Text.truncate(MaxChars);
      Result.ClippedEnd = true;
    }
  }
  return Result;
}

qint64 TSearchResult::Position(int Code, int Index) const
{
  // Each break is one LF and one editor character, so the UTF-16 count of the bytes before the hit
  // is its editor position.
  return TSearchText::Utf16Length(Entry(Code).Data, Hit(Code, Index).Offset);
}

int TSearchResult::Length(int Code, int Index) const
{
  const TSearchHit &H = Hit(Code, Index);
  return Units(Entry(Code).Data + H.Offset, H.Length);
}

TSearchHitPlace TSearchResult::Place(int Code, int Index) const
{
  const TSearchLine L = Line(Code, Index);
  TSearchHitPlace P;
  P.GroupId = Entry(Code).GroupId;
  P.CodeId = Entry(Code).CodeId;
  P.Position = Position(Code, Index);
  P.Length = L.Length;
  P.Line = L.Line;
  P.Column = L.Column;
  P.Text = L.Text.mid(L.Column, L.Length);
  return P;
}

void TSearchResult::ForEachLine(int Code, const std::function<void(const TSearchGrepLine &)> &Visit) const
{
  const TSearchEntry &E = Entry(Code);
  const std::vector<int> &Numbers = LineNumbers(Code);
  const int Count = StoredHits(Code);
  for (int I = 0; I < Count;) {
    const TSearchHit &First = Hit(Code, I);
    const qsizetype Start = LineStartOf(E.Data, First.Offset);
    const qsizetype End = LineEndOf(E.Data, E.Size, First.Offset);
    TSearchGrepLine Line;
    Line.Line = Numbers[static_cast<size_t>(I)];
    Line.Text = QString::fromUtf8(E.Data + Start, End - Start);
    // Takes each following hit that starts on or before the first hit's line end; since hits lie
    // within one line, these are that line's hits, and the outer loop resumes at the next line's
    // first hit.
    for (; I < Count && Hit(Code, I).Offset <= End; ++I) {
      const TSearchHit &H = Hit(Code, I);
      Line.Spans.emplace_back(Units(E.Data + Start, H.Offset - Start), Units(E.Data + H.Offset, H.Length));
    }
    Visit(Line);
  }
}
