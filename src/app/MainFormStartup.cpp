// Start-up and shutdown of the main window, and the making of group nodes.
#include "TMainForm.h"

#include "app/MainFormReload.h"
#include "app/TDataDir.h"
#include "app/TSnipporaApplication.h"
#include "components/TSynEdit.h"
#include "components/TVirtualStringTree.h"
#include "model/SettingsSteps.h"
#include "model/GroupNames.h"
#include "model/TTabExecute.h"
#include "settings/TqvIniFile.h"
#include "store/TSQliteStraw.h"
#include "store/TStoreKey.h"

#include <QCloseEvent>
#include <QFileInfo>

namespace {

const QString DefaultGroupName = QStringLiteral("DefaultGroup");

QString ConfigIniPath() { return TDataDir::Current() + QStringLiteral("Config.ini"); }

} // namespace

void TMainForm::FormCreate()
{
  SQliteStraw = new TSQliteStraw;
  SQliteStraw->SetReadCallBack(&CodeRowCallBack);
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
  LoadSettings(*IniFile, *PasSyn, MemoBkColor, DB3File, ConfigIniPath());
  CodeMemo->SetColor(MemoBkColor);
  SQliteStraw->SetFileName(DB3File);
  SQliteStraw->SetPassword(TStoreKey::Default());
  SQliteStraw->Open();
  SQliteStraw->CreateTabNameTable();
  AddAllGroupNodes();
  Btn_RefreshDataClick(nullptr);
}

void TMainForm::AddAllGroupNodes()
{
  // Only ordinary tables laid out as groups are read: views, virtual tables and other odd tables
  // of a store from elsewhere are skipped.
  const QStringList Groups = SQliteStraw->GroupTables();
  int DefaultId = 0;
  // A registered "DefaultGroup" without a group table (none, or one of those odd ones) gets a
  // new one, as a store without "DefaultGroup" does.
  if (SQliteStraw->TabNameExistsed(DefaultGroupName, DefaultId) &&
      Groups.contains(GroupTableName(DefaultId))) {
    FNodes.append(AddGroupTreeNode(&DefaultGroupName, DefaultId));
  } else {
    PVirtualNode Node;
    if (CreateGroup(DefaultGroupName, Node)) FNodes.append(Node);
  }
  for (const QString &Table : Groups) {
    // Tables whose names are not "_" and a decimal integer are not groups.
    const std::optional<int> Id = GroupIdOfTable(Table);
    if (!Id) continue;
    const PVirtualNode Node = AddGroupTreeNode(nullptr, *Id);
    if (Node) FNodes.append(Node);
  }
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
  return true;
}

PVirtualNode TMainForm::AddGroupTreeNode(const QString *Name, int Id)
{
  const QString Registered = SQliteStraw->ReadTabName(Id);
  if (!Name && Registered == DefaultGroupName) return nullptr;
  const PVirtualNode Node = TitleTree->AddChild(nullptr);
  TNodeData *Data = NodeData(Node);
  Data->Kind = NodeKindGroup;
  Data->Name.Assign(Name ? *Name : Registered);
  Data->TabID = Id;
  return Node;
}

TNodeData *TMainForm::NodeData(PVirtualNode Node) const { return TitleTree->GetNodeData<TNodeData>(Node); }

void TMainForm::closeEvent(QCloseEvent *Event)
{
  if (!MayLeaveCode()) {
    Event->ignore();
    return;
  }
  // A running reload is told to stop; its store read is cut short so closing is prompt.
  CancelReload();
  QMainWindow::closeEvent(Event);
}

void TMainForm::FormDestroy()
{
  if (FDestroyed) return;
  FDestroyed = true;
  CancelReload();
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
