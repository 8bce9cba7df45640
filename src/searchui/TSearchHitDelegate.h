#pragma once

#include <QStyledItemDelegate>

// Draws the rows of the search results, marking the hit of a hit row (the span its model gives
// with TSearchResultModel's HitStartRole and HitLengthRole) with a coloured background.
// User-interface thread.
class TSearchHitDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override;
};
