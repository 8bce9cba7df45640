#pragma once

#include <QLineEdit>

class QLabel;
class QToolButton;

enum TqvLabelPosition { lpAbove, lpBelow, lpLeft, lpRight };
enum TqvEditButtonStyle { bsCustom, bsOpen, bsEllipsis };

// An edit with a caption label beside it (EditLabel, placed by LabelPosition) and a small
// button, 17 pixels wide, inside its right edge (hidden unless shown with SetButtonVisible).
// OnRightButtonClick is raised when the left mouse button goes down on the button, provided
// the edit can take the focus as a tab stop; the focus goes into the edit first. Other mouse
// buttons and the keyboard do not press the button. User-interface thread only.
class TqvLabBtnEdit : public QLineEdit {
  Q_OBJECT
public:
  static constexpr int ButtonWidth = 17;

  explicit TqvLabBtnEdit(QWidget *Parent);

  QLabel *EditLabel() const { return FEditLabel; }
  void SetLabelCaption(const QString &Value);
  TqvLabelPosition LabelPosition() const { return FLabelPosition; }
  void SetLabelPosition(TqvLabelPosition Value);
  int LabelSpacing() const { return FLabelSpacing; }
  void SetLabelSpacing(int Value);

  QToolButton *RightButton() const { return FRightButton; }
  TqvEditButtonStyle ButtonStyle() const { return FButtonStyle; }
  void SetButtonStyle(TqvEditButtonStyle Value);
  void SetButtonVisible(bool Value);

signals:
  void OnRightButtonClick(QObject *Sender);

protected:
  bool eventFilter(QObject *Watched, QEvent *Event) override;
  void moveEvent(QMoveEvent *Event) override;
  void resizeEvent(QResizeEvent *Event) override;
  void changeEvent(QEvent *Event) override;

private:
  void PlaceLabel();
  void PlaceButton();

  QLabel *FEditLabel;
  QToolButton *FRightButton;
  TqvLabelPosition FLabelPosition = lpLeft;
  int FLabelSpacing = 3;
  TqvEditButtonStyle FButtonStyle = bsCustom;
};
