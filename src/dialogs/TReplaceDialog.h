#pragma once

#include "dialogs/TFindDialog.h"

// The modeless replace dialog: find text, replacement text, match case, whole word and the
// buttons "Find Next" (raises OnFind), "Replace" and "Replace All" (raise OnReplace) and
// "Cancel". It has no direction: its Options always hold frDown. User-interface thread only.
class TReplaceDialog : public TFindDialog {
  Q_OBJECT
public:
  explicit TReplaceDialog(QWidget *Parent = nullptr);

  QString ReplaceText() const;
  void SetReplaceText(const QString &Value);

  QLineEdit *Edit_ReplaceText = nullptr;
  QPushButton *Btn_Replace = nullptr;
  QPushButton *Btn_ReplaceAll = nullptr;

signals:
  // "Replace" (frReplace) or "Replace All" (frReplaceAll), with case and whole-word choices.
  void OnReplace(TReplaceDialog *Sender, const QString &FindText, const QString &ReplaceText,
                 TFindOptions Options);

protected:
  void ShowOptions() override;
  void UpdateButtons() override;

private:
  QLabel *Label_ReplaceText = nullptr;
};
