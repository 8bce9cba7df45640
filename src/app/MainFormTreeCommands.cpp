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
#include "store/TSQliteStraw.h"

#include <QAction>

namespace {

enum TTreeMenuTag { DeleteCodeTag, DeleteGroupTag, RenameCodeTag, ExpandTag, CollapseTag, ExpandAllTag, CollapseAllTag };

} // namespace

void TMainForm::TitleTreeMenuEvent(QAction *Sender)
{
  const PVirtualNode Node = TitleTree->GetFirstSelected();
  TNodeData *Data = NodeData(Node);
  if (!Data) return;
  const int Tag = Sender->data().toInt();
  if (Tag == ExpandAllTag) ExpandAllGroups(true);
  if (Tag == CollapseAllTag) ExpandAllGroups(false);

  if (Data->Kind == NodeKindGroup) {
    switch (Tag) {
    case DeleteGroupTag: {
      const int TabID = Data->TabID;
      if (!qvMessageBox->QuestionDlg(QStringLiteral("是否真的删除该组?"))) return;
      if (!MakeSafetyCopy()) return;
      if (!SQliteStraw->DeleteGroup(GroupTableName(TabID), TabID)) return;
      ForgetGroup(TabID);
      TitleTree->DeleteNode(Node);
      FSelectGroup = nullptr;
      FSelectMember = nullptr;
      CodeMemo->Lines().Clear();
      return;
    }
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
  const QString Table = GroupTableName(Group->TabID);
  switch (Tag) {
  case DeleteCodeTag: {
    const int CodeId = Data->ID;
    if (!SQliteStraw->DeleteData(Table, CodeId)) return;
    const bool WasCurrent = Node == FSelectMember;
    TitleTree->DeleteNode(Node);
    const int Index = TabExecute->GetIndex(CodeId);
    if (Index >= 0) RemoveTab(Index);
    if (WasCurrent && TabControl->Count() == 0) {
      CodeMemo->Lines().Clear();
      FSelectMember = nullptr;
    }
    return;
  }
  case RenameCodeTag: {
    qvMessageBox->SetBoxText(QStringLiteral("输入一个新代码名: "));
    qvMessageBox->SetBoxCaption(QStringLiteral("请输入..."));
    QString NewName;
    if (!qvMessageBox->InputBox(NewName) || NewName.isEmpty()) return;
    const int CodeId = Data->ID;
    if (!SQliteStraw->UpdateData(Table, CodeId, QStringLiteral("CodeName"), NewName)) return;
    // The input box ran an event loop: take the record again rather than trust the old pointer.
    if (TNodeData *Now = NodeData(Node)) Now->Name.Assign(NewName);
    TitleTree->Repaint();
    return;
  }
  default:
    return;
  }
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
  for (const PVirtualNode Node : FNodes) TitleTree->SetExpanded(Node, Expand);
}

void TMainForm::ChangeVersionMenuEvent(QAction *Sender)
{
  const PVirtualNode Node = TitleTree->GetFirstSelected();
  const TNodeData *Data = NodeData(Node);
  if (!Data || Data->Kind != NodeKindCode) return;
  const TNodeData *Group = NodeData(TitleTree->NodeParent(Node));
  if (!Group) return;
  const int Version = Sender->data().toInt();
  if (SQliteStraw->UpdateData(GroupTableName(Group->TabID), Data->ID, QStringLiteral("DelphiVersion"),
                              QString::number(Version))) {
    if (TNodeData *Now = NodeData(Node)) Now->DelphiVersion = static_cast<std::uint8_t>(Version);
    PathBar->SetItemCaption(PathVersionItem, VersionDisplayName(Version));
  } else {
    qvMessageBox->WarningDlg(QStringLiteral("更改版本失败."));
  }
}
