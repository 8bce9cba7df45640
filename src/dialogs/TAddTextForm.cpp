#include "TAddTextForm.h"

#include "components/TSynEdit.h"
#include "dialogs/TFileDialog.h"
#include "dialogs/TFormHelpers.h"
#include "dialogs/TqvLabBtnEdit.h"
#include "dialogs/TqvMessageBox.h"
#include "dialogs/TqvRecDrag.h"
#include "importer/TFileCode.h"
#include "importer/TSourceNames.h"
#include "model/MessageCut.h"
#include "textcodec/TEncodingCatalog.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {

// Files larger than this are not read (as for a folder import).
constexpr qint64 SizeLimit = 64 * 1024 * 1024;

// Code file extensions the drop takes: ".PAS", ".DPK", ".DPR", ASCII letters of any case.
bool IsCodeFile(const QString &Path)
{
  const QString Name = QFileInfo(Path).fileName();
  const qsizetype Dot = Name.lastIndexOf(u'.');
  QString Ext = Dot < 0 ? QString() : Name.mid(Dot);
  // ASCII letters only: other letters keep their case.
  for (QChar &C : Ext)
    if (C >= u'a' && C <= u'z') C = QChar(C.unicode() - u'a' + u'A');
  return Ext == QLatin1String(".PAS") || Ext == QLatin1String(".DPK") || Ext == QLatin1String(".DPR");
}

// The file field's text for several files: each path in double quotes.
QString QuotedList(const QStringList &Paths)
{
  QStringList Quoted;
  for (const QString &P : Paths)
    Quoted.append(u'"' + P + u'"');
  return Quoted.join(u' ');
}

} // namespace

