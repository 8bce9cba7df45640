#include "TColorMap.h"

QPalette::ColorRole TColorMap::SystemRole(TColor Color)
{
  // Index of the platform's system colour table -> nearest palette role.
  switch (static_cast<std::uint32_t>(Color) & 0xFF) {
  case 0:
    return QPalette::Button; // scroll bar
  case 1:
    return QPalette::Window; // desktop
  case 2:
    return QPalette::Highlight; // active caption
  case 3:
    return QPalette::Window; // inactive caption
  case 4:
    return QPalette::Window; // menu
  case 5:
    return QPalette::Base; // window
  case 6:
    return QPalette::Shadow; // window frame
  case 7:
    return QPalette::WindowText; // menu text
  case 8:
    return QPalette::Text; // window text
  case 9:
    return QPalette::HighlightedText; // caption text
  case 10:
    return QPalette::Mid; // active border
  case 11:
    return QPalette::Midlight; // inactive border
  case 12:
    return QPalette::Dark; // application workspace
  case 13:
    return QPalette::Highlight; // highlight
  case 14:
    return QPalette::HighlightedText; // highlight text
  case 15:
    return QPalette::Button; // button face
  case 16:
    return QPalette::Dark; // button shadow
  case 17:
    return QPalette::PlaceholderText; // grey text
  case 18:
    return QPalette::ButtonText; // button text
  case 19:
    return QPalette::WindowText; // inactive caption text
  case 20:
    return QPalette::Light; // button highlight
  case 21:
    return QPalette::Shadow; // 3D dark shadow
  case 22:
    return QPalette::Midlight; // 3D light
  case 23:
    return QPalette::ToolTipText; // info text
  case 24:
    return QPalette::ToolTipBase; // info background
  case 26:
    return QPalette::Link; // hot light
  case 27:
    return QPalette::Highlight; // gradient active caption
  case 28:
    return QPalette::Window; // gradient inactive caption
  case 29:
    return QPalette::Highlight; // menu highlight
  case 30:
    return QPalette::Window; // menu bar
  default:
    return QPalette::Base;
  }
}

QColor TColorMap::ToQColor(TColor Color, const QPalette &Palette)
{
  if (Color == clNone) return {};
  if (IsSystemColor(Color)) return Palette.color(QPalette::Active, SystemRole(Color));
  const auto V = static_cast<std::uint32_t>(Color);
  return QColor(static_cast<int>(V & 0xFF), static_cast<int>((V >> 8) & 0xFF),
                static_cast<int>((V >> 16) & 0xFF));
}

TColor TColorMap::FromQColor(const QColor &Color)
{
  if (!Color.isValid()) return clNone;
  const QColor Rgb = Color.toRgb();
  return static_cast<TColor>(Rgb.red() | (Rgb.green() << 8) | (Rgb.blue() << 16));
}
