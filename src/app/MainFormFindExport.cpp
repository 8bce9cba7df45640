// Find and replace in the editor, and the style and about windows.
#include "TMainForm.h"

#include "components/TSynEdit.h"
#include "components/TVirtualStringTree.h"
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
  // The replace dialog's Find button also reaches this handler, so the text and options are read
  // from whichever dialog sent it.
  TFindDialog *Dialog = Sender == ReplaceDialog ? static_cast<TFindDialog *>(ReplaceDialog) : FindDialog;
  if (Dialog->FindText().isEmpty()) {
    QApplication::beep();
    return;
  }
  TSynSearchOptions Options;
  // The dialog's frDown flag unset means an upward search, which becomes ssoBackwards; case and
  // whole-word carry over one to one.
  if (!Dialog->Options().testFlag(frDown)) Options |= ssoBackwards;
  if (Dialog->Options().testFlag(frMatchCase)) Options |= ssoMatchCase;
  if (Dialog->Options().testFlag(frWholeWord)) Options |= ssoWholeWord;
  // Without ssoReplace the empty replacement is never used, so this only finds; a result of zero
  // means no match and beeps.
  if (CodeMemo->SearchReplace(Dialog->FindText(), QString(), Options) == 0) QApplication::beep();
}

void TMainForm::ReplaceDialogReplace(QObject *)
{
  if (ReplaceDialog->FindText().isEmpty()) {
    QApplication::beep();
    return;
  }
  // ssoReplace is always set and the direction flag is not read here, so ssoBackwards is never
  // added.
  TSynSearchOptions Options = ssoReplace;
  if (ReplaceDialog->Options().testFlag(frMatchCase)) Options |= ssoMatchCase;
  if (ReplaceDialog->Options().testFlag(frWholeWord)) Options |= ssoWholeWord;
  if (ReplaceDialog->Options().testFlag(frReplaceAll)) Options |= ssoReplaceAll;
  if (CodeMemo->SearchReplace(ReplaceDialog->FindText(), ReplaceDialog->ReplaceText(), Options) == 0)
    QApplication::beep();
}

void TMainForm::CodeStyle1Click()
{
  if (!StyleOptionsForm) return;
  // Raising and activating also brings forward a window that is already open.
  StyleOptionsForm->show();
  StyleOptionsForm->raise();
  StyleOptionsForm->activateWindow();
}

void TMainForm::about1Click() { qvAboutDialog->Show(); }
