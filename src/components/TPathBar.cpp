/*
 * Shows a row of labels kept left by a trailing stretch; each item after the first gets a ">"
 * separator label before it, and only the items go into FItems, so an item's index is its place
 * among the additions.
 */
#include "TPathBar.h"

#include <QHBoxLayout>
#include <QLabel>

TPathBar::TPathBar(QWidget *Parent) : QWidget(Parent)
{
  auto *Layout = new QHBoxLayout(this);
  Layout->setContentsMargins(6, 2, 6, 2);
  Layout->setSpacing(4);
  Layout->addStretch(1);
  setAccessibleName(QStringLiteral("PathBar"));
}

int TPathBar::AddItem(const QString &Caption)
{
  auto *Layout = static_cast<QHBoxLayout *>(layout());
  // The stretch is the layout's last entry, so inserting at its index keeps every new label in
  // front of it.
  const int Stretch = Layout->count() - 1;
  if (!FItems.isEmpty()) {
    auto *Separator = new QLabel(QStringLiteral(">"), this);
    Separator->setAccessibleName(QStringLiteral("PathBarSeparator"));
    Layout->insertWidget(Stretch, Separator);
  }
  auto *Item = new QLabel(Caption, this);
  Item->setTextFormat(Qt::PlainText);
  Item->setAccessibleName(QStringLiteral("PathBarItem%1").arg(FItems.size()));
  // The caption reaches screen readers as the description (the name tells the items apart).
  Item->setAccessibleDescription(Caption);
  // Counted again because a separator may just have been inserted in front of the stretch.
  Layout->insertWidget(Layout->count() - 1, Item);
  FItems.append(Item);
  return static_cast<int>(FItems.size() - 1);
}

QString TPathBar::ItemCaption(int Index) const { return FItems.at(Index)->text(); }

void TPathBar::SetItemCaption(int Index, const QString &Caption)
{
  FItems.at(Index)->setText(Caption);
  FItems.at(Index)->setAccessibleDescription(Caption);
}
