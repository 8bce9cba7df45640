// Find and replace in the editor, export of the current code, and the style and about windows.
#include "TMainForm.h"

#include "components/TSynEdit.h"
#include "components/TVirtualStringTree.h"
#include "dialogs/TFileDialog.h"
#include "dialogs/TFindDialog.h"
#include "dialogs/TReplaceDialog.h"
#include "dialogs/TStyleOptionsForm.h"
#include "dialogs/TqvAboutDialog.h"
#include "dialogs/TqvMessageBox.h"
#include "model/MessageCut.h"

#include <QApplication>

void TMainForm::Btn_FindText1Click() { FindDialog->Execute(); }

void TMainForm::Btn_ReplaceClick() { ReplaceDialog->Execute(); }

void TMainForm::FindDialogFind(QObject *Sender)
{
  TFindDialog *Dialog = Sender == ReplaceDialog ? static_cast<TFindDialog *>(ReplaceDialog) : FindDialog;
  if (Dialog->FindText().isEmpty()) {
    QApplication::beep();
    return;
  }
  TSynSearchOptions Options;
  if (!Dialog->Options().testFlag(frDown)) Options |= ssoBackwards;
  if (Dialog->Options().testFlag(frMatchCase)) Options |= ssoMatchCase;
  if (Dialog->Options().testFlag(frWholeWord)) Options |= ssoWholeWord;
  if (CodeMemo->SearchReplace(Dialog->FindText(), QString(), Options) == 0) QApplication::beep();
}

void TMainForm::ReplaceDialogReplace(QObject *)
{
  if (ReplaceDialog->FindText().isEmpty()) {
    QApplication::beep();
    return;
  }
  TSynSearchOptions Options = ssoReplace;
  if (ReplaceDialog->Options().testFlag(frMatchCase)) Options |= ssoMatchCase;
  if (ReplaceDialog->Options().testFlag(frWholeWord)) Options |= ssoWholeWord;
  if (ReplaceDialog->Options().testFlag(frReplaceAll)) Options |= ssoReplaceAll;
  if (CodeMemo->SearchReplace(ReplaceDialog->FindText(), ReplaceDialog->ReplaceText(), Options) == 0)
    QApplication::beep();
}

void TMainForm::SaveCode1Click()
{
  const TNodeData *Member = NodeData(FSelectMember);
  if (!Member) {
    qvMessageBox->ErrorDlg(QStringLiteral("未选择一个代码项目."));
    return;
  }
  if (CodeMemo->Lines().Text().isEmpty()) {
    qvMessageBox->ErrorDlg(QStringLiteral("无可保存代码."));
    return;
  }
  const TNodeData *Group = NodeData(FSelectGroup);
  const int GroupId = Group ? Group->TabID : -1;
  const int CodeId = Member->ID;
  const QString Name = Member->Name.ToString();
  SaveDialog->SetFilter(QStringLiteral("( Pas File )|*.pas|( Dpk File )|*.dpk|( Dpr File )|*.dpr"));
  SaveDialog->SetDefaultExt(QStringLiteral("*.pas"));
  SaveDialog->SetFileName(Name);
  if (!SaveDialog->Execute()) return;
  // The dialog ran an event loop, in which a reload may have closed the code's tab (the code was
  // deleted) and shown another code: the editor's text is written only while it is still this code's.
  const TNodeData *Now = NodeData(FSelectMember);
  const TNodeData *NowGroup = NodeData(FSelectGroup);
  if (!Now || Now->ID != CodeId || (NowGroup ? NowGroup->TabID : -1) != GroupId) {
    //: The code "%1" was deleted meanwhile; nothing was exported.
    qvMessageBox->ErrorDlg(tr("代码 \"%1\" 已被删除, 没有导出.").arg(CutForMessage(Name)));
    return;
  }
  CodeMemo->Lines().SaveToFile(SaveDialog->FileName());
}

void TMainForm::SaveDialogTypeChange(TFileDialog *Sender)
{
  static const char *const Extensions[] = {"*.pas", "*.dpk", "*.dpr"};
  const int Type = Sender->FilterIndex();
  if (Type >= 1 && Type <= 3) Sender->SetDefaultExt(QString::fromLatin1(Extensions[Type - 1]));
}

void TMainForm::CodeStyle1Click()
{
  if (!StyleOptionsForm) return;
  StyleOptionsForm->show();
  StyleOptionsForm->raise();
  StyleOptionsForm->activateWindow();
}

void TMainForm::about1Click() { qvAboutDialog->Show(); }
