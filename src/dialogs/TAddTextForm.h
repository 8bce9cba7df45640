#pragma once

#include "model/DelphiVersion.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class TFileDialog;
class TqvLabBtnEdit;
class TqvMessageBox;
class TqvRecDrag;

// The add-code dialog: the user names a code, picks its group and Delphi version and,
// optionally, a .pas, .dpk or .dpr file (chosen with the open dialog or dropped onto the file
// field) whose text becomes the code. On OK it hands everything to OnAddMember and closes.
// Created once and shown modally again and again; the file, name and version survive from one
// showing to the next, the group list is refilled on every showing. User-interface thread only.
class TAddTextForm : public QDialog {
  Q_OBJECT
public:
  // Called on OK: the group's position in the list GroupNames returned, the code's name as
  // typed, its text, its version. An exception thrown here leaves the dialog open.
  using TAddMember = std::function<void(int GroupIndex, const QString &CodeName, const QString &Code,
                                        TDelphiVersion Version)>;

  // MessageBox and OpenDialog are the main window's and must outlive the dialog.
  TAddTextForm(TqvMessageBox &MessageBox, TFileDialog &OpenDialog, QWidget *Parent = nullptr);

  // The names of the groups, in the main window's order, asked for on every showing.
  void SetGroupNames(std::function<QStringList()> Value) { FGroupNames = std::move(Value); }
  void SetOnAddMember(TAddMember Value) { FOnAddMember = std::move(Value); }

  // The name the dialog proposes for a file: its name without folder, cut before the first
  // full stop (Unit1.Tools.pas -> Unit1).
  static QString ProposedName(const QString &Path);
  // The text of a code file: decoded by its byte-order mark or in the narrow encoding, every
  // line followed by CR LF. False with Error set when the file cannot be read.
  static bool LoadCodeFile(const QString &Path, QString &Code, QString &Error);

  // Event handlers.
  void FormShow();
  void Edit_FileNameRightButtonClick();
  void qvRecDragReceiveFile(const QString &Filename);
  void Btn_OKClick();
  void Btn_CancelClick();

  TqvLabBtnEdit *Edit_FileName = nullptr;
  TqvLabBtnEdit *Edit_Name = nullptr;
  QLabel *Label1 = nullptr;
  QComboBox *Cb_DelphiVersion = nullptr;
  QLabel *Label2 = nullptr;
  QComboBox *Cb_Nodes = nullptr;
  QPushButton *Btn_OK = nullptr;
  QPushButton *Btn_Cancel = nullptr;
  TqvRecDrag *qvRecDrag = nullptr;

protected:
  void showEvent(QShowEvent *Event) override;

private:
  TqvMessageBox &FMessageBox;
  TFileDialog &FOpenDialog;
  std::function<QStringList()> FGroupNames;
  TAddMember FOnAddMember;
};
