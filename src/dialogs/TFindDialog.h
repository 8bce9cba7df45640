#pragma once

#include <QDialog>
#include <QFlags>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Options of the find and replace dialogs: what the user chose and which button was pressed.
enum TFindOption : unsigned {
  frDown = 1u << 0,     // search downwards (the replace dialog always has it)
  frFindNext = 1u << 1, // "Find Next" was pressed
  frHideMatchCase = 1u << 2,
  frHideWholeWord = 1u << 3,
  frHideUpDown = 1u << 4,
  frMatchCase = 1u << 5,
  frDisableMatchCase = 1u << 6,
  frDisableUpDown = 1u << 7,
  frDisableWholeWord = 1u << 8,
  frReplace = 1u << 9,     // "Replace" was pressed
  frReplaceAll = 1u << 10, // "Replace All" was pressed
  frWholeWord = 1u << 11,
};
Q_DECLARE_FLAGS(TFindOptions, TFindOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFindOptions)

// The modeless find dialog: find text, direction up or down, match case, whole word,
// "Find Next" (raises OnFind) and "Cancel" (hides the dialog). Execute shows it beside the
// main window; it stays open until the user closes it. User-interface thread only.
class TFindDialog : public QDialog {
  Q_OBJECT
public:
  explicit TFindDialog(QWidget *Parent = nullptr);

  QString FindText() const;
  void SetFindText(const QString &Value);
  TFindOptions Options() const { return FOptions; }
  void SetOptions(TFindOptions Value);

  // Shows the dialog (modeless) and brings it to the front.
  bool Execute();
  void CloseDialog() { hide(); }

  QLineEdit *Edit_FindText = nullptr;
  QCheckBox *Cb_WholeWord = nullptr;
  QCheckBox *Cb_MatchCase = nullptr;
  QGroupBox *Gb_Direction = nullptr;
  QRadioButton *Rb_Up = nullptr;
  QRadioButton *Rb_Down = nullptr;
  QPushButton *Btn_FindNext = nullptr;
  QPushButton *Btn_Cancel = nullptr;

signals:
  // "Find Next": Options hold frFindNext and the direction, case and whole-word choices.
  void OnFind(TFindDialog *Sender, const QString &FindText, TFindOptions Options);

protected:
  // Builds the controls; the replace dialog adds its own and has no direction.
  TFindDialog(bool Replace, QWidget *Parent);
  // Shows the options' choices in the controls.
  virtual void ShowOptions();
  virtual void UpdateButtons();
  // Sets the button flag (frFindNext, frReplace or frReplaceAll), clearing the others.
  void SetPressed(TFindOption Button);

  QLabel *Label_FindText = nullptr;
  TFindOptions FOptions = frDown;
};
