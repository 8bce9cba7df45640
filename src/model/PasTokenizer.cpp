/*
 * Splits one line of Pascal text into typed tokens, each an offset and length into the line. It
 * returns a packed state word that the call for the next line must receive; the word carries an
 * open comment or directive, an asm block, property and external clauses, the statement position,
 * bracket depth and a preceding class or record. Keywords come from a hash table of words with
 * flags, and Word decides from the state whether a context word such as read, default or register
 * counts as one. Lines must be tokenized in order from a known start state, since each result
 * depends on the state left by the line before.
 */
#include "PasTokenizer.h"

#include <QChar>
#include <array>
#include <cstring>

namespace {

// Layout of TPasLineState.
enum : std::uint32_t {
  // Only one range can be open at a time, so three bits hold the five values; CloseRange clears
  // these bits when the comment ends.
  RangeMask = 0x7,         // an unclosed comment or directive:
  RangeNone = 0,           //   none
  RangeBrace = 1,          //   { comment
  RangeParen = 2,          //   (* comment
  RangeBraceDir = 3,       //  {$ directive
  RangeParenDir = 4,       //  (*$ directive
  InAsm = 1u << 3,         // inside asm ... end
  InProperty = 1u << 4,    // inside a property declaration (up to its ";")
  InExternal = 1u << 5,    // after "external" or "exports" (up to the ";")
  MidStatement = 1u << 6,  // a significant token since the last ";" (0 at the start of a text)
  PropertyEnded = 1u << 7, // the last significant token was the ";" ending a property
  // Two bits wide, so Symbol stops counting at 3 and deeper nesting is not tracked.
  DepthShift = 8,          // bracket depth inside a property declaration, 0..3
  DepthMask = 3u << DepthShift,
  PrevClass = 1u << 10,  // the last significant token was "class"
  PrevRecord = 1u << 11, // the last significant token was "record"
  PrevMask = PrevClass | PrevRecord,
};

// When a word is a keyword.
enum : std::uint8_t {
  wfAlways = 1,      // reserved words and directives that are hardly ever names
  wfAfterSemi = 2,   // directives standing after a ";" (procedure and method directives)
  wfProperty = 4,    // property specifiers, outside brackets
  wfExternal = 8,    // after "external" / "exports"
  wfAfterClass = 16, // after "class" / "record"
  wfBeforeTo = 32,   // "reference to"
};

// Words whose keyword use changes the state.
enum class TWordId : std::uint8_t { Other, Asm, End, Property, External, Exports, Class, Record, Default };

// One keyword entry. Text is lower case and no longer than MaxWordLength, which Find relies on;
// Flags gives the contexts in which it is a keyword, and Id the state change it causes.
struct TWord {
  const char *Text;
  std::uint8_t Flags;
  TWordId Id;
};

// clang-format off
constexpr TWord Words[] = {
    // Reserved words.
    {"and", wfAlways, TWordId::Other}, {"array", wfAlways, TWordId::Other}, {"as", wfAlways, TWordId::Other},
    {"asm", wfAlways, TWordId::Asm}, {"begin", wfAlways, TWordId::Other}, {"case", wfAlways, TWordId::Other},
    {"class", wfAlways, TWordId::Class}, {"const", wfAlways, TWordId::Other},
    {"constructor", wfAlways, TWordId::Other}, {"destructor", wfAlways, TWordId::Other},
    {"dispinterface", wfAlways, TWordId::Other}, {"div", wfAlways, TWordId::Other},
    {"do", wfAlways, TWordId::Other}, {"downto", wfAlways, TWordId::Other}, {"else", wfAlways, TWordId::Other},
    {"end", wfAlways, TWordId::End}, {"except", wfAlways, TWordId::Other},
    {"exports", wfAlways, TWordId::Exports}, {"file", wfAlways, TWordId::Other},
    {"finalization", wfAlways, TWordId::Other}, {"finally", wfAlways, TWordId::Other},
    {"for", wfAlways, TWordId::Other}, {"function", wfAlways, TWordId::Other}, {"goto", wfAlways, TWordId::Other},
    {"if", wfAlways, TWordId::Other}, {"implementation", wfAlways, TWordId::Other},
    {"in", wfAlways, TWordId::Other}, {"inherited", wfAlways, TWordId::Other},
    {"initialization", wfAlways, TWordId::Other}, {"inline", wfAlways, TWordId::Other},
    {"interface", wfAlways, TWordId::Other}, {"is", wfAlways, TWordId::Other}, {"label", wfAlways, TWordId::Other},
    {"library", wfAlways, TWordId::Other}, {"mod", wfAlways, TWordId::Other}, {"nil", wfAlways, TWordId::Other},
    {"not", wfAlways, TWordId::Other}, {"object", wfAlways, TWordId::Other}, {"of", wfAlways, TWordId::Other},
    {"or", wfAlways, TWordId::Other}, {"out", wfAlways, TWordId::Other}, {"packed", wfAlways, TWordId::Other},
    {"procedure", wfAlways, TWordId::Other}, {"program", wfAlways, TWordId::Other},
    {"property", wfAlways, TWordId::Property}, {"raise", wfAlways, TWordId::Other},
    {"record", wfAlways, TWordId::Record}, {"repeat", wfAlways, TWordId::Other},
    {"resourcestring", wfAlways, TWordId::Other}, {"set", wfAlways, TWordId::Other},
    {"shl", wfAlways, TWordId::Other}, {"shr", wfAlways, TWordId::Other}, {"string", wfAlways, TWordId::Other},
    {"then", wfAlways, TWordId::Other}, {"threadvar", wfAlways, TWordId::Other}, {"to", wfAlways, TWordId::Other},
    {"try", wfAlways, TWordId::Other}, {"type", wfAlways, TWordId::Other}, {"unit", wfAlways, TWordId::Other},
    {"until", wfAlways, TWordId::Other}, {"uses", wfAlways, TWordId::Other}, {"var", wfAlways, TWordId::Other},
    {"while", wfAlways, TWordId::Other}, {"with", wfAlways, TWordId::Other}, {"xor", wfAlways, TWordId::Other},
    // Directives that are hardly ever names.
    {"absolute", wfAlways, TWordId::Other}, {"abstract", wfAlways, TWordId::Other},
    {"assembler", wfAlways, TWordId::Other}, {"automated", wfAlways, TWordId::Other},
    {"cdecl", wfAlways, TWordId::Other}, {"deprecated", wfAlways, TWordId::Other},
    {"dynamic", wfAlways, TWordId::Other}, {"external", wfAlways, TWordId::External},
    {"overload", wfAlways, TWordId::Other}, {"override", wfAlways, TWordId::Other},
    {"private", wfAlways, TWordId::Other}, {"protected", wfAlways, TWordId::Other},
    {"public", wfAlways, TWordId::Other}, {"published", wfAlways, TWordId::Other},
    {"reintroduce", wfAlways, TWordId::Other}, {"safecall", wfAlways, TWordId::Other},
    {"stdcall", wfAlways, TWordId::Other}, {"strict", wfAlways, TWordId::Other},
    {"varargs", wfAlways, TWordId::Other}, {"virtual", wfAlways, TWordId::Other}, {"on", wfAlways, TWordId::Other},
    // Directives that are common names elsewhere: keywords only where they act as directives.
    {"register", wfAfterSemi, TWordId::Other}, {"export", wfAfterSemi, TWordId::Other},
    {"far", wfAfterSemi, TWordId::Other}, {"near", wfAfterSemi, TWordId::Other},
    {"forward", wfAfterSemi, TWordId::Other}, {"pascal", wfAfterSemi, TWordId::Other},
    {"platform", wfAfterSemi, TWordId::Other}, {"message", wfAfterSemi, TWordId::Other},
    {"dispid", wfAfterSemi | wfProperty, TWordId::Other}, {"static", wfAfterSemi, TWordId::Other},
    {"final", wfAfterSemi, TWordId::Other}, {"unsafe", wfAfterSemi, TWordId::Other},
    {"local", wfAfterSemi, TWordId::Other}, {"experimental", wfAfterSemi, TWordId::Other},
    {"delayed", wfAfterSemi | wfExternal, TWordId::Other}, {"package", wfAfterSemi, TWordId::Other},
    {"requires", wfAfterSemi, TWordId::Other}, {"contains", wfAfterSemi, TWordId::Other},
    {"read", wfProperty, TWordId::Other}, {"write", wfProperty, TWordId::Other},
    {"default", wfProperty, TWordId::Default}, {"nodefault", wfProperty, TWordId::Other},
    {"stored", wfProperty, TWordId::Other}, {"implements", wfProperty, TWordId::Other},
    {"index", wfProperty | wfExternal, TWordId::Other}, {"readonly", wfProperty, TWordId::Other},
    {"writeonly", wfProperty, TWordId::Other}, {"name", wfExternal, TWordId::Other},
    {"sealed", wfAfterClass, TWordId::Other}, {"helper", wfAfterClass, TWordId::Other},
    {"operator", wfAfterClass, TWordId::Other}, {"reference", wfBeforeTo, TWordId::Other},
};
// clang-format on
constexpr int WordCount = static_cast<int>(sizeof Words / sizeof Words[0]);
// The length of the longest entries ("initialization", "resourcestring"); Find rejects longer
// words before filling its fixed buffer.
constexpr int MaxWordLength = 14;

// One step of the word hash: xor in the byte, then multiply. The table build and the lookup must
// use the same step and seed, or lookups miss.
constexpr std::uint32_t HashStep(std::uint32_t H, char C)
{
  return (H ^ static_cast<std::uint8_t>(C)) * 16777619u;
}
constexpr std::uint32_t HashSeed = 2166136261u;

// Open-addressing table over the lower-case words, built once. With 512 slots for about
// 130 words nearly every lookup ends at its first slot.
class TWordTable {
public:
  // Must stay a power of two, since slots are picked with H & (Size - 1).
  static constexpr std::uint32_t Size = 512;

