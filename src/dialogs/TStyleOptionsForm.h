#pragma once

#include "model/TSynPasSyn.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TColorDialog;

// The style options dialog: shows the look of one highlighter attribute at a time (foreground
// and background colour, bold, italic, underline, strike-out) and, on "应用", puts the shown
// look into the highlighter at once and records it in the settings. Modeless; closing only
// hides it, and it keeps what it showed. User-interface thread only.
class TStyleOptionsForm : public QDialog {
  Q_OBJECT
public:
  // Receives the section name and the three values "BkColor", "TextColor" and "FontStyle"
  // of an applied attribute.
  using TWriteSettings =
      std::function<void(const QString &Section, TColor BkColor, TColor TextColor, TFontStyles Style)>;

  // PasSyn is the main window's highlighter and must outlive the dialog.
  explicit TStyleOptionsForm(TSynPasSyn *PasSyn, QWidget *Parent = nullptr);

  void SetWriteSettings(TWriteSettings Value) { FWriteSettings = std::move(Value); }

  // The colours the swatches show.
  TColor CodeColor() const { return FCodeColor; }
  TColor BkColor() const { return FBkColor; }

  // Event handlers.
  void FormShow();
  void Cb_CodeStyleChange();
  void Btn_SelectCodeColorClick();
  void Btn_SelectBkColorClick();
  void Btn_OKClick();

  QLabel *Label1 = nullptr;
  QComboBox *Cb_CodeStyle = nullptr;
  QPushButton *Btn_OK = nullptr;
  QGroupBox *qvGroupBox = nullptr;
  QLabel *Label2 = nullptr;
  QLabel *PCodeColor = nullptr;
  QPushButton *Btn_SelectCodeColor = nullptr;
  QLabel *Label3 = nullptr;
  QLabel *PBkColor = nullptr;
  QPushButton *Btn_SelectBkColor = nullptr;
  QCheckBox *Cb_Bold = nullptr;
  QCheckBox *Cb_Italic = nullptr;
  QCheckBox *Cb_Underline = nullptr;
  QCheckBox *Cb_StrikeOut = nullptr;
  TColorDialog *ColorDialog = nullptr;

protected:
  void showEvent(QShowEvent *Event) override;

private:
  void SetSwatch(QLabel *Swatch, TColor &Field, TColor Value);
  // Reads the chosen attribute's look into the swatches and check boxes.
  void ShowAttribute(const TSynHighlighterAttributes &Attr);
  // Gives the chosen attribute the look the dialog shows.
  void ApplyAttribute(TSynHighlighterAttributes &Attr) const;

  QPointer<TSynPasSyn> FPasSyn;
  TWriteSettings FWriteSettings;
  TColor FCodeColor = clBlack;
  TColor FBkColor = clBlack;
};
