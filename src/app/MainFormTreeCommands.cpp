// The tree's context menu: delete a code or a group, rename a code, change its version, expand
// and collapse groups.
#include "TMainForm.h"

#include "components/TPathBar.h"
#include "components/TSynEdit.h"
#include "components/TTabControl.h"
#include "components/TVirtualStringTree.h"
#include "dialogs/TqvMessageBox.h"
#include "model/GroupNames.h"
#include "model/TTabExecute.h"
#include "search/TSearchIndex.h"
#include "store/TSQliteStraw.h"

#include <QAction>
#include <QScopedValueRollback>

namespace {

enum TTreeMenuTag {
  DeleteCodeTag,
  DeleteGroupTag,
  RenameCodeTag,
  ExpandTag,
  CollapseTag,
  ExpandAllTag,
  CollapseAllTag
};

} // namespace

void TMainForm::TitleTreeMenuEvent(QAction *Sender)
{
  const PVirtualNode Node = TitleTree->GetFirstSelected();
  const TNodeData *Data = NodeData(Node);
  if (!Data) return;
  const int Tag = Sender->data().toInt();
  if (Tag == ExpandAllTag) ExpandAllGroups(true);
  if (Tag == CollapseAllTag) ExpandAllGroups(false);

  if (Data->Kind == NodeKindGroup) {
    switch (Tag) {
    case DeleteGroupTag:
      DeleteGroup(Data->TabID);
      return;
    case ExpandTag:
      TitleTree->SetExpanded(Node, true);
      return;
    case CollapseTag:
      TitleTree->SetExpanded(Node, false);
      return;
    default:
      return;
    }
  }

  const TNodeData *Group = NodeData(TitleTree->NodeParent(Node));
  if (!Group) return;
  switch (Tag) {
  case DeleteCodeTag:
    DeleteCode(Group->TabID, Data->ID);
    return;
  case RenameCodeTag:
    RenameCode(Group->TabID, Data->ID);
    return;
  default:
    return;
  }
}

void TMainForm::DeleteGroup(int GroupId)
{
  if (!StoreWritable()) return;
  if (!qvMessageBox->QuestionDlg(tr("是否真的删除该组?"))) return;
  // The question ran an event loop: the group is looked up again by its id.
  const PVirtualNode Group = FindGroupNode(GroupId);
  if (!Group) return;
  // A safety copy first (it may show a box: the node is looked up again after it).
  if (!MakeSafetyCopy() || FindGroupNode(GroupId) != Group) return;
  // The table and the registry row go in one transaction.
  if (!SQliteStraw->DeleteGroup(GroupTableName(GroupId), GroupId)) return;
  FSearchIndex->RemoveGroup(GroupId);
  ForgetGroup(GroupId);
  TitleTree->DeleteNode(Group);
  FSelectGroup = nullptr;
  FSelectMember = nullptr;
  CodeMemo->Lines().Clear();
  ShowCodeDamage(-1, -1);
}

void TMainForm::DeleteCode(int GroupId, int CodeId)
{
  const PVirtualNode Code = FindCodeNode(GroupId, CodeId);
  if (!Code || !StoreWritable() || !SQliteStraw->DeleteData(GroupTableName(GroupId), CodeId)) return;
  NoteGroupEdit(GroupId);
  FSearchIndex->RemoveCode(GroupId, CodeId);
  const bool WasCurrent = Code == FSelectMember;
  TitleTree->DeleteNode(Code);
  const int Index = TabExecute->IndexOf(GroupId, CodeId);
  if (Index >= 0) RemoveTab(Index);
  if (WasCurrent && TabControl->Count() == 0) {
    CodeMemo->Lines().Clear();
    ShowCodeDamage(-1, -1);
    FSelectMember = nullptr;
  }
}

void TMainForm::RenameCode(int GroupId, int CodeId)
{
  if (!StoreWritable()) return;
  qvMessageBox->SetBoxText(tr("输入一个新代码名: "));
  qvMessageBox->SetBoxCaption(tr("请输入..."));
  QString NewName;
  if (!qvMessageBox->InputBox(NewName) || NewName.isEmpty()) return;
  // The input box ran an event loop, in which a reload may have rebuilt the group: the code's node
  // (its new one, or none when the code is gone) is looked up again by its ids.
  const PVirtualNode Code = FindCodeNode(GroupId, CodeId);
  if (!Code) return;
  if (!SQliteStraw->UpdateData(GroupTableName(GroupId), CodeId, QStringLiteral("CodeName"), NewName)) return;
  NoteGroupEdit(GroupId);
  FSearchIndex->SetCodeName(GroupId, CodeId, NewName);
  NodeData(Code)->Name.Assign(NewName);
  TitleTree->Repaint();
}

void TMainForm::ForgetGroup(int TabID)
{
  for (qsizetype I = 0; I < FNodes.size(); ++I) {
    const TNodeData *Data = NodeData(FNodes[I]);
    if (Data && Data->TabID == TabID) {
      FNodes.removeAt(I);
      break;
    }
  }
  // No tab of the group is shown while they close (its table may be gone already); the tab left
  // current afterwards is not shown either: the caller empties the editor.
  const QScopedValueRollback Quiet(FTabsClosingQuietly, true);
  int Index = 0;
  while (Index < TabExecute->Count()) {
    if (TabExecute->GetData(Index).TATID == TabID)
      RemoveTab(Index);
    else
      ++Index;
  }
}

void TMainForm::ExpandAllGroups(bool Expand)
{
  for (const PVirtualNode Node : FNodes)
    TitleTree->SetExpanded(Node, Expand);
}

void TMainForm::ChangeVersionMenuEvent(QAction *Sender)
{
  const PVirtualNode Node = TitleTree->GetFirstSelected();
  const TNodeData *Data = NodeData(Node);
  if (!Data || Data->Kind != NodeKindCode) return;
  const TNodeData *Group = NodeData(TitleTree->NodeParent(Node));
  if (!Group) return;
  const int GroupId = Group->TabID;
  const int CodeId = Data->ID;
  if (!StoreWritable()) return;
  const int Version = Sender->data().toInt();
  if (SQliteStraw->UpdateData(GroupTableName(GroupId), CodeId, QStringLiteral("DelphiVersion"),
                              QString::number(Version))) {
    NoteGroupEdit(GroupId);
    if (const PVirtualNode Code = FindCodeNode(GroupId, CodeId))
      NodeData(Code)->DelphiVersion = static_cast<std::uint8_t>(Version);
    PathBar->SetItemCaption(PathVersionItem, VersionDisplayName(Version));
  } else {
    qvMessageBox->WarningDlg(tr("更改版本失败."));
  }
}
