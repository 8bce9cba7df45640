/*
 * Drives the Find and Replace dialogs through their widgets with QTest and records their OnFind
 * and OnReplace signals with QSignalSpy. Each signal carries the dialog, the search text (and for
 * replace the new text) and a TFindOptions set built from the radio buttons and check boxes; the
 * same set is read back through Options. SetOptions works the other way, from flags to controls.
 */
#include "DialogTest.h"
#include "dialogs/TReplaceDialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using TFindDialogTest = TDialogTest;

TEST_F(TFindDialogTest, FindNextCarriesTextAndOptions)
{
  // One row per control combination with the flags it must produce; frDown is present only when
  // the Down button is checked.
  struct TCase {
    bool Up, MatchCase, WholeWord;
    TFindOptions Expected;
  };
  const TCase Cases[] = {
      {false, false, false, frDown | frFindNext},
      {true, false, false, frFindNext},
      {false, true, false, frDown | frFindNext | frMatchCase},
      {true, true, true, frFindNext | frMatchCase | frWholeWord},
  };
  TFindDialog Dlg;
  EXPECT_EQ(Dlg.windowTitle(), "Find");
  EXPECT_FALSE(Dlg.isModal());
  EXPECT_TRUE(Dlg.Rb_Down->isChecked());
  EXPECT_FALSE(Dlg.Btn_FindNext->isEnabled()); // nothing to find yet
  // Execute shows the modeless dialog and returns at once.
  EXPECT_TRUE(Dlg.Execute());
  EXPECT_TRUE(Dlg.isVisible());
  QSignalSpy Spy(&Dlg, &TFindDialog::OnFind);
  QTest::keyClicks(Dlg.Edit_FindText, QStringLiteral("Begin"));
  EXPECT_TRUE(Dlg.Btn_FindNext->isEnabled());
  for (const auto &C : Cases) {
    (C.Up ? Dlg.Rb_Up : Dlg.Rb_Down)->setChecked(true);
    Dlg.Cb_MatchCase->setChecked(C.MatchCase);
    Dlg.Cb_WholeWord->setChecked(C.WholeWord);
    // Each click emits exactly one OnFind; the spy is cleared after each case so index 0 is always
    // the newest signal.
    QTest::mouseClick(Dlg.Btn_FindNext, Qt::LeftButton);
    ASSERT_EQ(Spy.size(), 1);
    EXPECT_EQ(Spy[0][0].value<TFindDialog *>(), &Dlg);
    EXPECT_EQ(Spy[0][1].toString(), "Begin");
    EXPECT_EQ(Spy[0][2].value<TFindOptions>(), C.Expected);
    EXPECT_EQ(Dlg.Options(), C.Expected);
    Spy.clear();
  }
  // Enter in the edit is "Find Next"; the dialog stays open until Cancel.
  QTest::keyClick(Dlg.Edit_FindText, Qt::Key_Return);
  EXPECT_EQ(Spy.size(), 1);
  EXPECT_TRUE(Dlg.isVisible());
  // Cancel hides the dialog without emitting OnFind.
  QTest::mouseClick(Dlg.Btn_Cancel, Qt::LeftButton);
  EXPECT_FALSE(Dlg.isVisible());
  EXPECT_EQ(Spy.size(), 1);
}

TEST_F(TFindDialogTest, OptionsSetByTheProgramShowInTheControls)
{
  TFindDialog Dlg;
  Dlg.SetFindText(QStringLiteral("x"));
  // Without frDown the Up button gets checked; frHideWholeWord hides the check box and
  // frDisableUpDown disables the direction buttons, and all three flags come back from Options.
  Dlg.SetOptions(frMatchCase | frHideWholeWord | frDisableUpDown);
  EXPECT_TRUE(Dlg.Rb_Up->isChecked());
  EXPECT_TRUE(Dlg.Cb_MatchCase->isChecked());
  EXPECT_FALSE(Dlg.Cb_WholeWord->isVisibleTo(&Dlg));
  EXPECT_FALSE(Dlg.Rb_Down->isEnabled());
  EXPECT_EQ(Dlg.Options(), frMatchCase | frHideWholeWord | frDisableUpDown);
  EXPECT_EQ(Dlg.FindText(), "x");
}

TEST_F(TFindDialogTest, ReplaceDialogButtons)
{
  TReplaceDialog Dlg;
  EXPECT_EQ(Dlg.windowTitle(), "Replace");
  // The replace dialog builds no direction group and no radio buttons.
  EXPECT_EQ(Dlg.Gb_Direction, nullptr); // no direction
  EXPECT_EQ(Dlg.findChildren<QRadioButton *>().size(), 0);
  Dlg.Execute();
  QSignalSpy Find(&Dlg, &TFindDialog::OnFind);
  QSignalSpy Replace(&Dlg, &TReplaceDialog::OnReplace);
  // Replace stays disabled until there is find text.
  EXPECT_FALSE(Dlg.Btn_Replace->isEnabled());
  QTest::keyClicks(Dlg.Edit_FindText, QStringLiteral("old"));
  QTest::keyClicks(Dlg.Edit_ReplaceText, QStringLiteral("new"));
  Dlg.Cb_WholeWord->setChecked(true);

  // Replace and Replace All each emit OnReplace once, with frReplace or frReplaceAll in place of
  // frFindNext.
  QTest::mouseClick(Dlg.Btn_Replace, Qt::LeftButton);
  QTest::mouseClick(Dlg.Btn_ReplaceAll, Qt::LeftButton);
  Dlg.Cb_MatchCase->setChecked(true);
  QTest::mouseClick(Dlg.Btn_FindNext, Qt::LeftButton);

  ASSERT_EQ(Replace.size(), 2);
  EXPECT_EQ(Replace[0][0].value<TReplaceDialog *>(), &Dlg);
  EXPECT_EQ(Replace[0][1].toString(), "old");
  EXPECT_EQ(Replace[0][2].toString(), "new");
  EXPECT_EQ(Replace[0][3].value<TFindOptions>(), frDown | frReplace | frWholeWord);
  EXPECT_EQ(Replace[1][3].value<TFindOptions>(), frDown | frReplaceAll | frWholeWord);
  // "Find Next" of the replace dialog searches with its own text and options, downwards.
  ASSERT_EQ(Find.size(), 1);
  EXPECT_EQ(Find[0][0].value<TFindDialog *>(), &Dlg);
  EXPECT_EQ(Find[0][1].toString(), "old");
  EXPECT_EQ(Find[0][2].value<TFindOptions>(), frDown | frFindNext | frWholeWord | frMatchCase);

  // frDown is kept even though these flags leave it out, since this dialog always searches down.
  Dlg.SetOptions(frMatchCase);
  EXPECT_TRUE(Dlg.Options() & frDown);
  // Escape hides the dialog as Cancel does.
  QTest::keyClick(&Dlg, Qt::Key_Escape);
  EXPECT_FALSE(Dlg.isVisible());
}
