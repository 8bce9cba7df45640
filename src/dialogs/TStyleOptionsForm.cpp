/*
 * Shows and edits the look of one highlighter attribute at a time, picked by position from
 * CodeStyleNames in a combo box. Picking an entry makes a code-style binding without a settings
 * section and fills the swatches and check boxes from the read callback; "应用" makes a binding on
 * the entry's settings section and writes the shown look back through the write callback.
 * FCodeColor and FBkColor change only in SetSwatch, so each swatch and its tooltip follow its
 * field. The combo box is filled once, on the first showing.
 */
#include "TStyleOptionsForm.h"

#include "dialogs/TFormHelpers.h"

#include "dialogs/ColorConvert.h"
#include "dialogs/TColorDialog.h"
#include "model/TCodeStyle.h"
#include "settings/TqvIniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

TStyleOptionsForm::TStyleOptionsForm(TSynPasSyn *PasSyn, TqvIniFile *IniFile, QWidget *Parent)
    : QDialog(Parent), FPasSyn(PasSyn), FIniFile(IniFile)
{
  setObjectName(QStringLiteral("StyleOptionsForm"));
  setWindowTitle(tr("代码字体设置"));
  setAccessibleName(windowTitle());
  setModal(false);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  QFont Font(QStringLiteral("Tahoma"));
  Font.setPixelSize(11);
  setFont(Font);
  // Every geometry below is in fixed pixels for this 284 by 125 client area.
  setFixedSize(284, 125);

  Label1 = TFormHelpers::Named(new QLabel(tr("更改: "), this), "Label1", tr("更改"));
  Label1->setGeometry(8, 10, 31, 13);
  Cb_CodeStyle = TFormHelpers::Named(new QComboBox(this), "Cb_CodeStyle", tr("更改"));
  Cb_CodeStyle->setGeometry(40, 8, 155, 21);
  Label1->setBuddy(Cb_CodeStyle);
  Btn_OK = TFormHelpers::Named(new QPushButton(tr("应用"), this), "Btn_OK", tr("应用"));
  Btn_OK->setGeometry(206, 8, 75, 21);

  // The widgets inside the group box take coordinates relative to the box, not to the dialog.
  qvGroupBox = TFormHelpers::Named(new QGroupBox(tr("调整"), this), "qvGroupBox", tr("调整"));
  qvGroupBox->setGeometry(0, 32, 284, 93);
  Label2 = TFormHelpers::Named(new QLabel(tr("字体色: "), qvGroupBox), "Label2", tr("字体色"));
  Label2->setGeometry(8, 40, 43, 13);
  PCodeColor = TFormHelpers::Named(new QLabel(qvGroupBox), "PCodeColor", tr("字体色"));
  PCodeColor->setGeometry(56, 37, 21, 21);
  Btn_SelectCodeColor =
      TFormHelpers::Named(new QPushButton(tr("选择"), qvGroupBox), "Btn_SelectCodeColor", tr("选择字体色"));
  Btn_SelectCodeColor->setGeometry(83, 37, 54, 21);
  Label3 = TFormHelpers::Named(new QLabel(tr("背景色: "), qvGroupBox), "Label3", tr("背景色"));
  Label3->setGeometry(152, 40, 43, 13);
  PBkColor = TFormHelpers::Named(new QLabel(qvGroupBox), "PBkColor", tr("背景色"));
  PBkColor->setGeometry(200, 37, 21, 21);
  Btn_SelectBkColor =
      TFormHelpers::Named(new QPushButton(tr("选择"), qvGroupBox), "Btn_SelectBkColor", tr("选择背景色"));
  Btn_SelectBkColor->setGeometry(227, 37, 54, 21);
  Cb_Bold = TFormHelpers::Named(new QCheckBox(tr("粗体"), qvGroupBox), "Cb_Bold", tr("粗体"));
  Cb_Bold->setGeometry(8, 64, 43, 17);
  Cb_Italic = TFormHelpers::Named(new QCheckBox(tr("斜体"), qvGroupBox), "Cb_Italic", tr("斜体"));
  Cb_Italic->setGeometry(66, 64, 43, 17);
  Cb_Underline = TFormHelpers::Named(new QCheckBox(tr("下划线"), qvGroupBox), "Cb_Underline", tr("下划线"));
  Cb_Underline->setGeometry(128, 64, 55, 17);
  Cb_StrikeOut =
      TFormHelpers::Named(new QCheckBox(tr("加删除线 "), qvGroupBox), "Cb_StrikeOut", tr("加删除线"));
  Cb_StrikeOut->setGeometry(201, 64, 68, 17);
  // Captions wider than their boxes (a translation) get the room they need, the four side by side;
  // the box of a check box holds its mark (about 20 pixels) and its caption.
  const auto Needed = [](const QWidget *W, const QString &Text) {
    return W->fontMetrics().horizontalAdvance(Text.trimmed());
  };
  const QList<QCheckBox *> Styles{Cb_Bold, Cb_Italic, Cb_Underline, Cb_StrikeOut};
  if (std::any_of(Styles.begin(), Styles.end(),
                  [&](QCheckBox *B) { return Needed(B, B->text()) + 20 > B->width(); })) {
    // Example: if the Bold caption measures 40 pixels, 40 + 20 = 60 exceeds its 43, so all four
    // are laid out again from x = 8; Bold gets 40 + 24 = 64 and the next box starts at 8 + 64 + 8
    // = 80.
    int X = 8;
    for (QCheckBox *B : Styles) {
      B->setGeometry(X, B->y(), Needed(B, B->text()) + 24, B->height());
      X += B->width() + 8;
    }
  }
  // A caption label only ever grows, to its measured width plus 2 pixels.
  for (QLabel *Caption : {Label1, Label2, Label3})
    if (Needed(Caption, Caption->text()) > Caption->width())
      Caption->resize(Needed(Caption, Caption->text()) + 2, Caption->height());
  TFormHelpers::FitCaption(Label1, Cb_CodeStyle, 1);
  TFormHelpers::FitCaption(Label2, PCodeColor, 1);
  TFormHelpers::FitCaption(Label3, PBkColor, 1);
  // Filling the background is what lets the palette's Window colour paint the label as a colour
  // swatch.
  for (QLabel *Swatch : {PCodeColor, PBkColor}) {
    Swatch->setAutoFillBackground(true);
    Swatch->setFrameShape(QFrame::NoFrame);
  }
  // Both swatches show clBlack until the first attribute is read.
  SetSwatch(PCodeColor, FCodeColor, clBlack);
  SetSwatch(PBkColor, FBkColor, clBlack);

  setTabOrder(Cb_CodeStyle, Btn_OK);
  setTabOrder(Btn_OK, Btn_SelectCodeColor);
  setTabOrder(Btn_SelectCodeColor, Btn_SelectBkColor);
  setTabOrder(Btn_SelectBkColor, Cb_Bold);
  setTabOrder(Cb_Bold, Cb_Italic);
  setTabOrder(Cb_Italic, Cb_Underline);
  setTabOrder(Cb_Underline, Cb_StrikeOut);

  // One colour dialog serves both "选择" buttons.
  ColorDialog = new TColorDialog(this);
  ColorDialog->SetParentWindow(this);

  // activated fires only on a choice by the user, not on setCurrentIndex, which is why FormShow
  // calls Cb_CodeStyleChange itself.
  connect(Cb_CodeStyle, &QComboBox::activated, this, [this] { Cb_CodeStyleChange(); });
  connect(Btn_SelectCodeColor, &QPushButton::clicked, this, &TStyleOptionsForm::Btn_SelectCodeColorClick);
  connect(Btn_SelectBkColor, &QPushButton::clicked, this, &TStyleOptionsForm::Btn_SelectBkColorClick);
  connect(Btn_OK, &QPushButton::clicked, this, &TStyleOptionsForm::Btn_OKClick);
}

