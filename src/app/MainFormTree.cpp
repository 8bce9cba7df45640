// The group and code tree: node texts, the path bar, and selecting a node.
#include "TMainForm.h"

#include "components/TPathBar.h"
#include "components/TSynEdit.h"
#include "components/TTabControl.h"
#include "components/TVirtualStringTree.h"
#include "model/GroupNames.h"
#include "model/TTabExecute.h"
#include "store/TSQliteStraw.h"

// A node without data, or with an empty name, keeps whatever text the tree passed in CellText.
void TMainForm::TitleTreeGetText(QObject *, PVirtualNode Node, int, QString &CellText)
{
  const TNodeData *Data = NodeData(Node);
  if (Data && !Data->Name.IsEmpty()) CellText = Data->Name.ToString();
}

void TMainForm::TitleTreeFreeNode(QObject *, PVirtualNode) {}

// Scans only the top-level nodes kept in FNodes and matches on the group's TabID; returns null
// when no group has that id.
PVirtualNode TMainForm::FindGroupNode(int GroupId) const
{
  for (const PVirtualNode Node : FNodes) {
    const TNodeData *Data = NodeData(Node);
    if (Data && Data->Kind == NodeKindGroup && Data->TabID == GroupId) return Node;
  }
  return nullptr;
}

// Looks only among the children of the group found by its id, and matches a code by its ID field,
// not by TabID; returns null when no child matches.
PVirtualNode TMainForm::FindCodeNode(int GroupId, int CodeId) const
{
  const PVirtualNode Group = FindGroupNode(GroupId);
  for (int I = 0, Count = TitleTree->ChildCount(Group); I < Count; ++I) {
    const PVirtualNode Node = TitleTree->Child(Group, I);
    const TNodeData *Data = NodeData(Node);
    if (Data && Data->Kind == NodeKindCode && Data->ID == CodeId) return Node;
  }
  return nullptr;
}

// Empties all three value captions so that no stale group, code or version stays in view while
// another node is shown.
void TMainForm::ClearPathBar()
{
  PathBar->SetItemCaption(PathGroupItem, QString());
  PathBar->SetItemCaption(PathCodeItem, QString());
  PathBar->SetItemCaption(PathVersionItem, QString());
}

void TMainForm::ShowGroupInPathBar(PVirtualNode Group)
{
  if (const TNodeData *Data = NodeData(Group)) PathBar->SetItemCaption(PathGroupItem, Data->Name.ToString());
}

// The version caption comes from the node's stored DelphiVersion number through
// VersionDisplayName.
void TMainForm::ShowCodeInPathBar(PVirtualNode Code)
{
  if (const TNodeData *Data = NodeData(Code)) {
    PathBar->SetItemCaption(PathCodeItem, Data->Name.ToString());
    PathBar->SetItemCaption(PathVersionItem, VersionDisplayName(Data->DelphiVersion));
  }
}

void TMainForm::TitleTreeChange(QObject *, PVirtualNode Node)
{
  // KeepSelection sets this flag while it selects the previous node again, so that re-selection
  // does not re-enter this handler and ask the question twice.
  if (FKeepSelection) return;
  // The question comes only when a different node is chosen while the editor holds changes; on
  // Cancel the old node is selected again and nothing below runs.
  if (Node && Node != FSelectMember && CodeMemo->Modified()) {
    if (!MayLeaveCode()) {
      KeepSelection();
      return;
    }
    // The question ran an event loop: the node may be gone.
    if (!TitleTree->IsValid(Node)) return;
  }
  const TNodeData *Data = NodeData(Node);
  // A node without data leaves the editor and path bar as they are and only forgets the current
  // group and code.
  if (!Data) {
    FSelectGroup = nullptr;
    FSelectMember = nullptr;
    return;
  }
  // Old captions, editor text and damage state are cleared before the new node is shown, so a
  // group selection ends with an empty editor.
  ClearPathBar();
  CodeMemo->Lines().Clear();
  ShowCodeDamage(-1, -1);
  if (Data->Kind == NodeKindGroup) {
    FSelectGroup = Node;
    FSelectMember = nullptr;
    ShowGroupInPathBar(Node);
    return;
  }
  // A code node's parent is its group; GroupId stays 0 when that parent has no data.
  FSelectGroup = TitleTree->NodeParent(Node);
  int GroupId = 0;
  if (const TNodeData *Group = NodeData(FSelectGroup)) {
    ShowGroupInPathBar(FSelectGroup);
    GroupId = Group->TabID;
  }
  FSelectMember = Node;
  ShowCodeInPathBar(Node);
  RecordRecentCode(GroupId, Data->ID);
  // Copy what is needed now: the tab switch below may run other handlers.
  const int CodeId = Data->ID;
  const QString Name = Data->Name.ToString();
  const auto Version = static_cast<TDelphiVersion>(Data->DelphiVersion);
  const PVirtualNode Group = FSelectGroup;
  // A tab already open for this group and code is made current; otherwise a new tab is added.
  int Index = -1;
  if ((Index = TabExecute->IndexOf(GroupId, CodeId)) >= 0)
    TabControl->SetTabIndex(Index);
  else
    AddCodeTab(Name, CodeId, GroupId, Version, Group, Node);
  // Read once: into the editor, and against the checksum of the code's origin row.
  bool Found = false;
  // Found separates a row that exists with empty text from a missing row.
  const QByteArray Stored = SQliteStraw->ReadCodeBytes(GroupTableName(GroupId), CodeId, Found);
  // Empty bytes leave the editor empty, as it was cleared above.
  if (!Stored.isEmpty()) CodeMemo->Lines().LoadFromBytes(Stored.constData(), Stored.size());
  // The damage check runs only for a row that exists; a missing row clears the damage display.
  if (Found)
    ShowCodeDamage(GroupId, CodeId, Stored);
  else
    ShowCodeDamage(-1, -1);
}