  TWordTable()
  {
    // -1 marks an empty slot, and lookups stop at the first one.
    FSlots.fill(-1);
    for (int W = 0; W < WordCount; ++W) {
      std::uint32_t H = HashSeed;
      for (const char *P = Words[W].Text; *P; ++P)
        H = HashStep(H, *P);
      std::uint32_t Slot = H & (Size - 1);
      // Linear probing: on a collision the word takes the next free slot, wrapping at the end.
      while (FSlots[Slot] >= 0)
        Slot = (Slot + 1) & (Size - 1);
      FSlots[Slot] = static_cast<std::int16_t>(W);
      // Lengths are kept per slot so that Find can skip memcmp for words of another length.
      FLengths[Slot] = static_cast<std::uint8_t>(std::strlen(Words[W].Text));
    }
  }

  // The word of S[0 .. Len) ignoring ASCII letter case; nullptr when it is none.
  const TWord *Find(const char16_t *S, int Len) const
  {
    // One-letter words, and words longer than the longest entry, cannot be keywords.
    if (Len < 2 || Len > MaxWordLength) return nullptr;
    char Lower[MaxWordLength];
    std::uint32_t H = HashSeed;
    for (int I = 0; I < Len; ++I) {
      char16_t C = S[I];
      // Any non-ASCII unit rules out a keyword; upper-case ASCII is folded, so "BEGIN" hashes like
      // "begin".
      if (C >= 128) return nullptr;
      if (C >= u'A' && C <= u'Z') C = static_cast<char16_t>(C + 32);
      Lower[I] = static_cast<char>(C);
      H = HashStep(H, Lower[I]);
    }
    // Probes from the home slot until a hit or an empty slot; with about 130 words in 512 slots,
    // empty slots remain, so the loop ends.
    for (std::uint32_t Slot = H & (Size - 1);; Slot = (Slot + 1) & (Size - 1)) {
      const int W = FSlots[Slot];
      if (W < 0) return nullptr;
      if (FLengths[Slot] == Len && std::memcmp(Words[W].Text, Lower, static_cast<size_t>(Len)) == 0)
        return &Words[W];
    }
  }

private:
  std::array<std::int16_t, Size> FSlots;
  std::array<std::uint8_t, Size> FLengths{};
};

// A function-local static is built on first use, once, even when several threads get here
// together.
const TWordTable &WordTable()
{
  static const TWordTable Table;
  return Table;
}

inline bool IsAsciiLetter(char16_t C)
{
  // The underscore counts as a letter, so names may start with it.
  return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || C == u'_';
}
inline bool IsDigit(char16_t C)
{
  return C >= u'0' && C <= u'9';
}
inline bool IsHexDigit(char16_t C)
{
  return IsDigit(C) || (C >= u'a' && C <= u'f') || (C >= u'A' && C <= u'F');
}

// Code units taken by the character at S[I]: 2 for a surrogate pair, else 1.
inline int CharUnits(const char16_t *S, int I, int N)
{
  // A lone surrogate counts as one unit, so scanning never reads past N and never splits a valid
  // pair.
  return (QChar::isHighSurrogate(S[I]) && I + 1 < N && QChar::isLowSurrogate(S[I + 1])) ? 2 : 1;
}

inline char32_t CodePoint(const char16_t *S, int I, int Units)
{
  return Units == 2 ? QChar::surrogateToUcs4(S[I], S[I + 1]) : S[I];
}

// A character that starts an identifier at S[I]: 0 when none, else its code units.
inline int IdentStart(const char16_t *S, int I, int N)
{
  const char16_t C = S[I];
  // ASCII takes the fast path; other characters are judged by their Unicode letter class, so
  // "Größe" is a name.
  if (C < 128) return IsAsciiLetter(C) ? 1 : 0;
  const int Units = CharUnits(S, I, N);
  return QChar::isLetter(CodePoint(S, I, Units)) ? Units : 0;
}

inline int IdentPart(const char16_t *S, int I, int N)
{
  const char16_t C = S[I];
  if (C < 128) return (IsAsciiLetter(C) || IsDigit(C)) ? 1 : 0;
  const int Units = CharUnits(S, I, N);
  const char32_t U = CodePoint(S, I, Units);
  // Marks are accepted after the first character, so combining accents stay inside the name.
  return (QChar::isLetterOrNumber(U) || QChar::isMark(U)) ? Units : 0;
}

inline bool IsSpace(char16_t C)
{
  // Every unit up to 32 counts as space, control characters included, so stray controls end up in
  // Space tokens.
  return C <= 32 || (C >= 128 && QChar::isSpace(C));
}

// Whether the text after a directive word fits a directive: the line ends, or a ";", a name,
// a number, a string or a comment follows (not ":=", "(", "." as after a variable or a call).
bool DirectiveFollows(const char16_t *S, int I, int N)
{
  // "register;" and "message WM_X" pass, but "register := 1" stops at ':' and leaves the word a
  // name.
  while (I < N && IsSpace(S[I]))
    ++I;
  if (I >= N) return true;
  const char16_t C = S[I];
  if (C == u';' || C == u'$' || C == u'\'' || C == u'#' || C == u'{' || IsDigit(C)) return true;
  if (C == u'/' && I + 1 < N && S[I + 1] == u'/') return true;
  return IdentStart(S, I, N) > 0;
}

// Whether the next word after S[I] is "to" (for "reference to").
bool NextWordIsTo(const char16_t *S, int I, int N)
{
  while (I < N && IsSpace(S[I]))
    ++I;
  // Needs two units left; the last test rejects "total", so only the separate word "to" counts.
  if (I + 2 > N) return false;
  if ((S[I] | 0x20) != u't' || (S[I + 1] | 0x20) != u'o') return false;
  return I + 2 == N || IdentPart(S, I + 2, N) == 0;
}

// Position after the end of an open comment or directive starting the search at I; N when it
// stays open. Closes the range in State when found.
int CloseRange(const char16_t *S, int I, int N, TPasLineState &State)
{
  // The search starts at I, so for a new "(*" the caller passes the index after it, and "(*)"
  // stays open.
  const std::uint32_t Range = State & RangeMask;
  if (Range == RangeBrace || Range == RangeBraceDir) {
    for (; I < N; ++I)
      if (S[I] == u'}') {
        State &= ~RangeMask;
        return I + 1;
      }
    return N;
  }
  // I + 1 < N keeps the look at S[I + 1] inside the line.
  for (; I + 1 < N; ++I)
    if (S[I] == u'*' && S[I + 1] == u')') {
      State &= ~RangeMask;
      return I + 2;
    }
  return N;
}

// Tokenizes one line for a single Run. S and N view the caller's text, FState changes as tokens go
// by, and FTokens receives the tokens.
class TLineTokenizer {
public:
  TLineTokenizer(QStringView Line, TPasLineState State, std::vector<TPasToken> &Tokens)
      : S(reinterpret_cast<const char16_t *>(Line.utf16())), N(static_cast<int>(Line.size())), FState(State),
        FTokens(Tokens)
  {
  }

