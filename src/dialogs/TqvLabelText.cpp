/*
 * Implements a transparent, unwrapped plain-text label whose setters resize it to fit its lines.
 */
#include "TqvLabelText.h"

TqvLabelText::TqvLabelText(QWidget *Parent) : QLabel(Parent)
{
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setAttribute(Qt::WA_TranslucentBackground);
  setAutoFillBackground(false);
  setContentsMargins(0, 0, 0, 0);
  setMargin(0);
}

void TqvLabelText::SetLines(const QStringList &Value)
{
  FLines = Value;
  setText(FLines.join(u'\n'));
  // The accessible name joins the lines with spaces rather than line breaks.
  setAccessibleName(FLines.join(u' '));
  adjustSize();
}

void TqvLabelText::SetTextFont(const QFont &Value)
{
  setFont(Value);
  adjustSize();
}
