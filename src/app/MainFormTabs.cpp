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
    const TNodeData *Group = NodeData(FSelectGroup);
    const TNodeData *Member = NodeData(FSelectMember);
    const int GroupId = Group ? Group->TabID : 0;
    const int CodeId = Member ? Member->ID : 0;
    // Another tab closing moved the changed code's tab: the editor stays on it.
    if (Member && TabExecute->IndexOf(GroupId, CodeId) == Index) {
      ShowModifiedInTabs();
      return;
    }
    if (!MayLeaveCode()) {
      // Back to the changed code's tab, without reading it again; by group and code, as two
      // groups may hold codes of the same id.
      const int Back = TabExecute->IndexOf(GroupId, CodeId);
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
  // The tab is closed here, found again by its code after the save question: a reload may close
  // other tabs during the question's event loop, which moves this one.
  AllowClose = false;
  const int Index = TabControl->TabIndex();
  if (Index < 0 || Index >= TabExecute->Count()) return;
  const TTabData Tab = TabExecute->GetData(Index);
  if (!MayLeaveCode()) return;
  const int Now = TabExecute->IndexOf(Tab.TATID, Tab.ID);
  if (Now >= 0) RemoveTab(Now);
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
    qvMessageBox->ErrorDlg(tr("为选中一个代码项目."));
    return;
  }
  if (!StoreWritable()) return;
  SaveEditorText(Group->TabID, Member->ID, Member->Name.ToString());
}

void TMainForm::copy1Click()
{
  CodeMemo->CopyToClipboard();
}
void TMainForm::Cut1Click()
{
  CodeMemo->CutToClipboard();
}
void TMainForm::PasteClick()
{
  CodeMemo->PasteFromClipboard();
}
void TMainForm::Delete1Click()
{
  CodeMemo->ClearSelection();
}
void TMainForm::Select1Click()
{
  CodeMemo->SelectAll();
}
