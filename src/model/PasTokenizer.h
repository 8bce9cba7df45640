#pragma once

#include <QStringView>
#include <cstdint>
#include <vector>

// Token kinds of the Pascal highlighter, one per highlighter attribute, in the
// attribute order ("Asm" ... "Symbol").
enum class TPasTokenKind : std::uint8_t {
  Asm,
  Char,
  Comment,
  Directive,
  Float,
  Hex,
  Identifier,
  Key,
  Number,
  Space,
  String,
  Symbol,
};

constexpr int PasTokenKindCount = 12;

// One token of a line: [Start, Start + Length) in UTF-16 code units.
struct TPasToken {
  int Start;
  int Length;
  TPasTokenKind Kind;

  friend bool operator==(const TPasToken &, const TPasToken &) = default;
};

// What a line leaves open for the next one (open comments, directives, asm blocks, the
// declaration context that decides whether a directive word is a keyword).
// Opaque to callers apart from 0, the state at the start of a text.
using TPasLineState = std::uint32_t;

// Delphi source tokenizer: one line and the state the line before left, in; the line's
// tokens and the state for the next line, out. The tokens cover the line exactly, without
// gap or overlap; Tokens is cleared first and keeps its capacity, so a caller that reuses
// one vector allocates nothing per line. Pure function: any thread.
//
// Recognised: { } and (* *) comments and their {$ } (*$ *) directive forms across lines,
// // comments, '...' strings with doubled quotes, #13 and #$0D characters, $ hexadecimal,
// integers and floats with exponents (1..2 is a range), identifiers (Unicode letters, &name),
// the reserved words of Delphi 7 to XE7 and the directive words where they act as such,
// and asm ... end blocks, whose text is one Asm token apart from comments and directives.
class TPasTokenizer {
public:
  static TPasLineState TokenizeLine(QStringView Line, TPasLineState State, std::vector<TPasToken> &Tokens);

  // The short name of a kind as the token dumps write it ("Key", "Comment", ...).
  static const char *KindName(TPasTokenKind Kind);
};