TAddTextForm::TAddTextForm(TqvMessageBox &MessageBox, TFileDialog &OpenDialog, QWidget *Parent)
    : QDialog(Parent), FMessageBox(MessageBox), FOpenDialog(OpenDialog)
{
  setObjectName(QStringLiteral("AddTextForm"));
  setWindowTitle(tr("添加代码"));
  setAccessibleName(windowTitle());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  QFont Font(QStringLiteral("Tahoma"));
  Font.setPixelSize(11);
  setFont(Font);
  setFixedSize(600, 402);

  Edit_FileName = TFormHelpers::Named(new TqvLabBtnEdit(this), "Edit_FileName", tr("文件"));
  Edit_FileName->setGeometry(42, 8, 550, 19);
  Edit_FileName->SetLabelCaption(tr("文件: "));
  Edit_FileName->SetButtonStyle(bsOpen);
  Edit_FileName->SetButtonVisible(true);

  Edit_Name = TFormHelpers::Named(new TqvLabBtnEdit(this), "Edit_Name", tr("名称"));
  Edit_Name->setGeometry(40, 33, 121, 21);
  Edit_Name->SetLabelCaption(tr("名称: "));

  Label1 = TFormHelpers::Named(new QLabel(tr("Delphi版本: "), this), "Label1", tr("Delphi版本"));
  Label1->move(167, 36);
  Label1->adjustSize();
  Cb_DelphiVersion = TFormHelpers::Named(new QComboBox(this), "Cb_DelphiVersion", tr("Delphi版本"));
  Cb_DelphiVersion->setGeometry(233, 33, 112, 21);
  TFormHelpers::FitCaption(Label1, Cb_DelphiVersion);
  Cb_DelphiVersion->addItems(DelphiVersionCaptions());
  Cb_DelphiVersion->setCurrentIndex(0);
  Label1->setBuddy(Cb_DelphiVersion);

  Label2 = TFormHelpers::Named(new QLabel(tr("组: "), this), "Label2", tr("组"));
  Label2->move(16, 64);
  Label2->adjustSize();
  Cb_Nodes = TFormHelpers::Named(new QComboBox(this), "Cb_Nodes", tr("组"));
  Cb_Nodes->setGeometry(41, 60, 120, 21);
  TFormHelpers::FitCaption(Label2, Cb_Nodes);
  Label2->setBuddy(Cb_Nodes);

  //: Label of the list of encodings a file can be read in
  const QString EncodingCaption = tr("编码");
  Label3 = TFormHelpers::Named(new QLabel(EncodingCaption + QStringLiteral(": "), this), "Label3",
                               EncodingCaption);
  Label3->move(167, 64);
  Label3->adjustSize();
  Cb_Encoding = TFormHelpers::Named(new QComboBox(this), "Cb_Encoding", EncodingCaption);
  Cb_Encoding->setGeometry(233, 60, 112, 21);
  for (const TEncodingInfo &E : TEncodingCatalog::Offered())
    Cb_Encoding->addItem(E.Name, E.Iconv);
  Label3->setBuddy(Cb_Encoding);
  //: Accessible name of the line that says how the file is read (encoding found, bytes that do not decode)
  Lbl_Status = TFormHelpers::Named(new QLabel(this), "Lbl_Status", tr("编码状态"));
  Lbl_Status->setGeometry(352, 58, 240, 26);
  Lbl_Status->setWordWrap(true);

  //: Label of the text preview of the file
  const QString PreviewCaption = tr("预览");
  Label4 =
      TFormHelpers::Named(new QLabel(PreviewCaption + QStringLiteral(": "), this), "Label4", PreviewCaption);
  Label4->move(8, 91);
  Label4->adjustSize();
  //: Accessible name of the list that picks which of several files the preview shows
  Cb_Files = TFormHelpers::Named(new QComboBox(this), "Cb_Files", tr("预览文件"));
  // The file list starts right of its caption, also when a translation makes the caption wider.
  const int FilesLeft = std::max(41, Label4->x() + Label4->width() + 2);
  Cb_Files->setGeometry(FilesLeft, 87, 345 - FilesLeft, 21);
  Cb_Files->setVisible(false);
  Label4->setBuddy(Cb_Files);
  Memo_Preview = TFormHelpers::Named(new TSynEdit(this), "Memo_Preview", PreviewCaption);
  Memo_Preview->setGeometry(8, 113, 584, 250);
  Memo_Preview->setReadOnly(true);

  Btn_OK = TFormHelpers::Named(new QPushButton(tr("确定"), this), "Btn_OK", tr("确定"));
  Btn_OK->setGeometry(432, 372, 75, 21);
  Btn_OK->setDefault(true);
  Btn_Cancel = TFormHelpers::Named(new QPushButton(tr("取消"), this), "Btn_Cancel", tr("取消"));
  Btn_Cancel->setGeometry(517, 372, 75, 21);

  setTabOrder(Edit_FileName, Edit_Name);
  setTabOrder(Edit_Name, Cb_DelphiVersion);
  setTabOrder(Cb_DelphiVersion, Cb_Nodes);
  setTabOrder(Cb_Nodes, Cb_Encoding);
  setTabOrder(Cb_Encoding, Cb_Files);
  setTabOrder(Cb_Files, Memo_Preview);
  setTabOrder(Memo_Preview, Btn_OK);
  setTabOrder(Btn_OK, Btn_Cancel);

  qvRecDrag = new TqvRecDrag(this);
  qvRecDrag->setObjectName(QStringLiteral("qvRecDrag"));
  qvRecDrag->SetControl(Edit_FileName);

  connect(Edit_FileName, &TqvLabBtnEdit::OnRightButtonClick, this,
          [this] { Edit_FileNameRightButtonClick(); });
  // A path typed, pasted or set by the program's caller: one file, read when needed.
  connect(Edit_FileName, &QLineEdit::textChanged, this, [this] {
    if (!FFilling) FileFieldEdited();
  });
  connect(Edit_FileName, &QLineEdit::editingFinished, this, [this] {
    if (FCurrent < 0 && !FFiles.empty()) ShowFile(0);
  });
  connect(qvRecDrag, &TqvRecDrag::OnReceiveFiles, this, &TAddTextForm::qvRecDragReceiveFiles);
  connect(Btn_OK, &QPushButton::clicked, this, &TAddTextForm::Btn_OKClick);
  connect(Btn_Cancel, &QPushButton::clicked, this, &TAddTextForm::Btn_CancelClick);
  connect(Cb_Encoding, &QComboBox::currentIndexChanged, this, &TAddTextForm::Cb_EncodingChange);
  connect(Cb_Files, &QComboBox::currentIndexChanged, this, &TAddTextForm::Cb_FilesChange);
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
  return TSourceNames::CodeName(QFileInfo(Path).fileName());
}