  TPasLineState Run();

private:
  void Emit(TPasTokenKind Kind, int Start, int End)
  {
    // Merging makes ":=" or ");" a single Symbol token; it acts within one line only, since
    // TokenizeLine clears the vector first.
    if (!FTokens.empty()) {
      TPasToken &Last = FTokens.back();
      // Adjacent symbol characters make one token.
      if (Kind == TPasTokenKind::Symbol && Last.Kind == Kind && Last.Start + Last.Length == Start) {
        Last.Length += End - Start;
        return;
      }
    }
    FTokens.push_back({Start, End - Start, Kind});
  }

  // A significant token other than ";" and words: the statement goes on.
  void Significant() { FState = (FState & ~(PropertyEnded | PrevMask)) | MidStatement; }

  int Comment(int I);
  int Asm(int I);
  int Word(int I, int Units);
  int Number(int I);
  int StringLiteral(int I);
  int CharLiteral(int I);
  int Symbol(int I);

  const char16_t *S;
  const int N;
  TPasLineState FState;
  std::vector<TPasToken> &FTokens;
};

TPasLineState TLineTokenizer::Run()
{
  int I = 0;
  // A line inside an open comment first finishes it; the leading part becomes one Comment or
  // Directive token starting at column 0.
  if ((FState & RangeMask) != RangeNone) {
    const bool Dir = (FState & RangeMask) == RangeBraceDir || (FState & RangeMask) == RangeParenDir;
    I = CloseRange(S, 0, N, FState);
    if (I > 0) Emit(Dir ? TPasTokenKind::Directive : TPasTokenKind::Comment, 0, I);
  }
  while (I < N) {
    const char16_t C = S[I];
    // Comments are checked before the asm test, so a comment inside an asm block is still a
    // Comment token.
    if (C == u'{' || (C == u'(' && I + 1 < N && S[I + 1] == u'*') ||
        (C == u'/' && I + 1 < N && S[I + 1] == u'/')) {
      I = Comment(I);
      continue;
    }
    if (FState & InAsm) {
      I = Asm(I);
      continue;
    }
    if (IsSpace(C)) {
      const int Start = I;
      while (I < N && IsSpace(S[I]))
        ++I;
      Emit(TPasTokenKind::Space, Start, I);
      continue;
    }
    // Names are tried before digits and cannot start with one, so "1abc" gives Number "1" and then
    // the name "abc".
    if (const int Units = IdentStart(S, I, N)) {
      I = Word(I, Units);
      continue;
    }
    if (IsDigit(C)) {
      I = Number(I);
      continue;
    }
    switch (C) {
    case u'\'':
      I = StringLiteral(I);
      break;
    case u'#':
      I = CharLiteral(I);
      break;
    case u'$':
      // "$FF" is a Hex token; a "$" with no hex digit after it is a Symbol.
      if (I + 1 < N && IsHexDigit(S[I + 1])) {
        const int Start = I++;
        while (I < N && IsHexDigit(S[I]))
          ++I;
        Emit(TPasTokenKind::Hex, Start, I);
        Significant();
      } else {
        I = Symbol(I);
      }
      break;
    case u'&':
      // An escaped name (&Begin): an identifier, never a keyword.
      if (I + 1 < N && IdentStart(S, I + 1, N)) {
        const int Start = I++;
        while (I < N) {
          const int Units = IdentPart(S, I, N);
          if (!Units) break;
          I += Units;
        }
        // Emitted without a table lookup, so "&end" neither ends an asm block nor clears property
        // state.
        Emit(TPasTokenKind::Identifier, Start, I);
        Significant();
      } else {
        I = Symbol(I);
      }
      break;
    default:
      I = Symbol(I);
    }
  }
  return FState;
}

int TLineTokenizer::Comment(int I)
{
  const int Start = I;
  bool Dir;
  if (S[I] == u'/') {
    // A // comment runs to the end of the line and leaves the state as it was.
    Emit(TPasTokenKind::Comment, I, N);
    return N;
  }
  if (S[I] == u'{') {
    Dir = I + 1 < N && S[I + 1] == u'$';
    // The range is set before CloseRange, so a comment that does not close on this line is carried
    // to the next.
    FState = (FState & ~RangeMask) | (Dir ? RangeBraceDir : RangeBrace);
    I = CloseRange(S, I + 1, N, FState);
  } else {
    // I + 2 < N guards the look at the character after "(*".
    Dir = I + 2 < N && S[I + 2] == u'$';
    FState = (FState & ~RangeMask) | (Dir ? RangeParenDir : RangeParen);
    I = CloseRange(S, I + 2, N, FState);
  }
  // The token covers the opening marker too, up to the closer or the end of the line.
  Emit(Dir ? TPasTokenKind::Directive : TPasTokenKind::Comment, Start, I);
  return I;
}

int TLineTokenizer::Asm(int I)
{
  // Assembler text up to a comment, a directive or the "end" that closes the block.
  const int Start = I;
  // Asm text is not split into tokens; only quotes are skipped, so an "end" inside a string does
  // not close the block.
  int EndWord = -1;
  while (I < N) {
    const char16_t C = S[I];
    if (C == u'{' || (C == u'(' && I + 1 < N && S[I + 1] == u'*') ||
        (C == u'/' && I + 1 < N && S[I + 1] == u'/'))
      break;
    if (C == u'\'' || C == u'"') {
      ++I;
      while (I < N && S[I] != C)
        ++I;
      if (I < N) ++I;
      continue;
    }
    // Letters, digits and @ form one run, so only a separate "end" matches, while "@@end" or
    // "endp" does not.
    if (IsAsciiLetter(C) || C == u'@') {
      const int W = I;
      while (I < N && (IsAsciiLetter(S[I]) || IsDigit(S[I]) || S[I] == u'@'))
        ++I;
      if (I - W == 3 && (S[W] | 0x20) == u'e' && (S[W + 1] | 0x20) == u'n' && (S[W + 2] | 0x20) == u'd') {
        EndWord = W;
        break;
      }
      continue;
    }
    ++I;
  }
  if (EndWord < 0) {
    if (I > Start) Emit(TPasTokenKind::Asm, Start, I);
    return I;
  }
  if (EndWord > Start) Emit(TPasTokenKind::Asm, Start, EndWord);
  // The closing end is a Key, and leaving asm also drops property and external state.
  Emit(TPasTokenKind::Key, EndWord, EndWord + 3);
  FState &= ~(InAsm | InProperty | InExternal);
  Significant();
  return EndWord + 3;
}

int TLineTokenizer::Word(int I, int Units)
{
  const int Start = I;
  I += Units;
  while (I < N) {
    const int U = IdentPart(S, I, N);
    if (!U) break;
    I += U;
  }
  // Find gets the whole identifier, non-ASCII parts included, and returns nullptr when it is no
  // entry.
  const TWord *W = WordTable().Find(S + Start, I - Start);
  bool Key = false;
  if (W) {
    const std::uint8_t F = W->Flags;
    // The tests add up: any context that applies makes the word a keyword.
    if (F & wfAlways) Key = true;
    // In "procedure P; register;" MidStatement is clear after the ";" and a ";" follows, so
    // register is a directive; in "x := register;" it stays a name.
    if ((F & wfAfterSemi) && !(FState & MidStatement) && DirectiveFollows(S, I, N)) Key = true;
    // Only at depth 0: in "property Items[Index: Integer]: T read Get", Index inside the brackets
    // stays a name while read is a keyword.
    if ((F & wfProperty) && (FState & InProperty) && !(FState & DepthMask)) Key = true;
    if (W->Id == TWordId::Default && (FState & PropertyEnded)) {
      Key = true; // "property Items[...]: T read Get; default;"
      // Reopening the property makes the ";" after default end it again and set PropertyEnded.
      FState |= InProperty;
    }
    if ((F & wfExternal) && (FState & InExternal)) Key = true;
    // Covers "class sealed", "class helper" or "record helper"; PrevMask describes only the
    // previous significant token.
    if ((F & wfAfterClass) && (FState & PrevMask)) Key = true;
    if ((F & wfBeforeTo) && NextWordIsTo(S, I, N)) Key = true;
  }
  Emit(Key ? TPasTokenKind::Key : TPasTokenKind::Identifier, Start, I);
  // Significant runs before the switch and clears PrevClass and PrevRecord, so setting them
  // afterwards keeps them for the next word only.
  Significant();
  if (Key) {
    switch (W->Id) {
    case TWordId::Asm:
      FState |= InAsm;
      break;
    case TWordId::End:
      FState &= ~(InProperty | InExternal);
      break;
    case TWordId::Property:
      // A new property starts again at bracket depth 0.
      FState = (FState & ~DepthMask) | InProperty;
      break;
    case TWordId::External:
    case TWordId::Exports:
      FState |= InExternal;
      break;
    case TWordId::Class:
      FState |= PrevClass;
      break;
    case TWordId::Record:
      FState |= PrevRecord;
      break;
    default:
      break;
    }
  }
  return I;
}

int TLineTokenizer::Number(int I)
{
  const int Start = I;
  bool Float = false;
  while (I < N && IsDigit(S[I]))
    ++I;
  // A fraction needs a digit after the point: "1..2" is a range, "1.Foo" no number.
  if (I + 1 < N && S[I] == u'.' && IsDigit(S[I + 1])) {
    Float = true;
    I += 2;
    while (I < N && IsDigit(S[I]))
      ++I;
  }
  // An exponent counts only with digits after it: "1e5" and "2.5E-3" are Float, while in "1e" the
  // e starts a name.
  if (I < N && (S[I] == u'e' || S[I] == u'E')) {
    int J = I + 1;
    if (J < N && (S[J] == u'+' || S[J] == u'-')) ++J;
    if (J < N && IsDigit(S[J])) {
      Float = true;
      I = J;
      while (I < N && IsDigit(S[I]))
        ++I;
    }
  }
  Emit(Float ? TPasTokenKind::Float : TPasTokenKind::Number, Start, I);
  Significant();
  return I;
}

int TLineTokenizer::StringLiteral(int I)
{
  const int Start = I++;
  while (I < N) {
    if (S[I] == u'\'') {
      // "'It''s'" is one String token; an unclosed string runs to the end of the line, and no
      // state carries it on.
      if (I + 1 < N && S[I + 1] == u'\'') {
        I += 2; // a doubled quote stands for one quote
        continue;
      }
      ++I;
      break;
    }
    ++I;
  }
  Emit(TPasTokenKind::String, Start, I);
  Significant();
  return I;
}

int TLineTokenizer::CharLiteral(int I)
{
  const int Start = I++;
  // "#13" and "#$0D" are Char tokens; a # followed by neither is a Symbol.
  if (I < N && S[I] == u'$') {
    ++I;
    while (I < N && IsHexDigit(S[I]))
      ++I;
  } else if (I < N && IsDigit(S[I])) {
    while (I < N && IsDigit(S[I]))
      ++I;
  } else {
    return Symbol(Start);
  }
  Emit(TPasTokenKind::Char, Start, I);
  Significant();
  return I;
}

int TLineTokenizer::Symbol(int I)
{
  const char16_t C = S[I];
  // A non-ASCII symbol takes its whole surrogate pair, so no token ends inside a character.
  const int Units = C < 128 ? 1 : CharUnits(S, I, N);
  Emit(TPasTokenKind::Symbol, I, I + Units);
  if (C == u';') {
    // A ";" at depth 0 ends a property and sets PropertyEnded for a following default; a ";"
    // inside brackets, as in "property P[A: X; B: Y]", does not.
    if ((FState & InProperty) && !(FState & DepthMask))
      FState = (FState & ~InProperty) | PropertyEnded;
    else
      FState &= ~PropertyEnded;
    // Returns before Significant, so the ";" leaves MidStatement clear and lets directives follow
    // it.
    FState &= ~(InExternal | MidStatement | PrevMask);
    return I + Units;
  }
  if (FState & InProperty) {
    const std::uint32_t Depth = (FState & DepthMask) >> DepthShift;
    // Depth stops rising at 3 to fit its two bits and never goes below 0 on an extra closer.
    if ((C == u'[' || C == u'(') && Depth < 3) FState = (FState & ~DepthMask) | ((Depth + 1) << DepthShift);
    if ((C == u']' || C == u')') && Depth > 0) FState = (FState & ~DepthMask) | ((Depth - 1) << DepthShift);
  }
  Significant();
  return I + Units;
}

} // namespace

TPasLineState TPasTokenizer::TokenizeLine(QStringView Line, TPasLineState State,
                                          std::vector<TPasToken> &Tokens)
{
  // The caller's vector is reused and afterwards holds only this line's tokens.
  Tokens.clear();
  return TLineTokenizer(Line, State, Tokens).Run();
}

const char *TPasTokenizer::KindName(TPasTokenKind Kind)
{
  static constexpr const char *Names[PasTokenKindCount] = {"Asm",    "Char",  "Comment",    "Directive",
                                                           "Float",  "Hex",   "Identifier", "Key",
                                                           "Number", "Space", "String",     "Symbol"};
  const int I = static_cast<int>(Kind);
  // Names is indexed by the kind's ordinal, so its order has to follow TPasTokenKind; a value
  // outside the range yields "?".
  return I >= 0 && I < PasTokenKindCount ? Names[I] : "?";
}
