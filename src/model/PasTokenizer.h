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
};

// What a line leaves open for the next one (open comments, directives, asm blocks).
// Opaque to callers apart from 0, the state at the start of a text.
using TPasLineState = std::uint32_t;

// Delphi source tokenizer: one line and the state the line before left, in; the line's
// tokens and the state for the next line, out. The tokens cover the line exactly, without
// gap or overlap. Pure function: any thread.
class TPasTokenizer {
public:
  static TPasLineState TokenizeLine(QStringView Line, TPasLineState State, std::vector<TPasToken> &Tokens);
};