QString TAddTextForm::ReadError(const QString &Path, const TFileRead &Read)
{
  const QString Reason =
      Read.Status == TReadStatus::TooLarge  ? QStringLiteral("File too large (64 MB at most)")
      : Read.Status == TReadStatus::Changed ? QStringLiteral("The file changed while it was read")
                                            : Read.Error;
  return QStringLiteral("Cannot open file \"%1\". %2")
      .arg(TSourceNames::ForMessage(QDir::toNativeSeparators(Path)), Reason);
}

bool TAddTextForm::LoadCodeFile(const QString &Path, QString &Code, QString &Error)
{
  const TFileRead Read = TFileReader::Read(QFile::encodeName(Path), SizeLimit);
  if (Read.Status != TReadStatus::Ok) {
    Error = ReadError(Path, Read);
    return false;
  }
  const TSourceText Text =
      TSourceText::FromBytes(Read.Bytes, TEncodingDetector::Detect(Read.Bytes, {}), false);
  Code = TSourceText::StoredText(Text.Stored);
  return true;
}

QStringList TAddTextForm::Files() const
{
  QStringList Paths;
  for (const TFileState &F : FFiles)
    Paths.append(F.Path);
  return Paths;
}

void TAddTextForm::SetFiles(const QStringList &Paths)
{
  FFiles.clear();
  for (const QString &P : Paths) {
    if (P.isEmpty()) continue;
    TFileState F;
    F.Path = P;
    FFiles.push_back(std::move(F));
  }
  ShowFileField();
  FFilling = true;
  Cb_Files->clear();
  for (qsizetype I = 0; I < Paths.size(); ++I)
    //: An entry of the list of files to add: its number, how many, its name
    Cb_Files->addItem(tr("%1/%2: %3").arg(I + 1).arg(Paths.size()).arg(QFileInfo(Paths[I]).fileName()));
  FFilling = false;
  Cb_Files->setVisible(FFiles.size() > 1);
  // With several files each code is named after its file.
  Edit_Name->setEnabled(FFiles.size() <= 1);
  //: Shown in the name field when several files are added: each is named after its file
  Edit_Name->setPlaceholderText(FFiles.size() > 1 ? tr("按文件名") : QString());
  FCurrent = -1;
  ShowFile(FFiles.empty() ? -1 : 0);
}

void TAddTextForm::ShowFileField()
{
  const QStringList Paths = Files();
  const bool Was = FFilling;
  FFilling = true;
  Edit_FileName->setText(Paths.size() == 1 ? Paths.first() : QuotedList(Paths));
  FFilling = Was;
}

void TAddTextForm::FileFieldEdited()
{
  // A path typed or pasted: one file, read when the field is left or on OK.
  FFiles.clear();
  const QString Path = Edit_FileName->text();
  if (!Path.isEmpty()) {
    TFileState F;
    F.Path = Path;
    FFiles.push_back(std::move(F));
  }
  FFilling = true;
  Cb_Files->clear();
  FFilling = false;
  Cb_Files->setVisible(false);
  Edit_Name->setEnabled(true);
  Edit_Name->setPlaceholderText(QString());
  FCurrent = -1;
  Memo_Preview->Lines().Clear();
  Lbl_Status->clear();
}

TAddTextForm::TFileState &TAddTextForm::Prepared(int Index)
{
  TFileState &F = FFiles[static_cast<size_t>(Index)];
  if (!F.Loaded) {
    F.Read = TFileReader::Read(QFile::encodeName(F.Path), SizeLimit);
    if (F.Read.Status == TReadStatus::Ok)
      F.Detected =
          TEncodingDetector::Detect(F.Read.Bytes, FPreferences ? FPreferences() : TEncodingPreferences{});
    F.Loaded = true;
    F.Decoded = false;
  }
  if (F.Read.Status == TReadStatus::Ok && !F.Decoded) {
    F.Text = F.Chosen.isEmpty() ? TSourceText::FromBytes(F.Read.Bytes, F.Detected, true)
                                : TSourceText::FromBytes(QByteArrayView(F.Read.Bytes), F.Chosen, true);
    F.Decoded = true;
  }
  return F;
}

QByteArray TAddTextForm::Encoding(const TFileState &F) const
{
  return F.Chosen.isEmpty() ? F.Detected.Encoding : F.Chosen;
}

