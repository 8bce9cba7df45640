#include "TAddTextForm.h"

#include "dialogs/TFormHelpers.h"

#include "dialogs/TFileDialog.h"
#include "dialogs/TqvLabBtnEdit.h"
#include "dialogs/TqvMessageBox.h"
#include "dialogs/TqvRecDrag.h"
#include "model/MessageCut.h"
#include "model/TAnsiCodec.h"
#include "model/TStringLines.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

TAddTextForm::TAddTextForm(TqvMessageBox &MessageBox, TFileDialog &OpenDialog, QWidget *Parent)
    : QDialog(Parent), FMessageBox(MessageBox), FOpenDialog(OpenDialog)
{
  setObjectName(QStringLiteral("AddTextForm"));
  setWindowTitle(QStringLiteral("添加代码"));
  setAccessibleName(windowTitle());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  QFont Font(QStringLiteral("Tahoma"));
  Font.setPixelSize(11);
  setFont(Font);
  setFixedSize(355, 90);

  Edit_FileName = TFormHelpers::Named(new TqvLabBtnEdit(this), "Edit_FileName", QStringLiteral("文件"));
  Edit_FileName->setGeometry(42, 8, 305, 19);
  Edit_FileName->SetLabelCaption(QStringLiteral("文件: "));
  Edit_FileName->SetButtonStyle(bsOpen);
  Edit_FileName->SetButtonVisible(true);

  Edit_Name = TFormHelpers::Named(new TqvLabBtnEdit(this), "Edit_Name", QStringLiteral("名称"));
  Edit_Name->setGeometry(40, 33, 121, 21);
  Edit_Name->SetLabelCaption(QStringLiteral("名称: "));

  Label1 = TFormHelpers::Named(new QLabel(QStringLiteral("Delphi版本: "), this), "Label1", QStringLiteral("Delphi版本"));
  Label1->move(167, 36);
  Label1->adjustSize();
  Cb_DelphiVersion = TFormHelpers::Named(new QComboBox(this), "Cb_DelphiVersion", QStringLiteral("Delphi版本"));
  Cb_DelphiVersion->setGeometry(233, 33, 112, 21);
  Cb_DelphiVersion->addItems(DelphiVersionCaptions());
  Cb_DelphiVersion->setCurrentIndex(0);
  Label1->setBuddy(Cb_DelphiVersion);

  Label2 = TFormHelpers::Named(new QLabel(QStringLiteral("组: "), this), "Label2", QStringLiteral("组"));
  Label2->move(16, 64);
  Label2->adjustSize();
  Cb_Nodes = TFormHelpers::Named(new QComboBox(this), "Cb_Nodes", QStringLiteral("组"));
  Cb_Nodes->setGeometry(41, 60, 120, 21);
  Label2->setBuddy(Cb_Nodes);

  Btn_OK = TFormHelpers::Named(new QPushButton(QStringLiteral("确定"), this), "Btn_OK", QStringLiteral("确定"));
  Btn_OK->setGeometry(176, 60, 75, 21);
  Btn_OK->setDefault(true);
  Btn_Cancel = TFormHelpers::Named(new QPushButton(QStringLiteral("取消"), this), "Btn_Cancel", QStringLiteral("取消"));
  Btn_Cancel->setGeometry(272, 60, 75, 21);

  setTabOrder(Edit_FileName, Edit_Name);
  setTabOrder(Edit_Name, Cb_DelphiVersion);
  setTabOrder(Cb_DelphiVersion, Cb_Nodes);
  setTabOrder(Cb_Nodes, Btn_OK);
  setTabOrder(Btn_OK, Btn_Cancel);

  qvRecDrag = new TqvRecDrag(this);
  qvRecDrag->setObjectName(QStringLiteral("qvRecDrag"));
  qvRecDrag->SetControl(Edit_FileName);

  connect(Edit_FileName, &TqvLabBtnEdit::OnRightButtonClick, this,
          [this] { Edit_FileNameRightButtonClick(); });
  connect(qvRecDrag, &TqvRecDrag::OnReceiveFile, this, &TAddTextForm::qvRecDragReceiveFile);
  connect(Btn_OK, &QPushButton::clicked, this, &TAddTextForm::Btn_OKClick);
  connect(Btn_Cancel, &QPushButton::clicked, this, &TAddTextForm::Btn_CancelClick);
}

