// Start-up and shutdown of the main window, and the making of group nodes.
#include "TMainForm.h"

#include "app/MainFormReload.h"
#include "app/TDataDir.h"
#include "app/TSnipporaApplication.h"
#include "app/TWindowPlacement.h"
#include "components/TSynEdit.h"
#include "components/TVirtualStringTree.h"
#include "concurrency/FiberPool.h"
#include "dialogs/TqvMessageBox.h"
#include "i18n/TTranslations.h"
#include "i18n/TUiLanguage.h"
#include "model/GroupNames.h"
#include "model/MessageCut.h"
#include "model/SettingsSteps.h"
#include "model/TTabExecute.h"
#include "search/TSearchIndex.h"
#include "search/TSearchIndexLoader.h"
#include "settings/TqvIniFile.h"
#include "store/ESQLite3.h"
#include "store/TCodeCatalog.h"
#include "store/TSQliteStraw.h"
#include "store/TStoreKey.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <utility>

namespace {

const QString DefaultGroupName = QStringLiteral("DefaultGroup");

QString ConfigIniPath()
{
  return TDataDir::Current() + QStringLiteral("Config.ini");
}

} // namespace

void TMainForm::FormCreate()
{
  SQliteStraw = new TSQliteStraw;
  SQliteStraw->SetReadCallBack(&CodeRowCallBack);
  FSearchLoader = std::make_unique<TSearchIndexLoader>(FSearchIndex, SQliteStraw, FiberPool);
  FNodes.clear();
  TabExecute = new TTabExecute(&SQliteStraw);
  TabExecute->OnTabExecute = [this](int Index, const TTabData &Data) { TabExecuteEvent(Index, Data); };
  IniFile = new TqvIniFile;
}

void TMainForm::showEvent(QShowEvent *Event)
{
  QMainWindow::showEvent(Event);
  if (FShown) return;
  FShown = true;
  FormShow();
}

void TMainForm::FormShow()
{
  TitleTree->SetNodeDataSize(NodeDataSize);
  QString DB3File = TDataDir::Current() + QStringLiteral("CodeData.db3");
  TColor MemoBkColor = CodeMemo->Color();
  const TLoadSettingsResult Settings = LoadSettings(*IniFile, *PasSyn, MemoBkColor, DB3File, ConfigIniPath());
  CodeMemo->SetColor(MemoBkColor);
  // Entries that could not be used kept their defaults: they are reported in one box, and the
  // start-up goes on.
  if (!Settings.Problems.isEmpty())
    qvMessageBox->WarningDlg(SettingProblemsText(Settings.Problems, ConfigIniPath()));
  SQliteStraw->SetPassword(TStoreKey::Default());
  if (FStartStoreFile.isEmpty() || !OpenStartStoreFile()) OpenStore(DB3File);
  AddAllGroupNodes();
  Btn_RefreshDataClick(nullptr);
  if (FStoreReadOnly) WarnReadOnlyStore();
}

void TMainForm::OpenStore(const QString &FileName)
{
  FStoreReadOnly = false;
  SQliteStraw->SetFileName(FileName);
  try {
    SQliteStraw->Open();
    SQliteStraw->CreateTabNameTable();
  } catch (const ESQLite3 &E) {
    try {
      SQliteStraw->Close();
    } catch (...) {
      // The failure being reported is the one that matters.
    }
    //: Cannot open the store %1:
    QString Text = tr("无法打开数据库 %1:").arg(CutPathForMessage(QDir::toNativeSeparators(FileName)));
    Text += u'\n' + CutForMessage(E.Message());
    constexpr int NotAStore = 26; // the engine's "file is not a database"
    if ((E.ErrorCode() & 0xFF) == NotAStore)
      //: The file is not a store, or it was made under another key.
      Text += u'\n' + tr("该文件不是数据库, 或者是用另一个密钥加密的.");
    throw Exception(Text);
  }
  FStoreReadOnly = SQliteStraw->ReadOnly();
}

bool TMainForm::OpenStartStoreFile()
{
  const QString FileName = std::exchange(FStartStoreFile, QString());
  try {
    // Opening a file that is not there would make a new store under a mistyped name.
    if (!QFileInfo(FileName).isFile())
      //: Cannot open the store %1: / The file does not exist.
      throw Exception(tr("无法打开数据库 %1:").arg(CutPathForMessage(QDir::toNativeSeparators(FileName))) +
                      u'\n' + tr("该文件不存在."));
    OpenStore(FileName);
  } catch (...) {
    // Told as a failure of "Open Store" is told; the recorded store opens instead.
    TSnipporaApplication::HandleException(std::current_exception());
    return false;
  }
  RecordStoreFile();
  return true;
}

void TMainForm::LanguageMenuEvent(QAction *Sender)
{
  const auto Language = static_cast<TUiLanguage>(Sender->data().toInt());
  TLanguageChoice::Record(*IniFile, Language);
  // Written now, so that the choice holds even if this run does not end normally.
  try {
    SaveSettings(*IniFile, ConfigIniPath());
  } catch (...) {
    TSnipporaApplication::HandleException(std::current_exception());
    return;
  }
  if (Language == TTranslations::Current()) return;
  // Said in both languages: the user may not read the one the windows are in now.
  qvMessageBox->InformationDlg(
      Language == TUiLanguage::English
          ? QStringLiteral(
                "Snippora will be in English from the next start.\n下次启动时, Snippora 将使用英文.")
          : QStringLiteral(
                "下次启动时, Snippora 将使用中文.\nSnippora will be in Chinese from the next start."));
}

