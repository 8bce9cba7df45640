// No edit lost: the marker on the tab of a changed code, and the question before the editor
// leaves a changed code (another code or tab, closing its tab, another store, closing the window).
#include "TMainForm.h"

#include "components/TSynEdit.h"
#include "components/TTabControl.h"
#include "components/TVirtualStringTree.h"
#include "dialogs/TAskBox.h"
#include "model/GroupNames.h"
#include "model/TTabExecute.h"
#include "store/ESQLite3.h"
#include "store/TSQliteStraw.h"

#include <QDir>

void TMainForm::ShowModifiedInTabs()
{
  const int Current = TabControl->TabIndex();
  const bool Modified = CodeMemo->Modified();
  for (int Index = 0; Index < TabControl->Count() && Index < TabExecute->Count(); ++Index) {
    const QString Name = TAnsiCodec::CutBytes(TabExecute->GetData(Index).Text.ToString(), 64);
    TabControl->SetTabCaption(Index, Index == Current && Modified ? Name + u'*' : Name);
  }
}

bool TMainForm::MayLeaveCode()
{
  if (!CodeMemo->Modified()) return true;
  const TNodeData *Group = NodeData(FSelectGroup);
  const TNodeData *Member = NodeData(FSelectMember);
  // The code the editor shows, by id: the question runs an event loop.
  const int GroupId = Group ? Group->TabID : 0;
  const int CodeId = Member ? Member->ID : 0;
  const QString Name = Member ? Member->Name.ToString() : QString();
  bool Exists = Group && Member;
  try {
    Exists = Exists && SQliteStraw->Opened() && SQliteStraw->CodeIdExistsed(GroupTableName(GroupId), CodeId);
  } catch (const ESQLite3 &) {
    Exists = false; // its group was dropped
  }
  if (!Exists) {
    // Deleted (with its group, or by another program): there is nothing left to save to.
    CodeMemo->ClearModified();
    return true;
  }
  //: Save / Don't Save / Cancel
  const QStringList Buttons = {tr("保存"), tr("不保存"), tr("取消")};
  //: Code "%1" (title of the question)
  const int Answer = TAskBox::Ask(this, QMessageBox::Question, tr("代码 \"%1\"").arg(Name),
                                  //: Save the changes to the code?
                                  tr("保存对代码的修改?"), Buttons, 0, 2);
  if (Answer == 2) return false;
  if (Answer == 0) {
    // A damaged code: asked once more (Cancel stays with it).
    if (!MaySaveCode(GroupId, CodeId, Name)) return false;
    try {
      SQliteStraw->UpdateCode(GroupTableName(GroupId), CodeId, CodeMemo->Lines().Text());
    } catch (const ESQLite3 &Error) {
      //: The code could not be saved to "%1": %2
      TAskBox::Tell(this, QMessageBox::Critical, tr("代码 \"%1\"").arg(Name),
                    tr("代码未能保存到 \"%1\": %2")
                        .arg(QDir::toNativeSeparators(SQliteStraw->FileName()), Error.Message()));
      return false;
    }
  }
  CodeMemo->ClearModified();
  return true;
}

void TMainForm::KeepSelection()
{
  FKeepSelection = true;
  if (TitleTree->IsValid(FSelectMember))
    TitleTree->SetSelected(FSelectMember, true);
  else if (TitleTree->IsValid(FSelectGroup))
    TitleTree->SetSelected(FSelectGroup, true);
  FKeepSelection = false;
}