QByteArray TAddTextForm::EncodingOf(int Index)
{
  if (Index < 0 || Index >= static_cast<int>(FFiles.size())) return {};
  return Encoding(Prepared(Index));
}

QString TAddTextForm::StatusText(const TFileState &F) const
{
  switch (F.Read.Status) {
  case TReadStatus::Unreadable:
    //: The file could not be read (%1: the system's reason)
    return tr("无法读取文件: %1").arg(F.Read.Error);
  case TReadStatus::TooLarge:
    //: The file is larger than what the program reads
    return tr("文件过大 (上限 64 MB)");
  case TReadStatus::Changed:
    //: The file kept changing while it was read
    return tr("读取时文件被修改");
  case TReadStatus::Ok:
    break;
  }
  QStringList Parts;
  if (F.Detected.Binary)
    //: The file looks binary (%1: the line of its first NUL byte)
    Parts << tr("二进制文件 (第 %1 行有 NUL 字节)").arg(F.Detected.NulLine);
  if (!F.Text.Report.Clean())
    //: Bytes that do not decode: %1 how many, %2 the encoding, %3 the line of the first
    Parts << tr("%1 个字节无法按 %2 解码, 第一处在第 %3 行")
                 .arg(F.Text.Report.ReplacedBytes)
                 .arg(TEncodingCatalog::DisplayName(Encoding(F)))
                 .arg(F.Text.Report.FirstBadLine);
  else if (!F.Chosen.isEmpty())
    //: The user chose the encoding
    Parts << tr("已手动选择编码");
  else if (!F.Detected.Sure)
    //: The encoding was detected but is a guess
    Parts << tr("自动检测的编码不确定, 请检查预览");
  else
    //: The encoding was detected
    Parts << tr("自动检测的编码");
  return Parts.join(QStringLiteral("; "));
}

void TAddTextForm::ShowFile(int Index)
{
  FCurrent = Index;
  FFilling = true;
  if (Index < 0) {
    Memo_Preview->Lines().Clear();
    Lbl_Status->clear();
    FFilling = false;
    return;
  }
  if (Cb_Files->isVisible() || Cb_Files->count() > Index) Cb_Files->setCurrentIndex(Index);
  TFileState &F = Prepared(Index);
  const QByteArray Name = Encoding(F);
  int Item = Name.isEmpty() ? -1 : Cb_Encoding->findData(Name);
  if (Item < 0 && !Name.isEmpty()) {
    // An encoding found that is not among the offered ones (a Mac or DOS code page).
    Cb_Encoding->addItem(TEncodingCatalog::DisplayName(Name), Name);
    Item = Cb_Encoding->count() - 1;
  }
  Cb_Encoding->setCurrentIndex(Item);
  Cb_Encoding->setEnabled(F.Read.Status == TReadStatus::Ok);
  Memo_Preview->Lines().SetText(F.Read.Status == TReadStatus::Ok ? F.Text.Text : QString());
  Lbl_Status->setText(StatusText(F));
  FFilling = false;
}

void TAddTextForm::Cb_EncodingChange(int Index)
{
  if (FFilling || FCurrent < 0 || Index < 0) return;
  TFileState &F = FFiles[static_cast<size_t>(FCurrent)];
  const QByteArray Name = Cb_Encoding->itemData(Index).toByteArray();
  F.Chosen = Name == F.Detected.Encoding ? QByteArray() : Name;
  F.Decoded = false;
  if (FOnEncodingChosen) FOnEncodingChosen(Name);
  ShowFile(FCurrent);
}

void TAddTextForm::Cb_FilesChange(int Index)
{
  if (FFilling || Index < 0 || Index >= static_cast<int>(FFiles.size())) return;
  ShowFile(Index);
}

void TAddTextForm::Edit_FileNameRightButtonClick()
{
  FOpenDialog.SetFilter(QStringLiteral(
      "( Pas,Dpk,Dpr  ile )|*.pas;*.dpk;*.dpr|( Pas File )|*.pas|( Dpk File )|*.dpk|( Dpr File )|*.dpr"));
  FOpenDialog.SetFileName(QString());
  FOpenDialog.SetMultiSelect(true);
  const bool Chosen = FOpenDialog.Execute();
  FOpenDialog.SetMultiSelect(false);
  if (!Chosen) return;
  const QStringList Paths = FOpenDialog.FileNames();
  SetFiles(Paths);
  Edit_Name->setText(Paths.size() == 1 ? ProposedName(Paths.first()) : QString());
}

