/*
 * Holds the settings of an about box as fields and builds a QDialog from them on the first Show,
 * reusing the form and its labels on later calls. Show sets the flags, colours and size, lays out
 * the image, text and link, centres the window, raises OnShow, plays the wave when enabled, runs
 * the dialog through TDialogSeam::Exec, then stops the sound and raises OnHide. An event filter on
 * the image label turns left-button releases into OnImageClick. SetupProgramAboutDialog fills one
 * instance with the program's own texts, link and size.
 */
#include "TqvAboutDialog.h"

#include "dialogs/ColorConvert.h"
#include "dialogs/TDialogSeam.h"
#include "dialogs/TqvLabelLink.h"
#include "dialogs/TqvLabelText.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

#ifndef SNIPPORA_VERSION
// The version used when the build gives none and the application has no version set.
#define SNIPPORA_VERSION "0.1.0"
#endif

TqvAboutDialog::TqvAboutDialog(QObject *AOwner)
    : QObject(AOwner),
      FCaption(tr("关于.")), FText{tr("软件: "),     tr("版本: "), tr("作者: "), tr("制作: "),
                                   tr("即时通讯: "), tr("邮箱: "), tr("网站: ")},
      FTextFont(QApplication::font()), FLinkTitle(tr("访问主页")),
      FLinkWeb(QStringLiteral("https://www.example.org/")), FColor(clBtnFace)
{
}

TqvAboutDialog::~TqvAboutDialog()
{
  // The form's parent may delete it first; the guarded pointer is then null and this does nothing.
  delete FForm.data();
}

void TqvAboutDialog::Show()
{
  if (!FForm) {
    auto *Owner = qobject_cast<QWidget *>(parent());
    // The form belongs to the owner widget's top-level window, or to no window when the owner is
    // not a widget.
    FForm = new QDialog(Owner ? Owner->window() : nullptr);
    FForm->setObjectName(QStringLiteral("qvAboutForm"));
  }
  QDialog *F = FForm;
  // Flags, icon, title and colour are applied on every Show, so changes made between showings take
  // effect.
  F->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                    Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
  F->setWindowIcon(FIcon);
  F->setWindowTitle(FCaption);
  F->setAccessibleName(FCaption);
  QPalette P = F->palette();
  P.setColor(QPalette::Window, ColorToQColor(FColor, P.color(QPalette::Window)));
  F->setPalette(P);
  F->setAutoFillBackground(true);

  // The outer size is Width x Height; the frame the window system adds comes off the client area
  // (known once the native window exists).
  F->winId();
  const QSize Frame = F->frameGeometry().size() - F->geometry().size();
  int OuterW = FWidth;
  int OuterH = FHeight;
  const bool WithImage = (FOptions & aoImage) && !FImage.isNull();
  if (WithImage) {
    if (!FImageLabel) {
      FImageLabel = new QLabel(F);
      FImageLabel->setObjectName(QStringLiteral("Image"));
      FImageLabel->setAccessibleName(QStringLiteral("Image"));
      FImageLabel->installEventFilter(this);
    }
    FImageLabel->setPixmap(FImage);
    FImageLabel->setGeometry(8, 8, FImage.width(), FImage.height());
    FImageLabel->show();
    // With an image, the frame is added here and taken off again below, so the client area is
    // image plus text area plus 16; e.g. a 64 by 64 image with 318 by 158 gives a 398 by 238
    // client area.
    OuterH = FImage.height() + FHeight + Frame.height() + 16;
    OuterW = FImage.width() + FWidth + Frame.width() + 16;
  } else if (FImageLabel) {
    FImageLabel->hide();
  }
  // Without an image the client area is the set size minus the frame, clamped so it never goes
  // below zero.
  F->setFixedSize(std::max(OuterW - Frame.width(), 0), std::max(OuterH - Frame.height(), 0));

  if (!FTextLabel) {
    FTextLabel = new TqvLabelText(F);
    FTextLabel->setObjectName(QStringLiteral("TextLabel"));
  }
  FTextLabel->SetTextFont(FTextFont);
  FTextLabel->SetLines(FText);
  // Beside an image the text starts 12 pixels past it: 8 for the margin plus the image width plus
  // 12.
  FTextLabel->move(WithImage ? FImage.width() + 20 : 8, 8);

  if (FOptions & aoWebLink) {
    if (!FLinkLabel) {
      FLinkLabel = new TqvLabelLink(F);
      FLinkLabel->setObjectName(QStringLiteral("LinkLabel"));
    }
    FLinkLabel->SetLinkType(TyURL);
    FLinkLabel->SetCaption(FLinkTitle);
    FLinkLabel->SetLink(FLinkWeb);
    FLinkLabel->SetEnterFontColor(FLinkEnterFontColor);
    FLinkLabel->SetFontColor(FLinkFontColor);
    // The link sits 15 pixels in from the right and 50 up from the bottom of the outer size.
    FLinkLabel->move(OuterW - FLinkLabel->width() - 15, OuterH - 50);
    FLinkLabel->show();
  } else if (FLinkLabel) {
    FLinkLabel->hide();
  }

  // Centre on the desktop.
  if (const QScreen *S = F->screen() ? F->screen() : QGuiApplication::primaryScreen()) {
    const QRect Desk = S->availableGeometry();
    // The centring uses the outer size, so the window's frame is counted.
    F->move(Desk.x() + (Desk.width() - OuterW) / 2, Desk.y() + (Desk.height() - OuterH) / 2);
  }

  emit OnShow(F);
  // Sound plays only when enabled and a wave is loaded; it is stopped only after Exec returns.
  const bool Sound = FWavePlay && !FWave.Empty();
  if (Sound) FWave.Play();
  TDialogSeam::Exec(F);
  if (Sound) FWave.Stop();
  emit OnHide(F);
}

