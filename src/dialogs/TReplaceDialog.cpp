/*
 * Adds a replacement edit and two replace buttons to the find dialog, placing them in the grid
 * layout the base constructor built. Both replace buttons first record which of them was pressed,
 * through SetPressed, and then raise OnReplace with the current find text, replacement text and
 * FOptions. The two overrides work on the base dialog's own paths: ShowOptions puts frDown back
 * into the options each time, and UpdateButtons also enables or disables the replace buttons.
 */
#include "TReplaceDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TReplaceDialog::TReplaceDialog(QWidget *Parent) : TFindDialog(true, Parent)
{
  Label_ReplaceText = new QLabel(QStringLiteral("Re&place with:"), this);
  Edit_ReplaceText = new QLineEdit(this);
  Edit_ReplaceText->setObjectName(QStringLiteral("Edit_ReplaceText"));
  Edit_ReplaceText->setAccessibleName(QStringLiteral("Replace with"));
  Label_ReplaceText->setBuddy(Edit_ReplaceText);
  Btn_Replace = new QPushButton(QStringLiteral("&Replace"), this);
  Btn_Replace->setObjectName(QStringLiteral("Btn_Replace"));
  Btn_Replace->setAccessibleName(QStringLiteral("Replace"));
  Btn_ReplaceAll = new QPushButton(QStringLiteral("Replace &All"), this);
  Btn_ReplaceAll->setObjectName(QStringLiteral("Btn_ReplaceAll"));
  Btn_ReplaceAll->setAccessibleName(QStringLiteral("Replace All"));

  // The layout is taken to be the QGridLayout set up by the base constructor; the replace row goes
  // in row 1, Replace All under Replace, and the check boxes and Cancel are placed again from row
  // 3 down.
  auto *Grid = static_cast<QGridLayout *>(layout());
  Grid->addWidget(Label_ReplaceText, 1, 0);
  Grid->addWidget(Edit_ReplaceText, 1, 1);
  Grid->addWidget(Btn_Replace, 1, 3);
  Grid->addWidget(Btn_ReplaceAll, 2, 3);
  auto *Checks = new QVBoxLayout;
  Checks->addWidget(Cb_WholeWord);
  Checks->addWidget(Cb_MatchCase);
  Grid->addLayout(Checks, 3, 0, 2, 2);
  Grid->addWidget(Btn_Cancel, 3, 3);
  setTabOrder(Edit_FindText, Edit_ReplaceText);
  setTabOrder(Edit_ReplaceText, Cb_WholeWord);
  setTabOrder(Cb_WholeWord, Cb_MatchCase);
  setTabOrder(Cb_MatchCase, Btn_FindNext);
  setTabOrder(Btn_FindNext, Btn_Replace);
  setTabOrder(Btn_Replace, Btn_ReplaceAll);
  setTabOrder(Btn_ReplaceAll, Btn_Cancel);

  // SetPressed runs before the signal so that FOptions already names the pressed button when
  // OnReplace carries it.
  const auto Raise = [this](TFindOption Button) {
    SetPressed(Button);
    emit OnReplace(this, FindText(), ReplaceText(), FOptions);
  };
  connect(Btn_Replace, &QPushButton::clicked, this, [Raise] { Raise(frReplace); });
  connect(Btn_ReplaceAll, &QPushButton::clicked, this, [Raise] { Raise(frReplaceAll); });

  // The options start as frDown alone; the fixed size is taken last so that the size hint counts
  // every added widget.
  FOptions = frDown;
  ShowOptions();
  UpdateButtons();
  setFixedSize(sizeHint());
}

QString TReplaceDialog::ReplaceText() const
{
  return Edit_ReplaceText->text();
}

void TReplaceDialog::SetReplaceText(const QString &Value)
{
  Edit_ReplaceText->setText(Value);
}

void TReplaceDialog::ShowOptions()
{
  // Whatever the base class or a caller put into FOptions, frDown is set again before the controls
  // are shown.
  FOptions |= frDown;
  TFindDialog::ShowOptions();
}

void TReplaceDialog::UpdateButtons()
{
  TFindDialog::UpdateButtons();
  // Called from the base constructor before these exist.
  if (!Btn_Replace) return;
  // An empty find text disables both replace buttons.
  const bool HasText = !FindText().isEmpty();
  Btn_Replace->setEnabled(HasText);
  Btn_ReplaceAll->setEnabled(HasText);
}
