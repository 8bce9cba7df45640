/*
 * Gives the toolbar icon of a picture index. Icon takes that entry of Pictures and returns the
 * desktop theme's icon of its theme name when the theme has one. Otherwise Draw paints a rounded
 * square in the entry's colour with its white glyph, or a magnifier when the glyph is null. An
 * index outside 0 to Count-1 yields a null icon.
 */
#include "TToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

struct TPicture {
  const char *ThemeName;
  QRgb Colour;
  const char16_t *Glyph;
};

// New group, reload, add code, save, compact, find, replace, search every code (a magnifier).
constexpr TPicture Pictures[TToolbarIcons::Count] = {
    {"folder-new", 0xFFE8A33D, u"+"},      {"view-refresh", 0xFF3D8FE8, u"\u21BB"},
    {"document-new", 0xFF4CAF50, u"\u271A"}, {"document-save", 0xFF5C6BC0, u"\u2193"},
    {"edit-clear", 0xFF8D6E63, u"\u2727"},   {"edit-find", 0xFF26A69A, u"?"},
    {"edit-find-replace", 0xFFAB47BC, u"\u21C4"}, {"system-search", 0xFF0288D1, nullptr}};

QPixmap Draw(const TPicture &P)
{
  QPixmap Pix(32, 32);
  Pix.fill(Qt::transparent);
  QPainter Painter(&Pix);
  Painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath Box;
  Box.addRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
  // Colour carries its alpha in the top byte, hence fromRgba rather than fromRgb.
  Painter.fillPath(Box, QColor::fromRgba(P.Colour));
  if (!P.Glyph) {
    // A magnifier: a ring and its handle.
    Painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    Painter.drawEllipse(QRectF(8, 7, 12, 12));
    Painter.drawLine(QPointF(18.5, 17.5), QPointF(24, 23));
    return Pix;
  }
  Painter.setPen(Qt::white);
  QFont F = Painter.font();
  F.setPixelSize(20);
  F.setBold(true);
  Painter.setFont(F);
  // The text rectangle sits one pixel above the rounded square, lifting the glyph slightly within
  // it.
  Painter.drawText(QRect(2, 1, 28, 28), Qt::AlignCenter, QString::fromUtf16(P.Glyph));
  return Pix;
}

} // namespace

QIcon TToolbarIcons::Icon(int PictureIndex)
{
  if (PictureIndex < 0 || PictureIndex >= Count) return QIcon();
  const TPicture &P = Pictures[PictureIndex];
  QIcon Themed = QIcon::fromTheme(QString::fromLatin1(P.ThemeName));
  if (!Themed.isNull()) return Themed;
  return QIcon(Draw(P));
}
