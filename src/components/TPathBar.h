#pragma once

#include <QList>
#include <QWidget>

class QLabel;

// A bar of text items separated by ">", shown under the editor (group, code name, version).
// User-interface thread.
class TPathBar : public QWidget {
  Q_OBJECT
public:
  explicit TPathBar(QWidget *Parent = nullptr);

  // Appends an item; returns its index.
  int AddItem(const QString &Caption);
  int ItemCount() const { return static_cast<int>(FItems.size()); }
  QString ItemCaption(int Index) const;
  void SetItemCaption(int Index, const QString &Caption);

private:
  QList<QLabel *> FItems;
};
