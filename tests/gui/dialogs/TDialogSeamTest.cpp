/*
 * Exercises TDialogSeam, through which message boxes, input boxes, file and colour dialogs and
 * modal forms are answered from a queue instead of by a user. Each test queues answers in the
 * order the dialogs will ask for them, runs the code, then reads back the record of what was shown
 * with TakeShown or Shown. A missing or mismatched answer becomes a nonfatal gtest failure and the
 * call still returns a cancel-like result, so a test never blocks. Once SetEnding is called, calls
 * return at once without showing anything.
 */
#include "DialogTest.h"
#include "dialogs/TColorDialog.h"
#include "dialogs/TFileDialog.h"

#include <QDialog>
#include <gtest/gtest-spi.h>

using TSeamTest = TDialogTest;

TEST_F(TSeamTest, MessageBoxIsRecordedAndAnsweredByCaption)
{
  TMessageRequest R;
  R.Title = QStringLiteral("Confirm");
  R.Text = QStringLiteral("删除?");
  R.Icon = QMessageBox::Question;
  // The position in Buttons is what Message returns, so "&Yes" is 0 and "&No" is 1; buttons here
  // are given by caption and role, not as standard buttons.
  R.Buttons = {{QMessageBox::NoButton, QStringLiteral("&Yes"), QMessageBox::YesRole},
               {QMessageBox::NoButton, QStringLiteral("&No"), QMessageBox::NoRole}};
  // EscapeButton is an index into Buttons; a queued close picks it, which is why the third call
  // returns 1.
  R.EscapeButton = 1;
  // Answers are used first in, first out and matched by caption including the ampersand: "&No"
  // answers the first call with 1, "&Yes" the second with 0.
  TDialogSeam::QueueButton(QStringLiteral("&No"));
  TDialogSeam::QueueButton(QStringLiteral("&Yes"));
  TDialogSeam::QueueClose();
  EXPECT_EQ(TDialogSeam::Message(R), 1);
  EXPECT_EQ(TDialogSeam::Message(R), 0);
  EXPECT_EQ(TDialogSeam::Message(R), 1); // Escape chooses the escape button

  // TakeShown hands over one entry per Message call, so there are three here.
  const auto Shown = TDialogSeam::TakeShown();
  ASSERT_EQ(Shown.size(), 3u);
  EXPECT_EQ(Shown[0].Kind, TDialogKind::Message);
  EXPECT_EQ(Shown[0].Title, "Confirm");
  EXPECT_EQ(Shown[0].Text, QStringLiteral("删除?"));
  EXPECT_EQ(Shown[0].Icon, QMessageBox::Question);
  EXPECT_EQ(Shown[0].Buttons, QStringList({"&Yes", "&No"}));
}

TEST_F(TSeamTest, UnansweredOrMismatchedDialogsFailWithoutBlocking)
{
  TMessageRequest R;
  R.Title = QStringLiteral("Error");
  R.Buttons = {{QMessageBox::Ok, {}, QMessageBox::InvalidRole}};
  // With nothing queued the call fails nonfatally, naming the box by its title, and still returns.
  EXPECT_NONFATAL_FAILURE(TDialogSeam::Message(R), "No answer queued for the message box \"Error\"");

  TDialogSeam::QueueInput(QStringLiteral("x"));
  // A queued input answer does not fit a message box; the failure leaves it queued, which is why
  // the Input call below still receives "x".
  EXPECT_NONFATAL_FAILURE(TDialogSeam::Message(R), "next queued answer is for a input box");
  EXPECT_EQ(TDialogSeam::Input({nullptr, "T", "P", ""}), std::optional<QString>("x"));

  TDialogSeam::QueueButton(QStringLiteral("Nope"));
  EXPECT_NONFATAL_FAILURE(TDialogSeam::Message(R), "has no button \"Nope\"");

  // Input and Color with nothing queued fail the same way and return empty optionals.
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(TDialogSeam::Input({nullptr, "T", "P", "a"})), "input box");
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(TDialogSeam::Color({nullptr, "C", Qt::red})), "colour dialog");
  QDialog Form;
  Form.setWindowTitle(QStringLiteral("Form"));
  int Result = -1;
  // Exec with no queued handler fails naming the form's window title, returns Rejected and leaves
  // the form hidden.
  EXPECT_NONFATAL_FAILURE(Result = TDialogSeam::Exec(&Form), "form \"Form\"");
  EXPECT_EQ(Result, QDialog::Rejected);
  EXPECT_FALSE(Form.isVisible());
}

TEST_F(TSeamTest, BoxWithoutEscapeButtonCannotBeClosed)
{
  TMessageRequest R;
  R.Title = QStringLiteral("Question");
  // Standard buttons and no escape index, so a queued close has nothing to pick.
  R.Buttons = {{QMessageBox::Yes, {}, QMessageBox::InvalidRole},
               {QMessageBox::No, {}, QMessageBox::InvalidRole}};
  TDialogSeam::QueueClose();
  EXPECT_NONFATAL_FAILURE(TDialogSeam::Message(R), "cannot be closed");
}

