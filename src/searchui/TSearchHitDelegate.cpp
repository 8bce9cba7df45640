/*
 * Paints the rows of the search results. A row whose model gives no hit start is drawn by the base
 * delegate. A hit row gets the style's usual background, selection and focus, and then its text is
 * drawn by hand in three runs: the part before the hit, the hit in black over a fixed colour, and
 * the rest.
 */
#include "TSearchHitDelegate.h"

#include "searchui/TSearchResultModel.h"

#include <QApplication>
#include <QPainter>

void TSearchHitDelegate::paint(QPainter *Painter, const QStyleOptionViewItem &Option,
                               const QModelIndex &Index) const
{
  const QVariant Start = Index.data(TSearchResultModel::HitStartRole);
  if (!Start.isValid()) {
    QStyledItemDelegate::paint(Painter, Option, Index);
    return;
  }
  QStyleOptionViewItem Opt = Option;
  initStyleOption(&Opt, Index);
  const QString Text = Opt.text;
  // Emptied so that drawControl paints the row's background and selection but not its text, which
  // would otherwise appear twice.
  Opt.text.clear();
  const QWidget *Widget = Opt.widget;
  QStyle *Style = Widget ? Widget->style() : QApplication::style();
  Style->drawControl(QStyle::CE_ItemViewItem, &Opt, Painter, Widget);

  const QRect Area = Style->subElementRect(QStyle::SE_ItemViewItemText, &Opt, Widget).adjusted(2, 0, -2, 0);
  // Both ends stay inside the text, so a start of 300 on a 120-character row becomes an empty hit
  // at 120.
  const int HitStart = std::clamp(Start.toInt(), 0, static_cast<int>(Text.size()));
  const int HitEnd = std::clamp(HitStart + Index.data(TSearchResultModel::HitLengthRole).toInt(), HitStart,
                                static_cast<int>(Text.size()));
  const QFontMetrics Metrics(Opt.font);
  const bool Selected = Opt.state & QStyle::State_Selected;
  const QColor Ink = Opt.palette.color(Selected ? QPalette::HighlightedText : QPalette::Text);
  Painter->save();
  Painter->setClipRect(Area);
  Painter->setFont(Opt.font);
  int X = Area.left();
  const int Baseline = Area.top() + (Area.height() + Metrics.ascent() - Metrics.descent()) / 2;
  const auto Draw = [&](const QString &Part, bool Hit) {
    const int Width = Metrics.horizontalAdvance(Part);
    if (Hit) Painter->fillRect(QRect(X, Area.top() + 1, Width, Area.height() - 2), QColor(255, 214, 92));
    Painter->setPen(Hit ? QColor(Qt::black) : Ink);
    Painter->drawText(X, Baseline, Part);
    X += Width;
  };
  Draw(Text.left(HitStart), false);
  Draw(Text.mid(HitStart, HitEnd - HitStart), true);
  Draw(Text.mid(HitEnd), false);
  Painter->restore();
}
