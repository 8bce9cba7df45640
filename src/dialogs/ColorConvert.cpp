/*
 * Maps colour numbers to Qt colours, taking system colours from the application palette and
 * splitting the rest into bytes.
 */
#include "ColorConvert.h"

#include <QGuiApplication>
#include <QPalette>

QColor ColorToQColor(TColor Value, const QColor &NoneColor)
{
  if (Value == clNone) return NoneColor;
  if (Value < 0) {
    const QPalette P = QGuiApplication::palette();
    switch (Value & 0xFF) {
    case 5:
      return P.color(QPalette::Base); // window background
    case 8:
      return P.color(QPalette::Text); // window text
    case 15:
      return P.color(QPalette::Button); // button face
    case 18:
      return P.color(QPalette::ButtonText); // button text
    default:
      return P.color(QPalette::Window);
    }
  }
  // For example, 0x8040FF gives red 255, green 64 and blue 128.
  return QColor(Value & 0xFF, (Value >> 8) & 0xFF, (Value >> 16) & 0xFF);
}
