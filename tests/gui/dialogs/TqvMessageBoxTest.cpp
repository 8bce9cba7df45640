/*
 * Checks TqvMessageBox through TDialogSeam. Each test queues the answers first: a button text, a
 * close, or an input value. It then calls an operation, takes the records of the boxes shown, and
 * compares their title, text, icon, buttons and default button. The Box operations must follow the
 * message language and leave their settings in the properties. The Dlg operations must keep fixed
 * English titles. InputBox is checked for its result, its argument and its OnInputDlgExecute
 * signal. Execute is checked for how each button maps to a TMessageExecResult, and for the help
 * button and the default button.
 */
#include "dialogs/TqvMessageBox.h"
#include "DialogTest.h"

#include <QSignalSpy>
#include <QWidget>

using TMessageBoxTest = TDialogTest;

TEST_F(TMessageBoxTest, BoxTitlesFollowTheLanguage)
{
  // Each case pairs an operation with the icon property it must leave, the icon the shown box
  // carries, and its title in each language.
  struct TCase {
    void (TqvMessageBox::*Op)(const QString &);
    TMessageBoxIcon Icon;
    QMessageBox::Icon Shown;
    const char *English;
    const char *Chinese;
  };
  const TCase Cases[] = {
      {&TqvMessageBox::InformationBox, mbiInformation, QMessageBox::Information, "Information", "信息"},
      {&TqvMessageBox::ErrorBox, mbiError, QMessageBox::Critical, "Error", "错误"},
      {&TqvMessageBox::WarningBox, mbiWarning, QMessageBox::Warning, "Warning", "警告"},
  };
  QWidget Owner;
  TqvMessageBox Box(&Owner);
  // A new box starts in Chinese, before any SetMessageLanguage call.
  EXPECT_EQ(Box.MessageLanguage(), MlChinese);
  for (const auto &C : Cases) {
    for (const auto Language : {MlChinese, MlEnglish}) {
      SCOPED_TRACE(C.English);
      Box.SetMessageLanguage(Language);
      // Type and handle are set to other values first. The checks below then show that the
      // operation itself sets the type to mbtOk and the handle back to the owner given to the
      // constructor.
      Box.SetBoxType(mbtYesNoCancel);
      Box.SetHandle(nullptr);
      // OK is queued although the type was set to YesNoCancel, because the box shows OK alone.
      TDialogSeam::QueueButton(QStringLiteral("OK"));
      (Box.*C.Op)(QStringLiteral("内容"));
      const auto Shown = TDialogSeam::TakeShown();
      // ASSERT stops the case before Shown[0] is read when no box was shown.
      ASSERT_EQ(Shown.size(), 1u);
      EXPECT_EQ(Shown[0].Title, QString::fromUtf8(Language == MlEnglish ? C.English : C.Chinese));
      EXPECT_EQ(Shown[0].Text, QStringLiteral("内容"));
      EXPECT_EQ(Shown[0].Icon, C.Shown);
      EXPECT_EQ(Shown[0].Buttons, QStringList({"OK"}));
      // The operation leaves its settings in the properties.
      EXPECT_EQ(Box.BoxIcon(), C.Icon);
      EXPECT_EQ(Box.BoxType(), mbtOk);
      EXPECT_EQ(Box.BoxText(), QStringLiteral("内容"));
      EXPECT_EQ(Box.BoxCaption(), Shown[0].Title);
      EXPECT_EQ(Box.Handle(), &Owner);
    }
  }
}

TEST_F(TMessageBoxTest, QuestionBoxIsTrueOnlyForYes)
{
  TqvMessageBox Box;
  // Two answers for two questions: the first, in the default Chinese, gets Yes and returns true.
  // The second, asked in English, gets No and returns false.
  TDialogSeam::QueueButton(QStringLiteral("&Yes"));
  TDialogSeam::QueueButton(QStringLiteral("&No"));
  EXPECT_TRUE(Box.QuestionBox(QStringLiteral("?")));
  Box.SetMessageLanguage(MlEnglish);
  EXPECT_FALSE(Box.QuestionBox(QStringLiteral("?")));
  const auto Shown = TDialogSeam::TakeShown();
  EXPECT_EQ(Shown[0].Title, QStringLiteral("询问"));
  EXPECT_EQ(Shown[1].Title, "Question");
  EXPECT_EQ(Shown[1].Buttons, QStringList({"&Yes", "&No"}));
  EXPECT_EQ(Box.BoxCaption(), ""); // changes no property
}

