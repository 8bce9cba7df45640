/*
 * Paints the owning TSynEdit's line numbers, right-aligned, for only the rows inside the repainted
 * rectangle, and reports the width those numbers need. Both read the editor's line count; painting
 * also reads Scintilla's first visible line and text height.
 */
#include "TSynGutter.h"

#include "components/SciSend.h"
#include "components/TSynEdit.h"

#include <QPaintEvent>
#include <QPainter>

TSynGutter::TSynGutter(TSynEdit *Editor) : QWidget(Editor), FEditor(Editor)
{
  setFont(TSynEdit::MonospaceFont(QStringLiteral("Courier New"), 11));
  setAutoFillBackground(false);
}

int TSynGutter::RequiredWidth() const
{
  // The largest number shown is LineCount - 1, and at least 1 so an empty editor still reserves
  // one digit.
  const int Last = std::max(1, FEditor->LineCount() - 1);
  const int Digits = static_cast<int>(QString::number(Last).size());
  // At least two digit widths plus 12 pixels; e.g. 1500 lines give Last 1499, four digits, four
  // widths of '9' plus 12.
  return fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(2, Digits) + 12;
}

void TSynGutter::paintEvent(QPaintEvent *Event)
{
  using Sci = QsciScintillaBase;
  QPainter P(this);
  P.fillRect(Event->rect(), Qt::white);
  P.setPen(QColor(0x80, 0x80, 0x80));
  const int Right = width() - 6;
  // Every line is one text line high: no wrapping, folding or annotations.
  const int First = static_cast<int>(SciSend(FEditor, Sci::SCI_GETFIRSTVISIBLELINE));
  const int Count = FEditor->LineCount();
  const int Height = std::max(1, static_cast<int>(SciSend(FEditor, Sci::SCI_TEXTHEIGHT, 0)));
  // Top is the viewport's top in gutter coordinates, so number rows line up with the text rows
  // beside them.
  const int Top = FEditor->viewport()->y() - y();
  // Starts at the first row reaching the dirty rectangle's top rather than the view's top; Height
  // is at least 1, so the division is defined.
  for (int Line = First + std::max(0, (Event->rect().top() - Top) / Height); Line < Count; ++Line) {
    const int Y = Top + (Line - First) * Height;
    if (Y > Event->rect().bottom()) break;
    P.drawText(0, Y, Right, Height, Qt::AlignRight | Qt::AlignVCenter, QString::number(Line));
  }
}
