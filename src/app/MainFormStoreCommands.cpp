// Commands on the store as a whole: new and open store, new group, compaction, add code.
#include "TMainForm.h"

#include "app/TDataDir.h"
#include "components/TSynEdit.h"
#include "components/TTabControl.h"
#include "components/TVirtualStringTree.h"
#include "dialogs/TAddTextForm.h"
#include "dialogs/TDialogSeam.h"
#include "dialogs/TFileDialog.h"
#include "dialogs/TqvMessageBox.h"
#include "model/TTabExecute.h"
#include "model/GroupNames.h"
#include "model/SettingsSteps.h"
#include "settings/TqvIniFile.h"
#include "store/TSQliteStraw.h"

#include <QFileInfo>

void TMainForm::EmptyWindow()
{
  TitleTree->Clear();
  FNodes.clear();
  FSelectMember = nullptr;
  FSelectGroup = nullptr;
  CodeMemo->Lines().Clear();
  // The open tabs belong to the store being left: close them with their registry entries.
  TabExecute->Clear();
  TabControl->Clear();
}

void TMainForm::SwitchStore(const QString &FileName)
{
  // A running reload stops first; closing the store waits until its read has left the store.
  CancelReload();
  EmptyWindow();
  SQliteStraw->Close();
  SQliteStraw->SetFileName(FileName);
  SQliteStraw->Open();
  SQliteStraw->CreateTabNameTable();
}

void TMainForm::RecordStoreFile()
{
  RecordDB3File(*IniFile, QFileInfo(SQliteStraw->FileName()).absoluteFilePath());
}

void TMainForm::NewDB1Click()
{
  SaveDialog->SetFilter(QStringLiteral("( DB3 File )|*.db3"));
  SaveDialog->SetDefaultExt(QStringLiteral("*.db3"));
  SaveDialog->SetFileName(QString());
  SaveDialog->SetInitialDir(TDataDir::Current());
  if (!SaveDialog->Execute()) return;
  if (!MayLeaveCode()) return;
  SwitchStore(SaveDialog->FileName());
  PVirtualNode Node;
  if (CreateGroup(QStringLiteral("DefaultGroup"), Node)) FNodes.append(Node);
  RecordStoreFile();
}

void TMainForm::OpenDB1Click()
{
  OpenDialog->SetFilter(QStringLiteral("( DB3 File )|*.db3"));
  OpenDialog->SetFileName(QString());
  OpenDialog->SetInitialDir(TDataDir::Current());
  if (!OpenDialog->Execute()) return;
  if (!MayLeaveCode()) return;
  SwitchStore(OpenDialog->FileName());
  AddAllGroupNodes();
  Btn_RefreshDataClick(nullptr);
  RecordStoreFile();
}

void TMainForm::Btn_NewTableClick()
{
  qvMessageBox->SetBoxText(QStringLiteral("输入一个组名称: "));
  qvMessageBox->SetBoxCaption(QStringLiteral("请输入..."));
  QString Name;
  if (!qvMessageBox->InputBox(Name) || Name.isEmpty()) return;
  PVirtualNode Node;
  if (CreateGroup(Name, Node)) FNodes.append(Node);
}

void TMainForm::Btn_VacuumClick()
{
  // Only after a safety copy. The copy holds the store's own pages and is checked with
  // integrity_check, so that check is the store's: a damaged store is told so and not compacted.
  if (!MakeSafetyCopy()) return;
  SQliteStraw->Vacuum();
}

void TMainForm::Btn_AddCodeTextClick()
{
  if (AddTextForm) TDialogSeam::Exec(AddTextForm);
}

void TMainForm::BindAddTextForm(TAddTextForm *Form)
{
  // The dialog lists the groups of FNodes in order and adds the code to the chosen one.
  Form->SetGroupNames([this] {
    QStringList Names;
    for (const PVirtualNode Node : FNodes) {
      const TNodeData *Data = NodeData(Node);
      Names.append(Data ? Data->Name.ToString() : QString());
    }
    return Names;
  });
  Form->SetOnAddMember([this](int GroupIndex, const QString &CodeName, const QString &Code, TDelphiVersion Version) {
    if (GroupIndex < 0 || GroupIndex >= FNodes.size()) return;
    const PVirtualNode Group = FNodes[GroupIndex];
    const TNodeData *Data = NodeData(Group);
    if (!Data) return;
    AddMemberTreeNode(GroupTableName(Data->TabID), CodeName, Code, Version, Group);
  });
}