void TAddTextForm::showEvent(QShowEvent *Event)
{
  TFormHelpers::CenterOnScreen(this);
  FormShow();
  QDialog::showEvent(Event);
}

void TAddTextForm::FormShow()
{
  Cb_Nodes->clear();
  if (FGroupNames) Cb_Nodes->addItems(FGroupNames());
  if (Cb_Nodes->count() > 0) Cb_Nodes->setCurrentIndex(0);
}

QString TAddTextForm::ProposedName(const QString &Path)
{
  const QString Name = QFileInfo(Path).fileName();
  const qsizetype Dot = Name.indexOf(u'.');
  return Dot < 0 ? Name : Name.left(Dot);
}

void TAddTextForm::Edit_FileNameRightButtonClick()
{
  FOpenDialog.SetFilter(QStringLiteral(
      "( Pas,Dpk,Dpr  ile )|*.pas;*.dpk;*.dpr|( Pas File )|*.pas|( Dpk File )|*.dpk|( Dpr File )|*.dpr"));
  FOpenDialog.SetFileName(QString());
  if (!FOpenDialog.Execute()) return;
  Edit_FileName->setText(FOpenDialog.FileName());
  Edit_Name->setText(ProposedName(FOpenDialog.FileName()));
}

void TAddTextForm::qvRecDragReceiveFile(const QString &Filename)
{
  const QString Name = QFileInfo(Filename).fileName();
  const qsizetype Dot = Name.lastIndexOf(u'.');
  QString Ext = Dot < 0 ? QString() : Name.mid(Dot);
  // ASCII letters only: other letters keep their case.
  for (QChar &C : Ext)
    if (C >= u'a' && C <= u'z') C = QChar(C.unicode() - u'a' + u'A');
  if (Ext == QLatin1String(".PAS") || Ext == QLatin1String(".DPK") || Ext == QLatin1String(".DPR"))
    Edit_FileName->setText(Filename);
}

bool TAddTextForm::LoadCodeFile(const QString &Path, QString &Code, QString &Error)
{
  QFile F(Path);
  QByteArray Bytes;
  if (F.open(QIODevice::ReadOnly)) {
    Bytes = F.readAll();
    if (F.error() == QFileDevice::NoError) {
      const QStringList Lines = TStringLines::SplitLines(TAnsiCodec::DecodeText(Bytes));
      Code.clear();
      for (const QString &L : Lines) {
        Code += L;
        Code += QLatin1String("\r\n");
      }
      return true;
    }
  }
  Error = QStringLiteral("Cannot open file \"%1\". %2")
              .arg(CutPathForMessage(QDir::toNativeSeparators(Path)), F.errorString());
  return false;
}

void TAddTextForm::Btn_OKClick()
{
  if (Edit_Name->text().isEmpty()) {
    FMessageBox.ErrorDlg(QStringLiteral("请输入一个代码名称."));
    return;
  }
  const int Group = Cb_Nodes->currentIndex();
  if (Group < 0) {
    FMessageBox.ErrorDlg(QStringLiteral("请选择一个组."));
    return;
  }
  QString Code;
  const QString Path = Edit_FileName->text();
  if (!Path.isEmpty() && QFileInfo(Path).isFile()) {
    QString Error;
    if (!LoadCodeFile(Path, Code, Error)) {
      FMessageBox.ErrorDlg(Error);
      return;
    }
  }
  if (FOnAddMember)
    FOnAddMember(Group, Edit_Name->text(), Code,
                 static_cast<TDelphiVersion>(Cb_DelphiVersion->currentIndex()));
  accept();
}

void TAddTextForm::Btn_CancelClick()
{
  reject();
}
