/*
 * Implements a plain-text link label whose colour, underline and cursor follow the mouse, and
 * which opens its link on a left click. Opening goes through one program-wide hook that starts as
 * OpenWithDesktop and is swapped with SetOpenHook, so every label opens links the same way.
 */
#include "TqvLabelLink.h"

#include "dialogs/ColorConvert.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QProcess>
#include <QUrl>

namespace {

void OpenWithDesktop(TqvLinkType Type, const QString &Link, const QString &Browser)
{
  // A named browser wins over the link type: it is started with the link as its only argument.
  if (!Browser.isEmpty()) {
    QProcess::startDetached(Browser, {Link});
    return;
  }
  switch (Type) {
  case TyURL:
    QDesktopServices::openUrl(QUrl::fromUserInput(Link));
    break;
  case TyMail:
    // The mailto: prefix is added unless the address already starts with it, in any letter case.
    QDesktopServices::openUrl(QUrl(Link.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive)
                                       ? Link
                                       : QStringLiteral("mailto:") + Link));
    break;
  case TyExe:
    QProcess::startDetached(Link, {});
    break;
  case TyFolder:
    QDesktopServices::openUrl(QUrl::fromLocalFile(Link));
    break;
  }
}

TqvLabelLink::TOpenHook &Hook()
{
  // Function-local static: created on first use and shared by every label.
  static TqvLabelLink::TOpenHook H = OpenWithDesktop;
  return H;
}

} // namespace

TqvLabelLink::TqvLabelLink(QWidget *Parent) : QLabel(Parent)
{
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
  UpdateLook();
}

void TqvLabelLink::SetLink(const QString &Value)
{
  // A rejected value leaves both the link and the accessible description as they were.
  if (FLinkType == TyURL && !Value.contains(QStringLiteral("HTTP"), Qt::CaseInsensitive)) return;
  FLink = Value;
  setAccessibleDescription(FLink);
}

void TqvLabelLink::SetFontColor(TColor Value)
{
  FFontColor = Value;
  UpdateLook();
}

void TqvLabelLink::SetEnterFontColor(TColor Value)
{
  FEnterFontColor = Value;
  UpdateLook();
}

void TqvLabelLink::SetCaption(const QString &Value)
{
  setText(Value);
  setAccessibleName(Value);
  adjustSize();
}

void TqvLabelLink::UpdateLook()
{
  QPalette P = palette();
  // QLabel draws its text in the palette's WindowText colour.
  P.setColor(QPalette::WindowText, ColorToQColor(FHovered ? FEnterFontColor : FFontColor));
  setPalette(P);
  QFont F = font();
  F.setUnderline(!FHovered);
  setFont(F);
  if (FHovered)
    setCursor(Qt::PointingHandCursor);
  else
    unsetCursor();
}

void TqvLabelLink::enterEvent(QEnterEvent *Event)
{
  QLabel::enterEvent(Event);
  FHovered = true;
  UpdateLook();
}

void TqvLabelLink::leaveEvent(QEvent *Event)
{
  QLabel::leaveEvent(Event);
  FHovered = false;
  UpdateLook();
}

void TqvLabelLink::mouseReleaseEvent(QMouseEvent *Event)
{
  QLabel::mouseReleaseEvent(Event);
  // Opens only when the release is still inside the label, so dragging off cancels the click.
  if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint())) Open();
}

void TqvLabelLink::Open()
{
  // An empty link opens nothing, not even through a replaced hook.
  if (FLink.isEmpty()) return;
  Hook()(FLinkType, FLink, FBrowser);
}

void TqvLabelLink::SetOpenHook(TOpenHook Value)
{
  Hook() = Value ? std::move(Value) : TOpenHook(OpenWithDesktop);
}
