#include "TSynGutter.h"

#include "components/TSynEdit.h"

#include <QPainter>
#include <QTextBlock>

TSynGutter::TSynGutter(TSynEdit *Editor) : QWidget(Editor), FEditor(Editor)
{
  setFont(TSynEdit::MonospaceFont(QStringLiteral("Courier New"), 11));
  setAutoFillBackground(false);
}

int TSynGutter::RequiredWidth() const
{
  const int Last = std::max(1, FEditor->blockCount() - 1);
  const int Digits = static_cast<int>(QString::number(Last).size());
  return fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(2, Digits) + 12;
}

void TSynGutter::paintEvent(QPaintEvent *Event)
{
  QPainter P(this);
  P.fillRect(Event->rect(), Qt::white);
  P.setPen(QColor(0x80, 0x80, 0x80));
  const int Right = width() - 6;
  const int LineHeight = fontMetrics().height();
  for (QTextBlock B = FEditor->FirstVisibleBlock(); B.isValid(); B = B.next()) {
    const QRectF R = FEditor->BlockRect(B);
    if (R.top() > Event->rect().bottom()) break;
    if (!B.isVisible() || R.bottom() < Event->rect().top()) continue;
    // Numbers sit on the baseline band of the block's first line.
    const int Top = static_cast<int>(R.top());
    const int Band = B.layout() && B.layout()->lineCount() > 0
                         ? static_cast<int>(B.layout()->lineAt(0).height())
                         : LineHeight;
    P.drawText(0, Top, Right, Band, Qt::AlignRight | Qt::AlignVCenter, QString::number(B.blockNumber()));
  }
}