TEST_F(TMessageBoxTest, DlgTitlesAndButtonsIgnoreTheLanguage)
{
  struct TCase {
    void (TqvMessageBox::*Op)(const QString &);
    const char *Title;
    QMessageBox::Icon Icon;
  };
  const TCase Cases[] = {
      {&TqvMessageBox::InformationDlg, "Information", QMessageBox::Information},
      {&TqvMessageBox::ErrorDlg, "Error", QMessageBox::Critical},
      {&TqvMessageBox::WarningDlg, "Warning", QMessageBox::Warning},
  };
  TqvMessageBox Box;
  for (const auto Language : {MlChinese, MlEnglish}) {
    Box.SetMessageLanguage(Language);
    // This caption must reach neither shown title, and the last check proves the Dlg operations
    // leave it set.
    Box.SetBoxCaption(QStringLiteral("ignored"));
    for (const auto &C : Cases) {
      // Each box is closed rather than clicked, yet its only button is still checked to be OK.
      TDialogSeam::QueueClose();
      (Box.*C.Op)(QStringLiteral("请输入一个代码名称."));
      const auto Shown = TDialogSeam::TakeShown();
      ASSERT_EQ(Shown.size(), 1u);
      EXPECT_EQ(Shown[0].Title, C.Title);
      EXPECT_EQ(Shown[0].Icon, C.Icon);
      EXPECT_EQ(Shown[0].Text, QStringLiteral("请输入一个代码名称."));
      EXPECT_EQ(Shown[0].Buttons, QStringList({"OK"}));
    }
  }
  EXPECT_EQ(Box.BoxCaption(), "ignored");
}

TEST_F(TMessageBoxTest, QuestionDlgIsTrueOnlyForYes)
{
  TqvMessageBox Box;
  TDialogSeam::QueueButton(QStringLiteral("&Yes"));
  TDialogSeam::QueueButton(QStringLiteral("&No"));
  TDialogSeam::QueueClose(); // Escape or the close button
  EXPECT_TRUE(Box.QuestionDlg(QStringLiteral("删除?")));
  // No and a close both give false; only Yes gives true.
  EXPECT_FALSE(Box.QuestionDlg(QStringLiteral("删除?")));
  EXPECT_FALSE(Box.QuestionDlg(QStringLiteral("删除?")));
  const auto Shown = TDialogSeam::TakeShown();
  EXPECT_EQ(Shown[0].Title, "Confirm");
  EXPECT_EQ(Shown[0].Icon, QMessageBox::Question);
  EXPECT_EQ(Shown[0].Buttons, QStringList({"&Yes", "&No"}));
}

TEST_F(TMessageBoxTest, InputBoxResults)
{
  struct TCase {
    const char *Name;
    std::optional<QString> Answer;
    bool Result;
    const char *After;
  };
  // Every case starts from S = "old". OK with text returns true and writes the text into S. OK on
  // an empty edit returns false yet still empties S. Cancel returns false and leaves S as it was.
  const TCase Cases[] = {
      {"OK with text", QStringLiteral("新组"), true, "新组"},
      {"OK with an empty edit", QString(), false, ""},
      {"cancelled", std::nullopt, false, "old"},
  };
  TqvMessageBox Box;
  Box.SetBoxCaption(QStringLiteral("新建组"));
  Box.SetBoxText(QStringLiteral("组名称:"));
  QSignalSpy Spy(&Box, &TqvMessageBox::OnInputDlgExecute);
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.Name);
    QString S = QStringLiteral("old");
    TDialogSeam::QueueInput(C.Answer);
    EXPECT_EQ(Box.InputBox(S), C.Result);
    EXPECT_EQ(S, QString::fromUtf8(C.After));
    const auto Shown = TDialogSeam::TakeShown();
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Kind, TDialogKind::Input);
    EXPECT_EQ(Shown[0].Title, QStringLiteral("新建组"));
    EXPECT_EQ(Shown[0].Text, QStringLiteral("组名称:"));
    // The edit opens holding the argument's value at the call.
    EXPECT_EQ(Shown[0].Value, "old");
    EXPECT_EQ(Shown[0].Buttons, QStringList({"OK", "Cancel"}));
    ASSERT_EQ(Spy.size(), 1);
    // The signal carries the text after the call and the same result that InputBox returned.
    EXPECT_EQ(Spy[0][0].toString(), S);
    EXPECT_EQ(Spy[0][1].toBool(), C.Result);
    Spy.clear();
  }
}

