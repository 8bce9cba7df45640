#pragma once

#include "model/PasTokenizer.h"

#include <QObject>
#include <array>
#include <cstdint>

// A colour as the platform's colour number: red + 256 * green + 65536 * blue;
// clNone (536870911) means "no colour of its own"; negative numbers are system colours.
using TColor = std::int32_t;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clBlack = 0;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clWindow = static_cast<TColor>(0xFF000005);     // the system window colour
constexpr TColor clWindowText = static_cast<TColor>(0xFF000008); // the system window text colour

// The editor background the default look is made for: every default attribute but "String" has
// this background, and "String" shows the editor's own. The editor starts with it, so that the
// first start looks as every later one does (a "Settings" section without "MemoBKColor" gives it
// too).
constexpr TColor DefaultEditorColor = clBlack;

// Font style flags of an attribute.
enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t;

// The look of one token kind. Owned by TSynPasSyn; changing it announces the change there.
class TSynHighlighterAttributes {
public:
  TColor Background() const { return FBackground; }
  TColor Foreground() const { return FForeground; }
  TFontStyles Style() const { return FStyle; }
  void SetBackground(TColor Value);
  void SetForeground(TColor Value);
  void SetStyle(TFontStyles Value);

private:
  friend class TSynPasSyn;
  TColor FBackground = clNone;
  TColor FForeground = clNone;
  TFontStyles FStyle = 0;
  class TSynPasSyn *FOwner = nullptr;
};

// The Pascal highlighter's twelve attributes with their default look. Emits Changed whenever
// any attribute changes so that an editor redraws. User-interface thread.
class TSynPasSyn : public QObject {
  Q_OBJECT
public:
  explicit TSynPasSyn(QObject *Parent = nullptr);

  TSynHighlighterAttributes &Attribute(TPasTokenKind Kind) { return FAttributes[static_cast<int>(Kind)]; }
  const TSynHighlighterAttributes &Attribute(TPasTokenKind Kind) const
  {
    return FAttributes[static_cast<int>(Kind)];
  }
  TSynHighlighterAttributes &AsmAttri() { return Attribute(TPasTokenKind::Asm); }
  TSynHighlighterAttributes &CharAttri() { return Attribute(TPasTokenKind::Char); }
  TSynHighlighterAttributes &CommentAttri() { return Attribute(TPasTokenKind::Comment); }
  TSynHighlighterAttributes &DirectiveAttri() { return Attribute(TPasTokenKind::Directive); }
  TSynHighlighterAttributes &FloatAttri() { return Attribute(TPasTokenKind::Float); }
  TSynHighlighterAttributes &HexAttri() { return Attribute(TPasTokenKind::Hex); }
  TSynHighlighterAttributes &IdentifierAttri() { return Attribute(TPasTokenKind::Identifier); }
  TSynHighlighterAttributes &KeyAttri() { return Attribute(TPasTokenKind::Key); }
  TSynHighlighterAttributes &NumberAttri() { return Attribute(TPasTokenKind::Number); }
  TSynHighlighterAttributes &SpaceAttri() { return Attribute(TPasTokenKind::Space); }
  TSynHighlighterAttributes &StringAttri() { return Attribute(TPasTokenKind::String); }
  TSynHighlighterAttributes &SymbolAttri() { return Attribute(TPasTokenKind::Symbol); }

  // Back to the default look of every attribute (announced once).
  void SetDefaults();

signals:
  void Changed();

private:
  friend class TSynHighlighterAttributes;
  void AttributeChanged() { emit Changed(); }
  std::array<TSynHighlighterAttributes, PasTokenKindCount> FAttributes;
};
