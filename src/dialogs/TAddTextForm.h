#pragma once

#include "importer/TFileReader.h"
#include "model/DelphiVersion.h"
#include "store/TCodeInsert.h"
#include "textcodec/TEncodingDetector.h"
#include "textcodec/TSourceText.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class TFileDialog;
class TSynEdit;
class TqvLabBtnEdit;
class TqvMessageBox;
class TqvRecDrag;

// The add-code dialog: the user picks one or several .pas, .dpk or .dpr files (with the open
// dialog, or dropped onto the file field), the group and the Delphi version, and, for one file, the
// code's name; each file becomes a code, in order. Every file is read in the encoding the dialog
// shows for it: decided per file (TEncodingDetector) and changeable in the encoding list, with the
// text shown in a preview that follows the choice. A file that looks binary, or that does not
// decode without replacing bytes, is added only after the user says so; saying no leaves the dialog
// open on that file so that another encoding can be chosen. Without a file the code is empty.
// Created once and shown modally again and again; the files, name and version survive from one
// showing to the next, the group list is refilled on every showing. User-interface thread only.
class TAddTextForm : public QDialog {
  Q_OBJECT
public:
  // Called once on OK with every code to add, in the files' order (one code without text when
  // there is no file): the group's position in the list GroupNames returned and the codes (name,
  // stored bytes, version and, for a file, its origin). They are meant to go in together; an
  // exception thrown here leaves the dialog open.
  using TAddMembers = std::function<void(int GroupIndex, std::vector<TCodeInsert> &Codes)>;

  // MessageBox and OpenDialog are the main window's and must outlive the dialog.
  TAddTextForm(TqvMessageBox &MessageBox, TFileDialog &OpenDialog, QWidget *Parent = nullptr);

  // The names of the groups, in the main window's order, asked for on every showing.
  void SetGroupNames(std::function<QStringList()> Value) { FGroupNames = std::move(Value); }
  void SetOnAddMembers(TAddMembers Value) { FOnAddMembers = std::move(Value); }
  // The code pages to prefer when a file reads alike in several (asked for each file), and where
  // the user's choice of an encoding is told (to be preferred next time).
  void SetPreferences(std::function<TEncodingPreferences()> Value) { FPreferences = std::move(Value); }
  void SetOnEncodingChosen(std::function<void(const QByteArray &Encoding)> Value)
  {
    FOnEncodingChosen = std::move(Value);
  }

  // The name proposed for a file: its name without folder and without its last extension
  // (Vcl.Forms.pas -> Vcl.Forms).
  static QString ProposedName(const QString &Path);
  // The code text of a file as the dialog adds it when nobody changes the encoding: decoded in the
  // encoding decided for it, every line followed by CR LF. False with Error set when the file
  // cannot be read.
  static bool LoadCodeFile(const QString &Path, QString &Code, QString &Error);

  // The files to add, as chosen, dropped or typed.
  QStringList Files() const;
  // Takes these files (read at once, the first shown in the preview).
  void SetFiles(const QStringList &Paths);
  // The encoding the file at Index will be read in (iconv name).
  QByteArray EncodingOf(int Index);

  // Event handlers.
  void FormShow();
  void Edit_FileNameRightButtonClick();
  // Files dropped together: those with a code file's extension replace the dialog's files.
  void qvRecDragReceiveFiles(const QStringList &Filenames);
  // One file dropped.
  void qvRecDragReceiveFile(const QString &Filename) { qvRecDragReceiveFiles({Filename}); }
  void Btn_OKClick();
  void Btn_CancelClick();
  void Cb_EncodingChange(int Index);
  void Cb_FilesChange(int Index);

  TqvLabBtnEdit *Edit_FileName = nullptr;
  TqvLabBtnEdit *Edit_Name = nullptr;
  QLabel *Label1 = nullptr;
  QComboBox *Cb_DelphiVersion = nullptr;
  QLabel *Label2 = nullptr;
  QComboBox *Cb_Nodes = nullptr;
  QLabel *Label3 = nullptr;
  QComboBox *Cb_Encoding = nullptr;
  QLabel *Lbl_Status = nullptr;
  QLabel *Label4 = nullptr;
  QComboBox *Cb_Files = nullptr;
  TSynEdit *Memo_Preview = nullptr;
  QPushButton *Btn_OK = nullptr;
  QPushButton *Btn_Cancel = nullptr;
  TqvRecDrag *qvRecDrag = nullptr;

protected:
  void showEvent(QShowEvent *Event) override;

private:
  // One file of the dialog: its bytes once read, the encoding decided and the one chosen, and
  // the text read in the chosen one.
  struct TFileState {
    QString Path;
    bool Loaded = false;
    TFileRead Read;
    TEncodingDecision Detected;
    QByteArray Chosen; // empty: the detected encoding
    bool Decoded = false;
    TSourceText Text;
  };

  TFileState &Prepared(int Index);
  QByteArray Encoding(const TFileState &F) const;
  void ShowFile(int Index);
  void ShowFileField();
  void FileFieldEdited();
  // Asks about a binary or undecodable file; true when it may be added.
  bool Confirmed(TFileState &F);
  TCodeInsert CodeOf(TFileState &F, const QString &Name) const;
  QString StatusText(const TFileState &F) const;
  static QString ReadError(const QString &Path, const TFileRead &Read);

  TqvMessageBox &FMessageBox;
  TFileDialog &FOpenDialog;
  std::function<QStringList()> FGroupNames;
  TAddMembers FOnAddMembers;
  std::function<TEncodingPreferences()> FPreferences;
  std::function<void(const QByteArray &)> FOnEncodingChosen;
  std::vector<TFileState> FFiles;
  int FCurrent = -1;
  bool FFilling = false; // the lists are being filled by the program, not changed by the user
};