TEST_F(TMessageBoxTest, InputBoxWithoutArgumentReportsTheTextThroughItsEvent)
{
  TqvMessageBox Box;
  QSignalSpy Spy(&Box, &TqvMessageBox::OnInputDlgExecute);
  // The answers are an empty OK, OK with text, and a cancel. Unlike InputBox(S), the form without
  // an argument returns true for the empty OK.
  TDialogSeam::QueueInput(QString());
  TDialogSeam::QueueInput(QStringLiteral("abc"));
  TDialogSeam::QueueInput(std::nullopt);
  EXPECT_TRUE(Box.InputBox()); // OK with an empty text still counts
  EXPECT_TRUE(Box.InputBox());
  EXPECT_FALSE(Box.InputBox());
  ASSERT_EQ(Spy.size(), 3);
  EXPECT_EQ(Spy[1][0].toString(), "abc");
  EXPECT_EQ(Spy[2][1].toBool(), false);
  // Each of these boxes opens with an empty edit.
  for (const auto &S : TDialogSeam::TakeShown())
    EXPECT_EQ(S.Value, "");
}

TEST_F(TMessageBoxTest, ExecuteMapsButtonsToResults)
{
  struct TCase {
    TMessageBoxType Type;
    QStringList Buttons;
    const char *Press; // nullptr: Escape
    TMessageExecResult Result;
  };
  // With OK as the only button, both pressing it and closing give merNone. With OK and Cancel,
  // closing gives merCancel.
  const TCase Cases[] = {
      {mbtOk, {"OK"}, "OK", merNone},
      {mbtOk, {"OK"}, nullptr, merNone},
      {mbtYesNo, {"&Yes", "&No"}, "&No", merNo},
      {mbtOkCancel, {"OK", "Cancel"}, nullptr, merCancel},
      {mbtAbortRetryIgnore, {"Abort", "Retry", "Ignore"}, "Ignore", merIgnore},
      {mbtYesNoCancel, {"&Yes", "&No", "Cancel"}, "&Yes", merYes},
      {mbtRetryCancel, {"Retry", "Cancel"}, "Retry", merRetry},
  };
  TqvMessageBox Box;
  QSignalSpy After(&Box, &TqvMessageBox::AfterExecute);
  Box.SetBoxCaption(QStringLiteral("T"));
  Box.SetBoxText(QStringLiteral("X"));
  Box.SetBoxIcon(mbiQuestion);
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.Buttons.join(' ').toStdString());
    Box.SetBoxType(C.Type);
    if (C.Press)
      TDialogSeam::QueueButton(QString::fromUtf8(C.Press));
    else
      TDialogSeam::QueueClose();
    EXPECT_EQ(Box.Execute(), C.Result);
    const auto Shown = TDialogSeam::TakeShown();
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Buttons, C.Buttons);
    EXPECT_EQ(Shown[0].Icon, QMessageBox::Question);
    ASSERT_EQ(After.size(), 1);
    // The second argument of AfterExecute is the same result that Execute returned.
    EXPECT_EQ(After[0][1].value<TMessageExecResult>(), C.Result);
    After.clear();
  }
}

TEST_F(TMessageBoxTest, ExecuteDefaultButtonAndHelp)
{
  TqvMessageBox Box;
  QSignalSpy Help(&Box, &TqvMessageBox::OnHelpButtonClick);
  Box.SetBoxType(mbtYesNoCancel);
  Box.SetBoxButton(mdbButton3);
  Box.SetShowHelpButton(true);
  // Help does not close the box; two boxes in a row both appear.
  TDialogSeam::QueueButton(QStringLiteral("Help"));
  TDialogSeam::QueueButton(QStringLiteral("&No"));
  TDialogSeam::QueueButton(QStringLiteral("Cancel"));
  // Two Execute calls leave three records: pressing Help adds one before No is taken, and it emits
  // OnHelpButtonClick once.
  EXPECT_EQ(Box.Execute(), merNo);
  EXPECT_EQ(Box.Execute(), merCancel);
  EXPECT_EQ(Help.size(), 1);
  const auto Shown = TDialogSeam::TakeShown();
  ASSERT_EQ(Shown.size(), 3u);
  EXPECT_EQ(Shown[0].Buttons, QStringList({"&Yes", "&No", "Cancel", "Help"}));
  // mdbButton3 on Yes, No, Cancel selects index 2, Cancel; Help is appended after the type's own
  // buttons.
  EXPECT_EQ(Shown[0].DefaultButton, 2);
  // A default button the box does not have falls back to the first.
  Box.SetBoxType(mbtOk);
  Box.SetShowHelpButton(false);
  Box.SetBoxButton(mdbButton4);
  TDialogSeam::QueueButton(QStringLiteral("OK"));
  Box.Execute();
  EXPECT_EQ(TDialogSeam::TakeShown()[0].DefaultButton, 0);
}
