/*
 * Holds the look of each Pascal token kind. Every setter compares first and reports to the owning
 * TSynPasSyn only on a real change, which then emits Changed.
 */
#include "TSynPasSyn.h"

void TSynHighlighterAttributes::SetBackground(TColor Value)
{
  // Setting an equal value emits nothing, so reapplying unchanged settings causes no redraw.
  if (FBackground == Value) return;
  FBackground = Value;
  if (FOwner) FOwner->AttributeChanged();
}

void TSynHighlighterAttributes::SetForeground(TColor Value)
{
  if (FForeground == Value) return;
  FForeground = Value;
  if (FOwner) FOwner->AttributeChanged();
}

void TSynHighlighterAttributes::SetStyle(TFontStyles Value)
{
  if (FStyle == Value) return;
  FStyle = Value;
  if (FOwner) FOwner->AttributeChanged();
}

TSynPasSyn::TSynPasSyn(QObject *Parent) : QObject(Parent)
{
  // Each attribute's owner is set before SetDefaults so that any later setter call announces its
  // change.
  for (auto &A : FAttributes) A.FOwner = this;
  SetDefaults();
}

void TSynPasSyn::SetDefaults()
{
  struct TLook {
    TColor Background, Foreground;
    TFontStyles Style;
  };
  // Dark default look, in attribute order.
  static constexpr TLook Defaults[PasTokenKindCount] = {
      {0, 8388863, 0},         // Asm
      {0, 65535, 0},           // Char
      {0, 16744448, 0},        // Comment
      {0, 33023, fsItalic},    // Directive
      {0, 16711935, 0},        // Float
      {0, 16777215, 0},        // Hex
      {0, 16777215, 0},        // Identifier
      {0, 16723350, fsBold},   // Key
      {0, 16711935, 0},        // Number
      {0, 12632256, 0},        // Space
      {clNone, 65535, 0},      // String
      {0, 16711935, 0},        // Symbol
  };
  // The fields are written directly, bypassing the setters, so resetting all twelve attributes
  // emits Changed only once.
  for (int I = 0; I < PasTokenKindCount; ++I) {
    FAttributes[I].FBackground = Defaults[I].Background;
    FAttributes[I].FForeground = Defaults[I].Foreground;
    FAttributes[I].FStyle = Defaults[I].Style;
  }
  emit Changed();
}