void TAddTextForm::qvRecDragReceiveFiles(const QStringList &Filenames)
{
  QStringList Paths;
  for (const QString &F : Filenames)
    if (IsCodeFile(F) && !Paths.contains(F)) Paths.append(F);
  if (!Paths.isEmpty()) SetFiles(Paths);
}

bool TAddTextForm::Confirmed(TFileState &F)
{
  const QString Name = TSourceNames::ForMessage(QDir::toNativeSeparators(F.Path));
  if (F.Detected.Binary &&
      //: Question before a file that looks binary is added as text (%1: the file)
      !FMessageBox.QuestionDlg(
          tr("文件 \"%1\" 看起来是二进制文件 (第 %2 行有 NUL 字节).\n仍要作为文本添加吗?")
              .arg(Name, QString::number(F.Detected.NulLine))))
    return false;
  if (!F.Text.Report.Clean() &&
      //: Question before a file with bytes that do not decode is added (%1 file, %2 bytes, %3 encoding, %4
      //: line)
      !FMessageBox.QuestionDlg(
          tr("文件 \"%1\" 中有 %2 个字节无法按 %3 解码 (第一处在第 %4 行), 它们将存为替换字符.\n"
             "仍要添加吗? 选择 \"否\" 可以换一种编码.")
              .arg(Name, QString::number(F.Text.Report.ReplacedBytes),
                   TEncodingCatalog::DisplayName(Encoding(F)), QString::number(F.Text.Report.FirstBadLine))))
    return false;
  return true;
}

TCodeInsert TAddTextForm::CodeOf(TFileState &F, const QString &Name) const
{
  return TFileCode::RowOf(F.Text, QFileInfo(F.Path).absoluteFilePath(), F.Read.Size, Name,
                          static_cast<TDelphiVersion>(Cb_DelphiVersion->currentIndex()));
}

void TAddTextForm::Btn_OKClick()
{
  const bool Several = FFiles.size() > 1;
  if (!Several && Edit_Name->text().isEmpty()) {
    FMessageBox.ErrorDlg(tr("请输入一个代码名称."));
    return;
  }
  const int Group = Cb_Nodes->currentIndex();
  if (Group < 0) {
    FMessageBox.ErrorDlg(tr("请选择一个组."));
    return;
  }
  // Every file is read and, where needed, confirmed before the first one is added.
  std::vector<TCodeInsert> Codes;
  for (int I = 0; I < static_cast<int>(FFiles.size()); ++I) {
    // A path where no file is gives an empty code, as an empty field does.
    if (!QFileInfo(FFiles[static_cast<size_t>(I)].Path).isFile()) continue;
    // Read again: the file may have changed since it was shown (an encoding chosen stays).
    const QByteArray Before = FFiles[static_cast<size_t>(I)].Read.Bytes;
    FFiles[static_cast<size_t>(I)].Loaded = false;
    TFileState &F = Prepared(I);
    if (F.Read.Bytes != Before && I == FCurrent) ShowFile(I);
    if (F.Read.Status != TReadStatus::Ok) {
      const QString Error = ReadError(F.Path, F.Read);
      ShowFile(I);
      FMessageBox.ErrorDlg(Error);
      return;
    }
    if (!Confirmed(FFiles[static_cast<size_t>(I)])) {
      // The message box ran an event loop: the file is looked up again by its position.
      if (I < static_cast<int>(FFiles.size())) ShowFile(I);
      return;
    }
    TFileState &Now = FFiles[static_cast<size_t>(I)];
    Codes.push_back(CodeOf(Now, Several ? ProposedName(Now.Path) : Edit_Name->text()));
  }
  if (Codes.empty()) {
    TCodeInsert Empty;
    Empty.CodeName = Edit_Name->text();
    Empty.DelphiVersion = static_cast<TDelphiVersion>(Cb_DelphiVersion->currentIndex());
    Codes.push_back(Empty);
  }
  if (FOnAddMembers) FOnAddMembers(Group, Codes);
  accept();
}

void TAddTextForm::Btn_CancelClick()
{
  reject();
}
