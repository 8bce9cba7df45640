#include "TImportFolderForm.h"

#include "dialogs/TDialogSeam.h"
#include "dialogs/TFormHelpers.h"
#include "dialogs/TqvLabBtnEdit.h"
#include "dialogs/TqvMessageBox.h"
#include "importer/TSourceNames.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

TImportFolderForm::TImportFolderForm(TqvMessageBox &MessageBox, QWidget *Parent)
    : QDialog(Parent), FMessageBox(MessageBox)
{
  setObjectName(QStringLiteral("ImportFolderForm"));
  //: Title of the folder import dialog
  setWindowTitle(tr("导入文件夹"));
  setAccessibleName(windowTitle());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  QFont Font(QStringLiteral("Tahoma"));
  Font.setPixelSize(11);
  setFont(Font);
  setFixedSize(420, 150);

  //: Label of the folder field
  const QString FolderCaption = tr("文件夹");
  Edit_Folder = TFormHelpers::Named(new TqvLabBtnEdit(this), "Edit_Folder", FolderCaption);
  Edit_Folder->setGeometry(70, 8, 342, 19);
  Edit_Folder->SetLabelCaption(FolderCaption + QStringLiteral(": "));
  Edit_Folder->SetButtonStyle(bsOpen);
  Edit_Folder->SetButtonVisible(true);

  //: Label of the field of file extensions to import
  const QString ExtensionsCaption = tr("扩展名");
  Edit_Extensions = TFormHelpers::Named(new TqvLabBtnEdit(this), "Edit_Extensions", ExtensionsCaption);
  Edit_Extensions->setGeometry(70, 33, 342, 19);
  Edit_Extensions->SetLabelCaption(ExtensionsCaption + QStringLiteral(": "));
  Edit_Extensions->setText(TSourceNames::DefaultExtensions().join(u' '));
  // The fields start right of the wider caption (a translation may be wider than the layout's room).
  const int Left =
      std::max(70, std::max(Edit_Folder->EditLabel()->width(), Edit_Extensions->EditLabel()->width()) + 10);
  for (TqvLabBtnEdit *Edit : {Edit_Folder, Edit_Extensions})
    Edit->setGeometry(Left, Edit->y(), 412 - Left, Edit->height());

  //: Import every file into one group (chosen or typed)
  Rb_OneGroup =
      TFormHelpers::Named(new QRadioButton(tr("导入到一个组:"), this), "Rb_OneGroup", tr("导入到一个组"));
  Rb_OneGroup->setGeometry(8, 60, 130, 19);
  Rb_OneGroup->setChecked(true);
  //: Accessible name of the group list of the folder import
  Cb_Group = TFormHelpers::Named(new QComboBox(this), "Cb_Group", tr("目标组"));
  Cb_Group->setGeometry(140, 58, 272, 21);
  Cb_Group->setEditable(true);
  Cb_Group->setInsertPolicy(QComboBox::NoInsert);
  //: Import each folder into a group of its own, named after its path
  Rb_PerFolder = TFormHelpers::Named(new QRadioButton(tr("每个文件夹一个组 (组名为相对路径)"), this),
                                     "Rb_PerFolder", tr("每个文件夹一个组"));
  Rb_PerFolder->setGeometry(8, 84, 404, 19);
  connect(Rb_OneGroup, &QRadioButton::toggled, Cb_Group, &QWidget::setEnabled);

  Label1 = TFormHelpers::Named(new QLabel(tr("Delphi版本: "), this), "Label1", tr("Delphi版本"));
  Label1->move(8, 118);
  Label1->adjustSize();
  Cb_DelphiVersion = TFormHelpers::Named(new QComboBox(this), "Cb_DelphiVersion", tr("Delphi版本"));
  Cb_DelphiVersion->setGeometry(74, 114, 112, 21);
  TFormHelpers::FitCaption(Label1, Cb_DelphiVersion);
  Cb_DelphiVersion->addItems(DelphiVersionCaptions());
  Label1->setBuddy(Cb_DelphiVersion);

  Btn_OK = TFormHelpers::Named(new QPushButton(tr("确定"), this), "Btn_OK", tr("确定"));
  Btn_OK->setGeometry(252, 114, 75, 21);
  Btn_OK->setDefault(true);
  Btn_Cancel = TFormHelpers::Named(new QPushButton(tr("取消"), this), "Btn_Cancel", tr("取消"));
  Btn_Cancel->setGeometry(337, 114, 75, 21);

  connect(Edit_Folder, &TqvLabBtnEdit::OnRightButtonClick, this, [this] { Edit_FolderRightButtonClick(); });
  connect(Btn_OK, &QPushButton::clicked, this, &TImportFolderForm::Btn_OKClick);
  connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TImportFolderForm::SetGroupNames(const QStringList &Names)
{
  const QString Typed = Cb_Group->currentText();
  FGroupNames = Names;
  Cb_Group->clear();
  Cb_Group->addItems(Names);
  // The group chosen last stays chosen while it exists; else the first.
  const int Index = static_cast<int>(Names.indexOf(Typed));
  Cb_Group->setCurrentIndex(Index >= 0 ? Index : (Names.isEmpty() ? -1 : 0));
  if (Index < 0 && !Typed.isEmpty() && !Names.isEmpty()) Cb_Group->setCurrentIndex(0);
}

QString TImportFolderForm::Folder() const
{
  return Edit_Folder->text().trimmed();
}

QStringList TImportFolderForm::Extensions() const
{
  return TSourceNames::ParseExtensions(Edit_Extensions->text());
}

bool TImportFolderForm::GroupPerFolder() const
{
  return Rb_PerFolder->isChecked();
}

int TImportFolderForm::GroupIndex() const
{
  const int Index = static_cast<int>(FGroupNames.indexOf(Cb_Group->currentText()));
  return Index;
}

QString TImportFolderForm::GroupName() const
{
  return Cb_Group->currentText();
}

TDelphiVersion TImportFolderForm::Version() const
{
  return static_cast<TDelphiVersion>(std::max(0, Cb_DelphiVersion->currentIndex()));
}

void TImportFolderForm::Edit_FolderRightButtonClick()
{
  TFolderRequest R;
  R.Parent = this;
  //: Title of the folder chooser of the folder import
  R.Title = tr("选择要导入的文件夹");
  R.Folder = Folder();
  if (const std::optional<QString> Chosen = TDialogSeam::Folder(R))
    Edit_Folder->setText(QDir::toNativeSeparators(*Chosen));
}

void TImportFolderForm::Btn_OKClick()
{
  if (Folder().isEmpty()) {
    //: The folder import needs a folder
    FMessageBox.ErrorDlg(tr("请选择一个文件夹."));
    return;
  }
  if (!QFileInfo(Folder()).isDir()) {
    //: The folder typed does not exist (%1: the folder)
    FMessageBox.ErrorDlg(tr("文件夹不存在: %1").arg(TSourceNames::ForMessage(Folder())));
    return;
  }
  if (Extensions().isEmpty()) {
    //: The folder import needs at least one file extension
    FMessageBox.ErrorDlg(tr("请输入至少一个扩展名."));
    return;
  }
  if (!GroupPerFolder() && GroupName().isEmpty()) {
    //: The folder import into one group needs a group
    FMessageBox.ErrorDlg(tr("请选择或输入一个组."));
    return;
  }
  accept();
}
