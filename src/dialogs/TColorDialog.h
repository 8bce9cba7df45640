#pragma once

#include <QColor>
#include <QObject>

class QWidget;

// The colour dialog: opens on Color, the colour last chosen in it (black at first),
// shown through TDialogSeam. User-interface thread only.
class TColorDialog : public QObject {
  Q_OBJECT
public:
  explicit TColorDialog(QObject *Parent = nullptr) : QObject(Parent) {}

  QColor Color() const { return FColor; }
  void SetColor(const QColor &Value) { FColor = Value; }
  QWidget *ParentWindow() const { return FParentWindow; }
  void SetParentWindow(QWidget *Value) { FParentWindow = Value; }

  // Modal; true when the user confirmed a colour, which is then in Color.
  bool Execute();

private:
  QColor FColor = Qt::black;
  QWidget *FParentWindow = nullptr;
};