bool TqvAboutDialog::eventFilter(QObject *Watched, QEvent *Event)
{
  // The event type first: the label may be part-way through its destruction here.
  if (Event->type() == QEvent::MouseButtonRelease && Watched == FImageLabel)
    if (static_cast<QMouseEvent *>(Event)->button() == Qt::LeftButton) emit OnImageClick(Watched);
  return QObject::eventFilter(Watched, Event);
}

void SetupProgramAboutDialog(TqvAboutDialog &Dialog)
{
  // The same address appears in the text lines and behind the link.
  const QString Web = QStringLiteral("https://www.example.org/snippora");
  QString Version = QCoreApplication::applicationVersion();
  // The application's version takes precedence over the build-time one.
  if (Version.isEmpty()) Version = QStringLiteral(SNIPPORA_VERSION);
  Dialog.SetCaption(TqvAboutDialog::tr("关于."));
  Dialog.SetText({TqvAboutDialog::tr("软件: Snippora - Delphi 代码笔记本"),
                  TqvAboutDialog::tr("版本: ") + Version, TqvAboutDialog::tr("作者: Snippora 的开发者们"),
                  TqvAboutDialog::tr("制作: Snippora 开源项目"),
                  //: The program's licence, in the line that otherwise gives an instant-messaging contact.
                  TqvAboutDialog::tr("许可证: GPL-3.0-or-later"),
                  TqvAboutDialog::tr("邮箱: 请经项目主页联系"), TqvAboutDialog::tr("网站: ") + Web});
  QFont Font(QStringLiteral("Tahoma"));
  Font.setPixelSize(11);
  Dialog.SetTextFont(Font);
  // Only the web link is enabled, so no image is shown even if one is set.
  Dialog.SetOptions(aoWebLink);
  Dialog.SetLinkTitle(TqvAboutDialog::tr("项目主页"));
  Dialog.SetLinkWeb(Web);
  // The outer size of the box without an image, frame included.
  Dialog.SetWidth(318);
  Dialog.SetHeight(158);
}
