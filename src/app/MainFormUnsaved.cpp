// No edit lost: the marker on the tab of a changed code, and the question before the editor
// leaves a changed code (another code or tab, closing its tab, another store, closing the window).
#include "TMainForm.h"

#include "components/TSynEdit.h"
#include "components/TTabControl.h"
#include "components/TVirtualStringTree.h"
#include "dialogs/TAskBox.h"
#include "model/GroupNames.h"
#include "model/TAnsiCodec.h"
#include "model/TTabExecute.h"
#include "search/TSearchIndex.h"
#include "store/ESQLite3.h"
#include "store/TSQliteStraw.h"
#include "textcodec/TSourceText.h"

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
  if (!Group || !Member) {
    CodeMemo->ClearModified();
    return true;
  }
  // The code the editor shows, by id: the question runs an event loop.
  const int GroupId = Group->TabID;
  const int CodeId = Member->ID;
  const QString Name = Member->Name.ToString();
  if (!CodeStored(GroupId, CodeId)) return MayDropEditOfGoneCode(Name);
  //: Save / Don't Save / Cancel
  const QStringList Buttons = {tr("保存"), tr("不保存"), tr("取消")};
  //: Code "%1" (title of the question)
  const int Answer = TAskBox::Ask(this, QMessageBox::Question, tr("代码 \"%1\"").arg(Name),
                                  //: Save the changes to the code?
                                  tr("保存对代码的修改?"), Buttons, 0, 2);
  if (Answer == 2) return false;
  if (Answer == 0 && !SaveEditorText(GroupId, CodeId, Name)) return false;
  CodeMemo->ClearModified();
  return true;
}

bool TMainForm::CodeStored(int GroupId, int CodeId)
{
  try {
    return SQliteStraw && SQliteStraw->Opened() &&
           SQliteStraw->CodeIdExistsed(GroupTableName(GroupId), CodeId);
  } catch (const ESQLite3 &) {
    return false; // its group was dropped
  }
}

bool TMainForm::SaveEditorText(int GroupId, int CodeId, const QString &Name)
{
  // A save into a row that is gone would change nothing and report nothing: another program (or
  // the other window on this store) deleted the code while it was being edited. The edit stays in
  // the editor and the user decides.
  if (!CodeStored(GroupId, CodeId)) return MayDropEditOfGoneCode(Name);
  // A damaged code is saved only when the user says so (Cancel stays with it).
  if (!MaySaveCode(GroupId, CodeId, Name)) return false;
  const QString Text = CodeMemo->Lines().Text();
  try {
    SQliteStraw->UpdateCode(GroupTableName(GroupId), CodeId, Text);
  } catch (const ESQLite3 &Error) {
    //: The code could not be saved to "%1": %2
    TAskBox::Tell(this, QMessageBox::Critical, tr("代码 \"%1\"").arg(Name),
                  tr("代码未能保存到 \"%1\": %2")
                      .arg(QDir::toNativeSeparators(SQliteStraw->FileName()), Error.Message()));
    return false;
  }
  // The search and the damage check take the bytes the store now holds (as UpdateCode stores the
  // text), without reading the code back.
  const QByteArray Stored = TSourceText::StoredBytes(Text);
  FSearchIndex->SetCodeStored(GroupId, CodeId, Stored);
  CodeMemo->ClearModified();
  ShowCodeDamage(GroupId, CodeId, Stored);
  return true;
}

bool TMainForm::MayDropEditOfGoneCode(const QString &Name)
{
  //: Discard Changes / Cancel
  const QStringList Buttons = {tr("放弃修改"), tr("取消")};
  const int Answer =
      TAskBox::Ask(this, QMessageBox::Warning, tr("代码 \"%1\"").arg(Name),
                   //: The code is no longer in the store (another program deleted it); the changes cannot be
                   //: saved to it. Discard them, or cancel and copy the text from the editor.
                   tr("这个代码已不在数据库中 (另一个程序删除了它), 修改无法保存到它. 放弃修改, "
                      "或者取消后从编辑器复制文本."),
                   Buttons, 1, 1);
  if (Answer != 0) return false;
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