void TStyleOptionsForm::showEvent(QShowEvent *Event)
{
  // The dialog is centred on every showing, before the first-showing fill.
  TFormHelpers::CenterOnScreen(this);
  FormShow();
  QDialog::showEvent(Event);
}

void TStyleOptionsForm::FormShow()
{
  // Once the list has items nothing is reread, so later showings keep the chosen entry and the
  // look as last shown, applied or not.
  if (Cb_CodeStyle->count() > 0) return;
  for (const QString &Name : CodeStyleNames)
    Cb_CodeStyle->addItem(Name);
  Cb_CodeStyle->setCurrentIndex(0);
  Cb_CodeStyleChange();
}

void TStyleOptionsForm::SetSwatch(QLabel *Swatch, TColor &Field, TColor Value)
{
  Field = Value;
  QPalette P = Swatch->palette();
  // A colour of its own or, for "no colour", the dialog's background.
  P.setColor(QPalette::Window, ColorToQColor(Value, palette().color(QPalette::Window)));
  Swatch->setPalette(P);
  // The tooltip gives the text "clNone" or the colour's "#rrggbb" name.
  Swatch->setToolTip(Value == clNone ? QStringLiteral("clNone") : QColor(ColorToQColor(Value)).name());
}

void TStyleOptionsForm::ShowAttribute(const TSynHighlighterAttributes &Attr)
{
  SetSwatch(PBkColor, FBkColor, Attr.Background());
  SetSwatch(PCodeColor, FCodeColor, Attr.Foreground());
  // Each check box mirrors one flag of the attribute's style set.
  Cb_Bold->setChecked(Attr.Style() & fsBold);
  Cb_Italic->setChecked(Attr.Style() & fsItalic);
  Cb_Underline->setChecked(Attr.Style() & fsUnderline);
  Cb_StrikeOut->setChecked(Attr.Style() & fsStrikeOut);
}