TEST_F(TSeamTest, WhenTheProgramEndsNoDialogIsShownAndEachIsAnsweredAsCancelled)
{
  TMessageRequest Question;
  Question.Title = QStringLiteral("Question");
  Question.Icon = QMessageBox::Question;
  Question.Buttons = {{QMessageBox::Yes, {}, QMessageBox::InvalidRole},
                      {QMessageBox::No, {}, QMessageBox::InvalidRole}};
  TMessageRequest Error;
  Error.Title = QStringLiteral("Error");
  Error.Text = QStringLiteral("Cannot create file \"Config.ini\".");
  Error.Icon = QMessageBox::Critical;
  Error.Buttons = {{QMessageBox::NoButton, QStringLiteral("OK"), QMessageBox::AcceptRole}};
  QDialog Form;
  TDialogSeam::SetEnding();
  ASSERT_TRUE(TDialogSeam::Ending());
  EXPECT_EQ(TDialogSeam::Message(Question), 1); // No: a box closed without a choice never says yes
  // The error box is not shown; its title and text go to standard error as "Title: Text" on one
  // line.
  testing::internal::CaptureStderr();
  EXPECT_EQ(TDialogSeam::Message(Error), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Cannot create file \"Config.ini\".\n");
  // Input, File and Color give empty results and Exec gives Rejected, without touching the queue.
  EXPECT_FALSE(TDialogSeam::Input({nullptr, "Input", "Name:", "x"}));
  EXPECT_FALSE(TDialogSeam::File({}));
  EXPECT_FALSE(TDialogSeam::Color({}));
  EXPECT_EQ(TDialogSeam::Exec(&Form), QDialog::Rejected);
  EXPECT_TRUE(TDialogSeam::Shown().empty()); // nothing was shown, no queued answer was asked for
}

TEST_F(TSeamTest, FileDialogKeepsSettingsAndReportsTypeChange)
{
  TFileDialog Save(TFileDialog::Save);
  Save.SetFilter(QStringLiteral("( Pas File )|*.pas|( Dpk File )|*.dpk|( Dpr File )|*.dpr"));
  Save.SetDefaultExt(QStringLiteral("*.pas"));
  Save.SetFileName(QStringLiteral("Unit1"));
  QList<int> Types;
  // TypeChange passes the dialog with its new filter index; the handler changes DefaultExt to show
  // that a slot can adjust the dialog during Execute.
  QObject::connect(&Save, &TFileDialog::TypeChange, &Save, [&](TFileDialog *D) {
    Types.append(D->FilterIndex());
    D->SetDefaultExt(QStringLiteral("*.dpk"));
  });

  // A cancelled answer makes Execute return false and leaves FileName as it was.
  TDialogSeam::QueueFile(std::nullopt);
  EXPECT_FALSE(Save.Execute());
  EXPECT_EQ(Save.FileName(), "Unit1");

  // The second argument is the filter index picked; it differs from the current 1, so TypeChange
  // fires once with 2.
  TDialogSeam::QueueFile(QStringLiteral("/tmp/Unit1.dpk"), 2);
  EXPECT_TRUE(Save.Execute());
  EXPECT_EQ(Save.FileName(), "/tmp/Unit1.dpk");
  EXPECT_EQ(Save.FilterIndex(), 2);
  EXPECT_EQ(Types, QList<int>({2}));
  EXPECT_EQ(Save.DefaultExt(), "*.dpk");

  // One entry per Execute; the second was recorded with the settings the dialog opened with,
  // before the answer changed them.
  const auto Shown = TDialogSeam::TakeShown();
  ASSERT_EQ(Shown.size(), 2u);
  EXPECT_TRUE(Shown[1].Save);
  EXPECT_EQ(Shown[1].Value, "Unit1");
  EXPECT_EQ(Shown[1].FilterIndex, 1);
  EXPECT_EQ(Shown[1].Filter, Save.Filter());
}

TEST_F(TSeamTest, ColorDialogOpensOnTheLastChosenColour)
{
  TColorDialog Dlg;
  // Three answers for three Execute calls: chosen, cancelled, chosen.
  TDialogSeam::QueueColor(QColor(Qt::red));
  TDialogSeam::QueueColor(std::nullopt);
  TDialogSeam::QueueColor(QColor(Qt::blue));
  EXPECT_TRUE(Dlg.Execute());
  EXPECT_FALSE(Dlg.Execute());
  EXPECT_TRUE(Dlg.Execute());
  // Each dialog opens on the colour last chosen: black at first, red after the first pick, and
  // still red after the cancel.
  const auto Shown = TDialogSeam::TakeShown();
  ASSERT_EQ(Shown.size(), 3u);
  EXPECT_EQ(Shown[0].Color, QColor(Qt::black));
  EXPECT_EQ(Shown[1].Color, QColor(Qt::red));
  EXPECT_EQ(Shown[2].Color, QColor(Qt::red));
  EXPECT_EQ(Dlg.Color(), QColor(Qt::blue));
}

TEST_F(TSeamTest, FormIsShownWhileTheHandlerRuns)
{
  QDialog Form;
  Form.setWindowTitle(QStringLiteral("Form"));
  bool WasVisible = false;
  // The handler runs while the form is shown; accepting from it makes Exec return Accepted.
  TDialogSeam::QueueExec([&](QDialog *D) {
    WasVisible = D->isVisible();
    D->accept();
  });
  EXPECT_EQ(TDialogSeam::Exec(&Form), QDialog::Accepted);
  EXPECT_TRUE(WasVisible);
  EXPECT_FALSE(Form.isVisible());
  // A handler that neither accepts nor rejects leaves the result Rejected.
  TDialogSeam::QueueExec([](QDialog *) {});
  EXPECT_EQ(TDialogSeam::Exec(&Form), QDialog::Rejected);
}
