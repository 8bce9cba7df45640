#pragma once

#include "model/TSynPasSyn.h"

#include <QLabel>
#include <functional>

enum TqvLinkType { TyURL, TyMail, TyExe, TyFolder };

// A one-line link label. At rest its caption is drawn in FontColor and underlined; under the
// mouse it turns EnterFontColor, loses the underline and shows the hand cursor. A left click
// opens Link: a web address or a mail address with the desktop's handler, a program by
// running it, a folder in the file manager; when Browser names a program, that program is
// run with the link instead. Opening goes through a replaceable hook so that tests open
// nothing. User-interface thread only.
class TqvLabelLink : public QLabel {
  Q_OBJECT
public:
  using TOpenHook = std::function<void(TqvLinkType Type, const QString &Link, const QString &Browser)>;

  explicit TqvLabelLink(QWidget *Parent = nullptr);

  QString Link() const { return FLink; }
  // For a TyURL label the new value is taken only when it contains "HTTP" in any letter case.
  void SetLink(const QString &Value);
  TqvLinkType LinkType() const { return FLinkType; }
  void SetLinkType(TqvLinkType Value) { FLinkType = Value; }
  TColor FontColor() const { return FFontColor; }
  void SetFontColor(TColor Value);
  TColor EnterFontColor() const { return FEnterFontColor; }
  void SetEnterFontColor(TColor Value);
  QString Browser() const { return FBrowser; }
  void SetBrowser(const QString &Value) { FBrowser = Value; }
  void SetCaption(const QString &Value);

  bool Hovered() const { return FHovered; }
  // Opens the link as a click does.
  void Open();

  // Replaces the way links are opened (nullptr restores the desktop's way).
  static void SetOpenHook(TOpenHook Hook);

protected:
  void enterEvent(QEnterEvent *Event) override;
  void leaveEvent(QEvent *Event) override;
  void mouseReleaseEvent(QMouseEvent *Event) override;

private:
  void UpdateLook();

  QString FLink;
  TqvLinkType FLinkType = TyURL;
  TColor FFontColor = 16749092;
  TColor FEnterFontColor = 9181951;
  QString FBrowser;
  bool FHovered = false;
};