void TStyleOptionsForm::ApplyAttribute(TSynHighlighterAttributes &Attr) const
{
  // The style starts empty, so an unchecked box clears its flag on the attribute.
  TFontStyles Style = 0;
  if (Cb_Bold->isChecked()) Style |= fsBold;
  if (Cb_Italic->isChecked()) Style |= fsItalic;
  if (Cb_Underline->isChecked()) Style |= fsUnderline;
  if (Cb_StrikeOut->isChecked()) Style |= fsStrikeOut;
  Attr.SetBackground(FBkColor);
  Attr.SetForeground(FCodeColor);
  Attr.SetStyle(Style);
}

void TStyleOptionsForm::Cb_CodeStyleChange()
{
  const int Index = Cb_CodeStyle->currentIndex();
  // The combo position is cast to TPasTextStyle, so CodeStyleNames must follow the order of that
  // enumeration; with no highlighter or no choice, nothing changes.
  if (!FPasSyn || Index < 0) return;
  // The look as the highlighter has it now, not as the settings record it.
  const ICodeStylePtr Style = NewCodeStyle(nullptr, FPasSyn);
  Style->SetOnCodeStyleRead(
      [this](TSynHighlighterAttributes &Attr, TPasTextStyle, TCodeStyle *) { ShowAttribute(Attr); });
  Style->SetTextStyle(static_cast<TPasTextStyle>(Index));
  // The controls change only through the read callback set above, which ReadStyle can raise.
  Style->ReadStyle();
}

void TStyleOptionsForm::Btn_SelectCodeColorClick()
{
  // A cancelled colour dialog leaves the field and swatch as they were.
  if (ColorDialog->Execute()) SetSwatch(PCodeColor, FCodeColor, QColorToColor(ColorDialog->Color()));
}

void TStyleOptionsForm::Btn_SelectBkColorClick()
{
  if (ColorDialog->Execute()) SetSwatch(PBkColor, FBkColor, QColorToColor(ColorDialog->Color()));
}

void TStyleOptionsForm::Btn_OKClick()
{
  const int Index = Cb_CodeStyle->currentIndex();
  if (!FPasSyn || Index < 0) return;
  // Without a settings document the section stays null and the binding gets no section, as when
  // reading.
  TqvIniSection *Section = nullptr;
  if (FIniFile) {
    const QString &Name = CodeStyleNames[Index];
    const int Found = FIniFile->GetSectionIndex(Name);
    // The section is found by the entry's name; when there is none, one is added.
    Section = Found >= 0 ? FIniFile->GetSection(Found) : FIniFile->AddSection(Name);
  }
  const ICodeStylePtr Style = NewCodeStyle(Section, FPasSyn);
  Style->SetOnCodeStyleWrite(
      [this](TSynHighlighterAttributes &Attr, TPasTextStyle, TCodeStyle *) { ApplyAttribute(Attr); });
  Style->SetTextStyle(static_cast<TPasTextStyle>(Index));
  // The write callback hands each attribute to ApplyAttribute, which gives it the colours and
  // style the dialog shows.
  Style->WriteStyle();
}
