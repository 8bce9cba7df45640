// The tabs over the editor, the save command and the editor's clipboard commands.
#include "TMainForm.h"

#include "components/TSynEdit.h"
#include "components/TTabControl.h"
#include "components/TVirtualStringTree.h"
#include "dialogs/TqvMessageBox.h"
#include "model/GroupNames.h"
#include "model/TTabExecute.h"
#include "search/TSearchIndex.h"
#include "store/TSQliteStraw.h"

void TMainForm::AddCodeTab(const QString &Text, int ID, int TABID, TDelphiVersion DelphiVersion,
                           PVirtualNode GroupAddress, PVirtualNode MemberAddress)
{
  TabExecute->Add(Text, ID, TABID, DelphiVersion, GroupAddress.Id(), MemberAddress.Id());
  TabControl->AddTab(TAnsiCodec::CutBytes(Text, 64));
  TabControl->SetTabIndex(TabControl->Count() - 1);
}

void TMainForm::TabControlChange(QObject *)
{
  const int Index = TabControl->TabIndex();
  if (Index < 0 || FTabsClosingQuietly) return;
  if (CodeMemo->Modified()) {
    const TNodeData *Member = NodeData(FSelectMember);
    const int CodeId = Member ? Member->ID : 0;
    // Another tab closing moved the changed code's tab: the editor stays on it.
    if (Member && TabExecute->GetData(Index).ID == CodeId) {
      ShowModifiedInTabs();
      return;
    }
    if (!MayLeaveCode()) {
      // Back to the changed code's tab, without reading it again.
      const int Back = TabExecute->GetIndex(CodeId);
      if (Back >= 0) {
        TabControl->SetTabIndex(Back);
        ShowModifiedInTabs();
        return;
      }
    }
    if (TabControl->TabIndex() < 0) return;
  }
  TabExecute->Execute(TabControl->TabIndex(), CodeMemo->Lines());
}

void TMainForm::TabExecuteEvent(int, const TTabData &Data)
{
  CodeMemo->Lines().Clear();
  ShowCodeDamage(-1, -1);
  FSelectGroup = PVirtualNode::FromId(Data.GroupAddress);
  ShowGroupInPathBar(FSelectGroup);
  FSelectMember = PVirtualNode::FromId(Data.MemberAddress);
  ShowCodeInPathBar(FSelectMember);
}

void TMainForm::TabControlClose(QObject *, bool &AllowClose)
{
  AllowClose = MayLeaveCode();
  if (AllowClose) TabExecute->Delete(TabControl->TabIndex());
}

void TMainForm::RemoveTab(int Index)
{
  TabExecute->Delete(Index);
  TabControl->RemoveTab(Index);
}

void TMainForm::Btn_SaveCodeClick()
{
  const TNodeData *Group = NodeData(FSelectGroup);
  const TNodeData *Member = NodeData(FSelectMember);
  if (!Group || !Member) {
    qvMessageBox->ErrorDlg(QStringLiteral("为选中一个代码项目."));
    return;
  }
  if (!StoreWritable()) return;
  const int GroupId = Group->TabID;
  const int CodeId = Member->ID;
  // A damaged code is saved only when the user says so; the question runs an event loop, after
  // which the editor must still show this code.
  if (!MaySaveCode(GroupId, CodeId, Member->Name.ToString())) return;
  const TNodeData *NowGroup = NodeData(FSelectGroup);
  const TNodeData *NowMember = NodeData(FSelectMember);
  if (!NowGroup || !NowMember || NowGroup->TabID != GroupId || NowMember->ID != CodeId) return;
  const QString Text = CodeMemo->Lines().Text();
  SQliteStraw->UpdateCode(GroupTableName(GroupId), CodeId, Text);
  FSearchIndex->SetCodeText(GroupId, CodeId, Text);
  CodeMemo->ClearModified();
  ShowCodeDamage(GroupId, CodeId);
}

void TMainForm::copy1Click() { CodeMemo->CopyToClipboard(); }
void TMainForm::Cut1Click() { CodeMemo->CutToClipboard(); }
void TMainForm::PasteClick() { CodeMemo->PasteFromClipboard(); }
void TMainForm::Delete1Click() { CodeMemo->ClearSelection(); }
void TMainForm::Select1Click() { CodeMemo->SelectAll(); }
