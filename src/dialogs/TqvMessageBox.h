#pragma once

#include "dialogs/TqvWave.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

// Button set of Execute.
enum TMessageBoxType { mbtOk, mbtYesNo, mbtOkCancel, mbtAbortRetryIgnore, mbtYesNoCancel, mbtRetryCancel };
// Icon of Execute; mbCustom shows the icon named by BoxResIcon.
enum TMessageBoxIcon { mbiNone, mbiInformation, mbiQuestion, mbiWarning, mbiError, mbCustom };
// Default button of Execute.
enum TMessageDefButton { mdbButton1, mdbButton2, mdbButton3, mdbButton4 };
// Result of Execute. OK has no member of its own and gives merNone.
enum TMessageExecResult {
  merNone,
  merCancel,
  merAbort,
  merRetry,
  merIgnore,
  merYes,
  merNo,
  merClose,
  merTryAgain,
  merContinue
};
// Language of the titles of the ...Box operations.
enum TMessageLanguage { MlEnglish, MlChinese };

// The program's message and input boxes: errors, warnings, questions and name prompts.
// Execute and the ...Box operations show a box titled in MessageLanguage with the button
// captions of the toolkit's language; the ...Dlg operations always show the titles "Error",
// "Warning", "Confirm", "Information" and the buttons "OK", "&Yes", "&No". Every operation is
// modal and goes through TDialogSeam. Properties are state: the ...Box operations leave their
// icon, buttons, text and title in them. User-interface thread only.
class TqvMessageBox : public QObject {
  Q_OBJECT
public:
  // The owner's window (when the owner is a widget) becomes the owner of the boxes.
  explicit TqvMessageBox(QObject *AOwner = nullptr);

  TMessageBoxType BoxType() const { return FBoxType; }
  void SetBoxType(TMessageBoxType Value) { FBoxType = Value; }
  TMessageBoxIcon BoxIcon() const { return FBoxIcon; }
  void SetBoxIcon(TMessageBoxIcon Value) { FBoxIcon = Value; }
  TMessageDefButton BoxButton() const { return FBoxButton; }
  void SetBoxButton(TMessageDefButton Value) { FBoxButton = Value; }
  // Message text of Execute; prompt of InputBox.
  QString BoxText() const { return FBoxText; }
  void SetBoxText(const QString &Value) { FBoxText = Value; }
  // Title of Execute and of InputBox.
  QString BoxCaption() const { return FBoxCaption; }
  void SetBoxCaption(const QString &Value) { FBoxCaption = Value; }
  // An icon of the program (resource path, file or theme icon name), shown with mbCustom.
  QString BoxResIcon() const { return FBoxResIcon; }
  void SetBoxResIcon(const QString &Value) { FBoxResIcon = Value; }
  bool ShowHelpButton() const { return FShowHelpButton; }
  void SetShowHelpButton(bool Value) { FShowHelpButton = Value; }
  // The owner window the last InformationBox, ErrorBox or WarningBox used.
  QWidget *Handle() const { return FHandle; }
  void SetHandle(QWidget *Value) { FHandle = Value; }
  TMessageLanguage MessageLanguage() const { return FMessageLanguage; }
  void SetMessageLanguage(TMessageLanguage Value) { FMessageLanguage = Value; }
  // Played while an mbCustom box is open.
  TqvWave &Wave() { return FWave; }

  TMessageExecResult Execute();

  void InformationBox(const QString &MText);
  void ErrorBox(const QString &MText);
  void WarningBox(const QString &MText);
  // True when Yes was pressed.
  bool QuestionBox(const QString &MText);

  void InformationDlg(const QString &MText);
  void ErrorDlg(const QString &MText);
  void WarningDlg(const QString &MText);
  // True exactly when Yes was chosen (Escape and the close button count as No).
  bool QuestionDlg(const QString &MText);

  // One-line input titled BoxCaption with the prompt BoxText, starting with S. On OK, S takes
  // the text entered and the result is true when it is not empty; on Cancel S is unchanged
  // and the result is false.
  bool InputBox(QString &S);
  // The same with an empty edit; true when the user chose OK, even with an empty text.
  // The text entered reaches the caller through OnInputDlgExecute only.
  bool InputBox();

signals:
  void AfterExecute(TqvMessageBox *Sender, TMessageExecResult ExecutionResult);
  void OnHelpButtonClick(QObject *Sender);
  void OnInputDlgExecute(const QString &put, bool Return);

private:
  void ShowBox(TMessageBoxIcon Icon, const QString &MText, const QString &English, const QString &Chinese);
  int ShowDlg(int Icon, const QString &Title, const QString &MText, bool YesNo);
  QWidget *OwnerWindow() const;

  TMessageBoxType FBoxType = mbtOk;
  TMessageBoxIcon FBoxIcon = mbiNone;
  TMessageDefButton FBoxButton = mdbButton1;
  QString FBoxText;
  QString FBoxCaption;
  QString FBoxResIcon;
  bool FShowHelpButton = false;
  QPointer<QWidget> FHandle;
  TMessageLanguage FMessageLanguage = MlChinese;
  QPointer<QWidget> FOwnerWindow;
  TqvWave FWave;
};
