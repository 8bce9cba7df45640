#pragma once

#include "model/DelphiVersion.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TqvLabBtnEdit;
class TqvMessageBox;

// The folder import dialog: the folder to import, the extensions to take, one group for
// everything (an existing group chosen from the list, or a new name typed) or one group per
// folder, and the Delphi version to tag the codes with. OK checks the entries and closes; the
// choices survive from one showing to the next, the group list is refilled on every showing.
// User-interface thread only.
class TImportFolderForm : public QDialog {
  Q_OBJECT
public:
  explicit TImportFolderForm(TqvMessageBox &MessageBox, QWidget *Parent = nullptr);

  // The groups offered, in the main window's order.
  void SetGroupNames(const QStringList &Names);

  QString Folder() const;
  QStringList Extensions() const;
  bool GroupPerFolder() const;
  // One group: the position of the group chosen in the list given, or -1 when a name was typed
  // that is not in it (GroupName then).
  int GroupIndex() const;
  QString GroupName() const;
  TDelphiVersion Version() const;

  void Edit_FolderRightButtonClick();
  void Btn_OKClick();

  TqvLabBtnEdit *Edit_Folder = nullptr;
  TqvLabBtnEdit *Edit_Extensions = nullptr;
  QRadioButton *Rb_OneGroup = nullptr;
  QRadioButton *Rb_PerFolder = nullptr;
  QComboBox *Cb_Group = nullptr;
  QLabel *Label1 = nullptr;
  QComboBox *Cb_DelphiVersion = nullptr;
  QPushButton *Btn_OK = nullptr;
  QPushButton *Btn_Cancel = nullptr;

private:
  TqvMessageBox &FMessageBox;
  QStringList FGroupNames;
};
