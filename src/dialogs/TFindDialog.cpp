/*
 * Builds and runs the modeless find dialog, and the shared part of the replace dialog when Replace
 * is true. FOptions is the single store of the user's choices. The check boxes and the Down radio
 * button write their flags into it through their toggled signals, and ShowOptions pushes it back
 * into the controls. SetPressed records which button started the search before OnFind carries
 * FOptions out with the find text.
 */
#include "TFindDialog.h"

#include "dialogs/TFormHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TFindDialog::TFindDialog(QWidget *Parent) : TFindDialog(false, Parent) {}

TFindDialog::TFindDialog(bool Replace, QWidget *Parent) : QDialog(Parent)
{
  const QString Title = Replace ? QStringLiteral("Replace") : QStringLiteral("Find");
  setWindowTitle(Title);
  setAccessibleName(Title);
  setModal(false);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);

  Label_FindText = new QLabel(QStringLiteral("Fi&nd what:"), this);
  Edit_FindText = TFormHelpers::Named(new QLineEdit(this), "Edit_FindText", QStringLiteral("Find what"));
  Label_FindText->setBuddy(Edit_FindText);
  Cb_WholeWord = TFormHelpers::Named(new QCheckBox(QStringLiteral("Match &whole word only"), this), "Cb_WholeWord",
                       QStringLiteral("Match whole word only"));
  Cb_MatchCase =
      TFormHelpers::Named(new QCheckBox(QStringLiteral("Match &case"), this), "Cb_MatchCase", QStringLiteral("Match case"));
  Btn_FindNext =
      TFormHelpers::Named(new QPushButton(QStringLiteral("&Find Next"), this), "Btn_FindNext", QStringLiteral("Find Next"));
  Btn_Cancel = TFormHelpers::Named(new QPushButton(QStringLiteral("Cancel"), this), "Btn_Cancel", QStringLiteral("Cancel"));
  Btn_FindNext->setDefault(true);
  Btn_FindNext->setAutoDefault(true);

  auto *Grid = new QGridLayout(this);
  Grid->addWidget(Label_FindText, 0, 0);
  // In the find dialog the edit spans columns 1 and 2, with Find Next in column 3; in the replace
  // dialog it takes only column 1.
  Grid->addWidget(Edit_FindText, 0, 1, 1, Replace ? 1 : 2);
  Grid->addWidget(Btn_FindNext, 0, 3);
  if (!Replace) {
    Gb_Direction =
        TFormHelpers::Named(new QGroupBox(QStringLiteral("Direction"), this), "Gb_Direction", QStringLiteral("Direction"));
    Rb_Up = TFormHelpers::Named(new QRadioButton(QStringLiteral("&Up"), Gb_Direction), "Rb_Up", QStringLiteral("Up"));
    Rb_Down =
        TFormHelpers::Named(new QRadioButton(QStringLiteral("&Down"), Gb_Direction), "Rb_Down", QStringLiteral("Down"));
    auto *Dir = new QHBoxLayout(Gb_Direction);
    Dir->addWidget(Rb_Up);
    Dir->addWidget(Rb_Down);
    auto *Checks = new QVBoxLayout;
    Checks->addWidget(Cb_WholeWord);
    Checks->addWidget(Cb_MatchCase);
    Grid->addLayout(Checks, 1, 0, 2, 2);
    Grid->addWidget(Gb_Direction, 1, 2, 2, 1);
    Grid->addWidget(Btn_Cancel, 1, 3);
    setTabOrder(Edit_FindText, Cb_WholeWord);
    setTabOrder(Cb_WholeWord, Cb_MatchCase);
    setTabOrder(Cb_MatchCase, Rb_Up);
    setTabOrder(Rb_Up, Rb_Down);
    setTabOrder(Rb_Down, Btn_FindNext);
    setTabOrder(Btn_FindNext, Btn_Cancel);
    // Only frDown is tracked: checking Up unchecks Down, whose toggled(false) clears the flag.
    connect(Rb_Down, &QRadioButton::toggled, this, [this](bool Down) { FOptions.setFlag(frDown, Down); });
  }
  // The replace dialog places its own controls around these (see TReplaceDialog).

  connect(Edit_FindText, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
  connect(Cb_WholeWord, &QCheckBox::toggled, this, [this](bool On) { FOptions.setFlag(frWholeWord, On); });
  connect(Cb_MatchCase, &QCheckBox::toggled, this, [this](bool On) { FOptions.setFlag(frMatchCase, On); });
  connect(Btn_FindNext, &QPushButton::clicked, this, [this] {
    SetPressed(frFindNext);
    emit OnFind(this, FindText(), FOptions);
  });
  connect(Btn_Cancel, &QPushButton::clicked, this, &TFindDialog::CloseDialog);
  // Only the find dialog finishes here. With Replace, showing the options, the button state and
  // the fixed size are left to the caller, whose controls are not added yet, and virtual calls
  // made here would reach only these versions.
  if (!Replace) {
    ShowOptions();
    UpdateButtons();
    setFixedSize(sizeHint());
  }
}

QString TFindDialog::FindText() const
{
  return Edit_FindText->text();
}

void TFindDialog::SetFindText(const QString &Value)
{
  Edit_FindText->setText(Value);
}

void TFindDialog::SetOptions(TFindOptions Value)
{
  FOptions = Value;
  ShowOptions();
}

void TFindDialog::ShowOptions()
{
  const TFindOptions O = FOptions; // the controls' signals write back into FOptions
  Cb_WholeWord->setChecked(O & frWholeWord);
  Cb_MatchCase->setChecked(O & frMatchCase);
  Cb_WholeWord->setVisible(!(O & frHideWholeWord));
  Cb_MatchCase->setVisible(!(O & frHideMatchCase));
  Cb_WholeWord->setEnabled(!(O & frDisableWholeWord));
  Cb_MatchCase->setEnabled(!(O & frDisableMatchCase));
  if (Gb_Direction) {
    (O & frDown ? Rb_Down : Rb_Up)->setChecked(true);
    Gb_Direction->setVisible(!(O & frHideUpDown));
    Gb_Direction->setEnabled(!(O & frDisableUpDown));
  }
  // Writes back the saved copy so FOptions ends exactly as given, whatever the toggled handlers
  // set along the way.
  FOptions = O;
}

void TFindDialog::UpdateButtons()
{
  // An empty find text disables Find Next, so the button never raises OnFind with an empty text.
  Btn_FindNext->setEnabled(!FindText().isEmpty());
}

void TFindDialog::SetPressed(TFindOption Button)
{
  // For example, frDown|frReplace followed by SetPressed(frFindNext) gives frDown|frFindNext: the
  // other choices stay and only the button flags change.
  FOptions &= ~TFindOptions(frFindNext | frReplace | frReplaceAll);
  FOptions |= Button;
}

bool TFindDialog::Execute()
{
  // Always returns true because the dialog is modeless and there is no answer to wait for;
  // selecting the text lets typing replace the last search.
  show();
  raise();
  activateWindow();
  Edit_FindText->setFocus();
  Edit_FindText->selectAll();
  return true;
}
