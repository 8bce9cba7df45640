#pragma once

#include "dialogs/TqvLabelLink.h"
#include "dialogs/TqvLabelText.h"
#include "dialogs/TqvWave.h"
#include "model/TSynPasSyn.h"

#include <QDialog>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QStringList>

enum TqvAboutOption { aoImage = 1, aoWebLink = 2 };
using TqvAboutOptions = int;

// Builds and shows a small modal "about" window: lines of text, an optional picture at the
// top left and an optional web link in the lower right corner. The window is created on the
// first Show and reused; each Show applies the current properties again. The component owns
// the window, its labels and its objects. User-interface thread only.
class TqvAboutDialog : public QObject {
  Q_OBJECT
public:
  // The owner's window (when the owner is a widget) is the parent of the about window.
  explicit TqvAboutDialog(QObject *AOwner = nullptr);
  ~TqvAboutDialog() override;

  QString Caption() const { return FCaption; }
  void SetCaption(const QString &Value) { FCaption = Value; }
  const QStringList &Text() const { return FText; }
  void SetText(const QStringList &Value) { FText = Value; }
  const QFont &TextFont() const { return FTextFont; }
  void SetTextFont(const QFont &Value) { FTextFont = Value; }
  TqvAboutOptions Options() const { return FOptions; }
  void SetOptions(TqvAboutOptions Value) { FOptions = Value; }
  QString LinkTitle() const { return FLinkTitle; }
  void SetLinkTitle(const QString &Value) { FLinkTitle = Value; }
  QString LinkWeb() const { return FLinkWeb; }
  void SetLinkWeb(const QString &Value) { FLinkWeb = Value; }
  TColor LinkFontColor() const { return FLinkFontColor; }
  void SetLinkFontColor(TColor Value) { FLinkFontColor = Value; }
  TColor LinkEnterFontColor() const { return FLinkEnterFontColor; }
  void SetLinkEnterFontColor(TColor Value) { FLinkEnterFontColor = Value; }
  // Background of the window (the button-face colour at first).
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  // Outer size of the window; a height of 0 leaves only the title bar.
  int Width() const { return FWidth; }
  void SetWidth(int Value) { FWidth = Value; }
  int Height() const { return FHeight; }
  void SetHeight(int Value) { FHeight = Value; }
  const QIcon &Icon() const { return FIcon; }
  void SetIcon(const QIcon &Value) { FIcon = Value; }
  const QPixmap &Image() const { return FImage; }
  void SetImage(const QPixmap &Value) { FImage = Value; }
  // Kept for the picture's animation; a still picture is shown as it is.
  bool GifImage() const { return FGifImage; }
  void SetGifImage(bool Value) { FGifImage = Value; }
  TqvWave &Wave() { return FWave; }
  bool WavePlay() const { return FWavePlay; }
  void SetWavePlay(bool Value) { FWavePlay = Value; }

  // Builds or refreshes the window and shows it modally; returns when it has been closed.
  void Show();

  // The window and its labels once built (for the program's tests and automation).
  QDialog *Form() const { return FForm; }
  TqvLabelText *TextLabel() const { return FTextLabel; }
  TqvLabelLink *LinkLabel() const { return FLinkLabel; }
  QLabel *ImageLabel() const { return FImageLabel; }

signals:
  void OnShow(QObject *Sender);
  void OnHide(QObject *Sender);
  void OnImageClick(QObject *Sender);

protected:
  bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
  QString FCaption;
  QStringList FText;
  QFont FTextFont;
  TqvAboutOptions FOptions = 0;
  QString FLinkTitle;
  QString FLinkWeb;
  TColor FLinkFontColor = 16749092;
  TColor FLinkEnterFontColor = 9181951;
  TColor FColor;
  int FWidth = 318;
  int FHeight = 0;
  QIcon FIcon;
  QPixmap FImage;
  bool FGifImage = false;
  TqvWave FWave;
  bool FWavePlay = false;

  QPointer<QDialog> FForm;
  QPointer<TqvLabelText> FTextLabel;
  QPointer<TqvLabelLink> FLinkLabel;
  QPointer<QLabel> FImageLabel;
};

// Gives the main window's about box its settings: title, the program's seven lines, Tahoma
// 11 pixels, the web link, 318 x 158 pixels.
void SetupProgramAboutDialog(TqvAboutDialog &Dialog);
