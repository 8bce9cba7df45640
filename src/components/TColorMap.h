#pragma once

#include "model/TSynPasSyn.h"

#include <QColor>
#include <QPalette>

// Platform colour numbers (TColor) to Qt colours and back. Plain colours are red in the lowest
// byte; system colours (negative, top byte FF) name a role of the given palette; clNone gives an
// invalid QColor ("no colour of its own"). Pure functions: any thread.
class TColorMap {
public:
  static bool IsSystemColor(TColor Color) { return Color < 0; }
  static QColor ToQColor(TColor Color, const QPalette &Palette);
  // The plain colour number of a valid QColor (alpha dropped); clNone for an invalid one.
  static TColor FromQColor(const QColor &Color);
  // The palette role a system colour stands for (QPalette::Base for unknown indices).
  static QPalette::ColorRole SystemRole(TColor Color);
};