bool TMainForm::StoreReady()
{
  if (SQliteStraw && SQliteStraw->Opened()) return true;
  //: No store is open. Open one with "File > Open Store", or make one with "File > New Store".
  qvMessageBox->WarningDlg(tr("没有打开的数据库. 请用 \"文件 > 打开数据库\" 打开一个数据库, "
                              "或用 \"文件 > 新建数据库\" 新建一个."));
  return false;
}

bool TMainForm::StoreWritable()
{
  if (!StoreReady()) return false;
  if (!FStoreReadOnly) return true;
  //: Cannot save: the store %1 can only be read (no permission to write the file or its folder, or it is on a
  //: read-only disk).
  qvMessageBox->WarningDlg(
      tr("无法保存: 数据库 %1 只能读取 (没有写入该文件或其所在文件夹的权限, 或者它在只读的磁盘上).")
          .arg(CutPathForMessage(QDir::toNativeSeparators(SQliteStraw->FileName()))));
  return false;
}

void TMainForm::WarnReadOnlyStore()
{
  //: The store %1 can only be read: its codes can be viewed, but changes cannot be saved.
  qvMessageBox->WarningDlg(tr("数据库 %1 只能读取: 可以查看其中的代码, 但不能保存修改.")
                               .arg(CutPathForMessage(QDir::toNativeSeparators(SQliteStraw->FileName()))));
}

void TMainForm::AddAllGroupNodes()
{
  // The catalogue's groups in its order, which snippora-cli lists too: "DefaultGroup" first, then
  // every group table by table name (any other group registered as "DefaultGroup" among them).
  // Views, virtual tables and other odd tables of a store from elsewhere are no groups.
  const QList<TCodeCatalog::TGroup> Groups = TCodeCatalog(*SQliteStraw).Groups();
  // A registered "DefaultGroup" without a group table (none, or one of those odd ones) gets a
  // new one, as a store without "DefaultGroup" does.
  if ((Groups.isEmpty() || !Groups.first().Default) && !FStoreReadOnly) {
    PVirtualNode Node;
    if (CreateGroup(DefaultGroupName, Node)) FNodes.append(Node);
  }
  for (const TCodeCatalog::TGroup &Group : Groups)
    FNodes.append(AddGroupTreeNode(&Group.Name, Group.Id));
}

bool TMainForm::CreateGroup(const QString &Name, PVirtualNode &Node)
{
  // Draw again while the drawn id's table exists, so a new group is never lost to a collision.
  int Id = NewGroupId();
  QString Table = GroupTableName(Id);
  for (int Tries = 0; SQliteStraw->TableExistsed(Table); ++Tries) {
    if (Tries >= 100) return false;
    Id = NewGroupId();
    Table = GroupTableName(Id);
  }
  SQliteStraw->CreateGroup(Table, Name, Id);
  Node = TitleTree->AddChild(nullptr);
  TNodeData *Data = NodeData(Node);
  Data->Kind = NodeKindGroup;
  Data->Name.Assign(Name);
  Data->TabID = Id;
  FSearchIndex->AddGroup(Id, Data->Name.ToString());
  return true;
}

PVirtualNode TMainForm::AddGroupTreeNode(const QString *Name, int Id)
{
  const QString Registered = Name ? QString() : SQliteStraw->ReadTabName(Id);
  const PVirtualNode Node = TitleTree->AddChild(nullptr);
  TNodeData *Data = NodeData(Node);
  Data->Kind = NodeKindGroup;
  Data->Name.Assign(Name ? *Name : Registered);
  Data->TabID = Id;
  return Node;
}

TNodeData *TMainForm::NodeData(PVirtualNode Node) const
{
  return TitleTree->GetNodeData<TNodeData>(Node);
}

void TMainForm::closeEvent(QCloseEvent *Event)
{
  if (!MayLeaveCode()) {
    Event->ignore();
    return;
  }
  // A running reload and import are told to stop; the reload's store read is cut short and the
  // import ends after its batch, so closing is prompt.
  CancelReload();
  CancelImport(false);
  TWindowPlacement::Save(*this, *Splitter);
  QMainWindow::closeEvent(Event);
}

void TMainForm::FormDestroy()
{
  if (FDestroyed) return;
  FDestroyed = true;
  CancelReload();
  // An import still running finishes its batch before the store closes.
  CancelImport(true);
  // The search's loader leaves the store before the store is closed and freed.
  StopSearchIndexing();
  FSearchLoader.reset();
  // Nothing may escape a destructor: a failure to write the settings is reported and the
  // store is still closed.
  try {
    if (IniFile) SaveSettings(*IniFile, ConfigIniPath());
  } catch (...) {
    TSnipporaApplication::HandleException(std::current_exception());
  }
  try {
    if (SQliteStraw) SQliteStraw->Close();
  } catch (...) {
    TSnipporaApplication::HandleException(std::current_exception());
  }
  TSQliteStraw *Store = SQliteStraw;
  SQliteStraw = nullptr;
  delete Store;
  FNodes.clear();
  TTabExecute *Tabs = TabExecute;
  TabExecute = nullptr;
  delete Tabs;
  TqvIniFile *Ini = IniFile;
  IniFile = nullptr;
  delete Ini;
}
