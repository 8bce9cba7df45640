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
#include "model/GroupNames.h"
#include "model/MessageCut.h"
#include "model/SettingsSteps.h"
#include "model/TTabExecute.h"
#include "search/TSearchIndex.h"
#include "settings/TqvIniFile.h"
#include "store/TSQliteStraw.h"
#include "textcodec/TSourceText.h"

#include <QDir>
#include <QFileInfo>

void TMainForm::EmptyWindow()
{
  TitleTree->Clear();
  FNodes.clear();
  FSelectMember = nullptr;
  FSelectGroup = nullptr;
  CodeMemo->Lines().Clear();
  ShowCodeDamage(-1, -1);
  // The open tabs belong to the store being left: close them with their registry entries.
  TabExecute->Clear();
  TabControl->Clear();
}

void TMainForm::SwitchStore(const QString &FileName)
{
  // A running reload and import stop first; closing the store waits until the reload's read has
  // left the store, and the import is waited for here (its batch is written to the old store).
  CancelReload();
  CancelImport(true);
  // The search forgets the store being left; its loader leaves the store before it closes.
  StopSearchIndexing();
  FSearchIndex->Clear();
  EmptyWindow();
  SQliteStraw->Close();
  OpenStore(FileName);
}

void TMainForm::RecordStoreFile()
{
  RecordDB3File(*IniFile, QFileInfo(SQliteStraw->FileName()).absoluteFilePath());
}

void TMainForm::ShowStoreFile(const QString &FileName)
{
  SwitchStore(FileName);
  AddAllGroupNodes();
  Btn_RefreshDataClick(nullptr);
  RecordStoreFile();
}

void TMainForm::NewDB1Click()
{
  //: The file type of stores in the file dialog
  SaveDialog->SetFilter(tr("( DB3 File )|*.db3"));
  SaveDialog->SetDefaultExt(QStringLiteral("*.db3"));
  SaveDialog->SetFileName(QString());
  SaveDialog->SetInitialDir(TDataDir::Current());
  if (!SaveDialog->Execute()) return;
  if (!MayLeaveCode()) return;
  const QString FileName = SaveDialog->FileName();
  // A file that exists already is never emptied, and its codes are never hidden behind a second
  // "DefaultGroup": a store is opened as it is; anything else fails to open, is reported and is
  // left untouched. (An empty file holds nothing and becomes a new store.)
  if (QFileInfo(FileName).size() > 0) {
    ShowStoreFile(FileName);
    //: The file %1 is a store already: it was opened, and its codes were left as they are.
    qvMessageBox->InformationDlg(tr("文件 %1 已经是一个数据库: 已将它打开, 其中的代码保持不变.")
                                     .arg(CutPathForMessage(QDir::toNativeSeparators(FileName))));
    if (FStoreReadOnly) WarnReadOnlyStore();
    return;
  }
  SwitchStore(FileName);
  PVirtualNode Node;
  if (!FStoreReadOnly && CreateGroup(QStringLiteral("DefaultGroup"), Node)) FNodes.append(Node);
  RecordStoreFile();
  if (FStoreReadOnly) WarnReadOnlyStore();
}

void TMainForm::OpenDB1Click()
{
  //: The file type of stores in the file dialog
  OpenDialog->SetFilter(tr("( DB3 File )|*.db3"));
  OpenDialog->SetFileName(QString());
  OpenDialog->SetInitialDir(TDataDir::Current());
  if (!OpenDialog->Execute()) return;
  if (!MayLeaveCode()) return;
  ShowStoreFile(OpenDialog->FileName());
  if (FStoreReadOnly) WarnReadOnlyStore();
}

void TMainForm::Btn_NewTableClick()
{
  if (!StoreWritable()) return;
  qvMessageBox->SetBoxText(tr("输入一个组名称: "));
  qvMessageBox->SetBoxCaption(tr("请输入..."));
  QString Name;
  if (!qvMessageBox->InputBox(Name) || Name.isEmpty()) return;
  PVirtualNode Node;
  if (CreateGroup(Name, Node)) FNodes.append(Node);
}

void TMainForm::Btn_VacuumClick()
{
  if (!StoreWritable()) return;
  // Only after a safety copy. The copy holds the store's own pages and is checked with
  // integrity_check, so that check is the store's: a damaged store is told so and not compacted.
  if (!MakeSafetyCopy()) return;
  SQliteStraw->Vacuum();
}

void TMainForm::Btn_AddCodeTextClick()
{
  if (AddTextForm && StoreWritable()) TDialogSeam::Exec(AddTextForm);
}

void TMainForm::BindAddTextForm(TAddTextForm *Form)
{
  // The dialog lists the groups of FNodes in order; the group chosen is found again by its id
  // when the dialog confirms (the dialog's event loop ran in between).
  Form->SetGroupNames([this] {
    QStringList Names;
    FAddTextGroups.clear();
    for (const PVirtualNode Node : FNodes) {
      const TNodeData *Data = NodeData(Node);
      Names.append(Data ? Data->Name.ToString() : QString());
      FAddTextGroups.append(Data ? Data->TabID : -1);
    }
    return Names;
  });
  Form->SetOnAddMembers([this](int GroupIndex, std::vector<TCodeInsert> &Codes) {
    if (GroupIndex < 0 || GroupIndex >= FAddTextGroups.size() || Codes.empty()) return;
    const int GroupId = FAddTextGroups[GroupIndex];
    const PVirtualNode Group = FindGroupNode(GroupId);
    if (!Group) return;
    if (Codes.size() == 1 && !Codes.front().Origin) {
      // No file: an empty code, added as it always was.
      const TCodeInsert &Code = Codes.front();
      const PVirtualNode Node =
          AddMemberTreeNode(GroupTableName(GroupId), Code.CodeName, TSourceText::StoredText(Code.Code),
                            Code.DelphiVersion, Group);
      if (const TNodeData *Added = NodeData(Node)) emit CodesAdded(GroupId, {Added->ID});
      return;
    }
    AddCodesFromFiles(Group, Codes);
  });
  Form->SetPreferences([] { return ImportPreferences(); });
  Form->SetOnEncodingChosen([](const QByteArray &Encoding) { RememberCodePage(Encoding); });
}
