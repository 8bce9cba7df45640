#pragma once

#include "model/TSynPasSyn.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TColorDialog;
class TqvIniFile;

// The style options dialog: shows the look of one highlighter attribute at a time (foreground
// and background colour, bold, italic, underline, strike-out) and, on "应用", puts the shown
// look into the highlighter at once and records "BkColor", "TextColor" and "FontStyle" in the
// attribute's section of the settings document (added at its end when missing); nothing is
// written to disk here. Every read and apply goes through a fresh code-style binding.
// Modeless; closing only hides it, and it keeps what it showed. User-interface thread only.
class TStyleOptionsForm : public QDialog {
  Q_OBJECT
public:
  // PasSyn is the main window's highlighter, IniFile its settings document (either may be
  // set later); both must outlive the dialog.
  explicit TStyleOptionsForm(TSynPasSyn *PasSyn, TqvIniFile *IniFile, QWidget *Parent = nullptr);

  void SetPasSyn(TSynPasSyn *Value) { FPasSyn = Value; }
  void SetIniFile(TqvIniFile *Value) { FIniFile = Value; }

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
  TqvIniFile *FIniFile;
  TColor FCodeColor = clBlack;
  TColor FBkColor = clBlack;
};
