/*
 * Wraps a line edit with a caption label and a tool button inside its right edge. The label is
 * created on the edit's parent, so PlaceLabel places it in parent coordinates from geometry() and
 * has to run again whenever the edit moves, resizes or changes font. PlaceButton keeps the button
 * flush with the right edge and reserves a right text margin while the button is visible. The edit
 * filters the button's mouse events itself and turns a left press into OnRightButtonClick.
 */
#include "TqvLabBtnEdit.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

TqvLabBtnEdit::TqvLabBtnEdit(QWidget *Parent)
    : QLineEdit(Parent), FEditLabel(new QLabel(Parent)), FRightButton(new QToolButton(this))
{
  // Makes the caption's mnemonic move the focus into the edit.
  FEditLabel->setBuddy(this);
  FRightButton->setFocusPolicy(Qt::NoFocus);
  FRightButton->setCursor(Qt::ArrowCursor);
  FRightButton->setAutoRaise(true);
  // The button's mouse events reach eventFilter below before the button sees them.
  FRightButton->installEventFilter(this);
  FRightButton->hide();
  PlaceButton();
}

void TqvLabBtnEdit::SetLabelCaption(const QString &Value)
{
  FEditLabel->setText(Value);
  FEditLabel->adjustSize();
  // An accessible name set elsewhere is kept; only an empty one takes the trimmed caption.
  if (accessibleName().isEmpty()) setAccessibleName(Value.trimmed());
  PlaceLabel();
}

void TqvLabBtnEdit::SetLabelPosition(TqvLabelPosition Value)
{
  FLabelPosition = Value;
  PlaceLabel();
}

void TqvLabBtnEdit::SetLabelSpacing(int Value)
{
  FLabelSpacing = Value;
  PlaceLabel();
}

void TqvLabBtnEdit::SetButtonStyle(TqvEditButtonStyle Value)
{
  FButtonStyle = Value;
  switch (Value) {
  case bsOpen:
    FRightButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    FRightButton->setAccessibleName(tr("打开文件"));
    break;
  case bsEllipsis:
    FRightButton->setText(QStringLiteral("..."));
    FRightButton->setAccessibleName(QStringLiteral("..."));
    break;
  case bsCustom:
    break;
  }
}

void TqvLabBtnEdit::SetButtonVisible(bool Value)
{
  FRightButton->setVisible(Value);
  PlaceButton();
}

bool TqvLabBtnEdit::eventFilter(QObject *Watched, QEvent *Event)
{
  if (Watched == FRightButton) {
    if (Event->type() == QEvent::MouseButtonPress || Event->type() == QEvent::MouseButtonDblClick) {
      // Presses are swallowed even when no signal is raised, so the button does nothing with the
      // mouse on a disabled edit or one that is not a tab stop.
      if (static_cast<QMouseEvent *>(Event)->button() == Qt::LeftButton && isEnabled() &&
          (focusPolicy() & Qt::TabFocus)) {
        setFocus(Qt::MouseFocusReason);
        emit OnRightButtonClick(this);
      }
      return true;
    }
    // The button is pressed on mouse down only; releases and clicks do nothing more.
    if (Event->type() == QEvent::MouseButtonRelease) return true;
  }
  return QLineEdit::eventFilter(Watched, Event);
}

void TqvLabBtnEdit::moveEvent(QMoveEvent *Event)
{
  QLineEdit::moveEvent(Event);
  PlaceLabel();
}

void TqvLabBtnEdit::resizeEvent(QResizeEvent *Event)
{
  QLineEdit::resizeEvent(Event);
  PlaceLabel();
  PlaceButton();
}

void TqvLabBtnEdit::changeEvent(QEvent *Event)
{
  QLineEdit::changeEvent(Event);
  if (Event->type() == QEvent::EnabledChange) FEditLabel->setEnabled(isEnabled());
  if (Event->type() == QEvent::FontChange) {
    FEditLabel->setFont(font());
    FEditLabel->adjustSize();
    PlaceLabel();
  }
}

// Example for lpLeft: an edit at x 100, y 20, 24 high, with a 40 x 16 label and spacing 3, puts
// the label at (57, 24).
void TqvLabBtnEdit::PlaceLabel()
{
  const QRect G = geometry();
  const QSize L = FEditLabel->size();
  switch (FLabelPosition) {
  case lpAbove:
    FEditLabel->move(G.left(), G.top() - L.height() - FLabelSpacing);
    break;
  case lpBelow:
    FEditLabel->move(G.left(), G.bottom() + 1 + FLabelSpacing);
    break;
  case lpLeft:
    FEditLabel->move(G.left() - L.width() - FLabelSpacing, G.top() + (G.height() - L.height()) / 2);
    break;
  case lpRight:
    FEditLabel->move(G.right() + 1 + FLabelSpacing, G.top() + (G.height() - L.height()) / 2);
    break;
  }
}

void TqvLabBtnEdit::PlaceButton()
{
  // For a 100 x 24 edit the button sits at (82, 1) and is 17 x 22; max keeps its height at least
  // 1. isVisibleTo checks the button's own flag, so the margin is right even while the edit is
  // hidden.
  FRightButton->setGeometry(width() - ButtonWidth - 1, 1, ButtonWidth, std::max(height() - 2, 1));
  // The text stops short of the button.
  setTextMargins(0, 0, FRightButton->isVisibleTo(this) ? ButtonWidth : 0, 0);
}
