#pragma once

#include "model/TSynPasSyn.h"

#include <QColor>

// Conversions between the platform colour numbers (TColor: red + 256 green + 65536 blue,
// negative numbers for system colours, clNone for "no colour") and Qt colours. Any thread.

// clBtnFace: the system button-face colour.
constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000F);

// A system colour becomes the application palette's colour of the same role; clNone becomes
// NoneColor (an invalid colour unless given).
QColor ColorToQColor(TColor Value, const QColor &NoneColor = QColor());
// An opaque Qt colour as a colour number.
inline TColor QColorToColor(const QColor &Value)
{
  return static_cast<TColor>(Value.red() | (Value.green() << 8) | (Value.blue() << 16));
}
