/*
 * Drives the main window through leaving an edited code and checks the save question each time:
 * selecting another tree node, switching or closing a tab, opening another store, closing the
 * window, deleting the code, reloading, and a code removed from the file behind the window. Every
 * test starts from a form holding two codes, One and Two, in DefaultGroup. Answers are queued on
 * the dialog seam before the action that shows the question, and Asked takes that question back
 * out. Stored reads what reached the store straight from the file, not from the window.
 */
#include "AppTest.h"

#include <QTest>
#include <QToolButton>

namespace {

class TUnsavedTest : public TAppTest {
protected:
  // Runs before each test. The base setup comes first, then the form starts with the two codes
  // added, and the table of DefaultGroup is recorded for Stored and for the deletes done behind
  // the window.
  void SetUp() override
  {
    TAppTest::SetUp();
    StartForm();
    AddCode("DefaultGroup", "One", "unit One;");
    AddCode("DefaultGroup", "Two", "unit Two;");
    SetUpTable();
  }
  void SetUpTable() { Table = TableOf("DefaultGroup"); }
  // Reads the Code column of the named code through a fresh raw connection on each call. It
  // therefore sees what was written to the file, whatever the editor shows.
  QString Stored(const QString &Name)
  {
    TRawStore Raw(StoreFile());
    return Raw.Value(QStringLiteral("SELECT Code FROM %1 WHERE CodeName='%2'").arg(Table, Name));
  }
  // Name of the table that holds DefaultGroup's codes, set by SetUpTable.
  QString Table;
  // The question asked last (and the dialogs before it taken away).
  TShownDialog Asked()
  {
    // Taking the shown list empties it, so the next call sees only dialogs shown after this one.
    // Exactly one is expected, and an empty dialog is returned when none was shown so the caller's
    // checks fail instead of reading past the end.
    const auto Shown = TDialogSeam::TakeShown();
    EXPECT_EQ(Shown.size(), 1u);
    return Shown.empty() ? TShownDialog() : Shown.back();
  }
};

} // namespace

TEST_F(TUnsavedTest, SelectingAnotherCodeAsksAndCancelKeepsTheChangedCode)
{
  Select(CodeNode("DefaultGroup", "One"));
  EXPECT_FALSE(Form->CodeMemo->Modified());
  // Typing marks the memo modified, which adds the star to the tab caption.
  Type(" // x");
  EXPECT_EQ(TabCaptions(), QStringList{"One*"});

  // The answer is queued before the selection that raises the question. Cancel must leave the tree
  // selection, FSelectMember, the editor text and the star all on One.
  TDialogSeam::QueueButton(QStringLiteral("取消"));
  Select(CodeNode("DefaultGroup", "Two"));
  const TShownDialog Question = Asked();
  EXPECT_EQ(Question.Text, QStringLiteral("保存对代码的修改?"));
  EXPECT_EQ(Question.Buttons, (QStringList{"保存", "不保存", "取消"}));
  EXPECT_EQ(Tree()->GetFirstSelected(), CodeNode("DefaultGroup", "One"));
  EXPECT_EQ(Form->FSelectMember, CodeNode("DefaultGroup", "One"));
  EXPECT_EQ(EditorText(), "unit One; // x");
  EXPECT_EQ(TabCaptions(), QStringList{"One*"});

  // Don't Save opens Two in a second tab and leaves One's row in the file as it was.
  TDialogSeam::QueueButton(QStringLiteral("不保存"));
  Select(CodeNode("DefaultGroup", "Two"));
  Asked();
  EXPECT_EQ(EditorText(), "unit Two;");
  EXPECT_EQ(TabCaptions(), (QStringList{"One", "Two"}));
  EXPECT_EQ(Stored("One"), "unit One;");

  // Selecting the group leaves the code too; saving writes it and asks no more.
  Type(" // y");
  TDialogSeam::QueueButton(QStringLiteral("保存"));
  Select(GroupNode("DefaultGroup"));
  Asked();
  EXPECT_EQ(Stored("Two"), "unit Two; // y");
  Select(CodeNode("DefaultGroup", "One"));
  // No question after the save, since nothing is modified any more.
  EXPECT_TRUE(TDialogSeam::TakeShown().empty());
}

TEST_F(TUnsavedTest, AnotherTabOrClosingTheTabAsks)
{
  Select(CodeNode("DefaultGroup", "One"));
  Select(CodeNode("DefaultGroup", "Two"));
  Type(" // z");
  EXPECT_EQ(TabCaptions(), (QStringList{"One", "Two*"}));

  TDialogSeam::QueueButton(QStringLiteral("取消"));
  // Switching to tab 0 while tab 1 is modified asks first, and Cancel keeps index 1 and the edit.
  Form->TabControl->SetTabIndex(0);
  Asked();
  EXPECT_EQ(Form->TabControl->TabIndex(), 1);
  EXPECT_EQ(EditorText(), "unit Two; // z");

  TDialogSeam::QueueButton(QStringLiteral("取消"));
  Form->TabControl->CloseCurrentTab();
  Asked();
  EXPECT_EQ(TabCaptions(), (QStringList{"One", "Two*"}));

  // Save while closing removes the tab, shows One again and writes Two's edit to the file.
  TDialogSeam::QueueButton(QStringLiteral("保存"));
  Form->TabControl->CloseCurrentTab();
  Asked();
  EXPECT_EQ(TabCaptions(), QStringList{"One"});
  EXPECT_EQ(EditorText(), "unit One;");
  EXPECT_EQ(Stored("Two"), "unit Two; // z");

  // Saving with the toolbar clears the marker.
  Type(" // w");
  EXPECT_EQ(TabCaptions(), QStringList{"One*"});
  Form->Btn_SaveCodeClick();
  EXPECT_EQ(TabCaptions(), QStringList{"One"});
  EXPECT_FALSE(Form->CodeMemo->Modified());
}

TEST_F(TUnsavedTest, AnotherStoreOrClosingTheWindowAsks)
{
  Select(CodeNode("DefaultGroup", "One"));
  Type(" // q");
  // The file for the new store is queued together with the answer. Cancel must keep the current
  // store loaded and the edit in place.
  TDialogSeam::QueueFile(DataFile("other.db3"));
  TDialogSeam::QueueButton(QStringLiteral("取消"));
  Form->NewDB1Click();
  EXPECT_EQ(TDialogSeam::TakeShown().back().Text, QStringLiteral("保存对代码的修改?"));
  EXPECT_EQ(Texts(GroupNode("DefaultGroup")), (QStringList{"One", "Two"}));
  EXPECT_EQ(EditorText(), "unit One; // q");

  TDialogSeam::QueueButton(QStringLiteral("取消"));
  // close() returns false when the question is cancelled, and the window stays visible.
  EXPECT_FALSE(Form->close());
  Asked();
  EXPECT_TRUE(Form->isVisible());

  TDialogSeam::QueueButton(QStringLiteral("保存"));
  // CloseForm asks too, and Save writes the edit before the window goes.
  CloseForm();
  Asked();
  EXPECT_EQ(Stored("One"), "unit One; // q");
}

TEST_F(TUnsavedTest, ADeletedCodeIsLeftWithoutAQuestion)
{
  Select(CodeNode("DefaultGroup", "One"));
  Type(" // gone");
  // Deleting the edited code asks nothing, and its edit raises no question when another code is
  // selected afterwards.
  Form->TitleTreeMenuEvent(TreeItem("Delete2"));
  EXPECT_TRUE(TDialogSeam::TakeShown().empty());
  EXPECT_EQ(Texts(GroupNode("DefaultGroup")), QStringList{"Two"});
  Select(CodeNode("DefaultGroup", "Two"));
  EXPECT_TRUE(TDialogSeam::TakeShown().empty());
  EXPECT_EQ(EditorText(), "unit Two;");
}

TEST_F(TUnsavedTest, ACodeAnotherProgramDeletedKeepsItsEditUntilTheUserDropsIt)
{
  // Removes One's row straight from the file while the window still lists it, as another program
  // would.
  const auto DeleteBehindTheWindow = [this] {
    TRawStore Raw(StoreFile());
    Raw.Exec(QStringLiteral("DELETE FROM %1 WHERE CodeName='One'").arg(Table));
  };
  const QString Gone = QStringLiteral("这个代码已不在数据库中 (另一个程序删除了它), 修改无法保存到它. "
                                      "放弃修改, 或者取消后从编辑器复制文本.");
  // The save button: nothing is written, the edit and its marker stay.
  Select(CodeNode("DefaultGroup", "One"));
  Type(" // kept");
  DeleteBehindTheWindow();
  // Saving a code that is gone shows the Gone message instead of writing. Cancel keeps the edit,
  // the modified flag and the star.
  TDialogSeam::QueueButton(QStringLiteral("取消"));
  Form->Btn_SaveCodeClick();
  EXPECT_EQ(Asked().Text, Gone);
  EXPECT_TRUE(Form->CodeMemo->Modified());
  EXPECT_EQ(EditorText(), "unit One; // kept");
  EXPECT_EQ(TabCaptions(), (QStringList{"One*"}));

  // Leaving the code: Cancel stays, Discard leaves.
  TDialogSeam::QueueButton(QStringLiteral("取消"));
  Select(CodeNode("DefaultGroup", "Two"));
  EXPECT_EQ(Asked().Text, Gone);
  EXPECT_EQ(EditorText(), "unit One; // kept");
  TDialogSeam::QueueButton(QStringLiteral("放弃修改"));
  Select(CodeNode("DefaultGroup", "Two"));
  EXPECT_EQ(Asked().Text, Gone);
  EXPECT_EQ(EditorText(), "unit Two;");

  // Deleted while the save question is open: the answer Save does not lose the edit in silence.
  Type(" // during");
  // The callback runs when the save question is answered and deletes Two just before the save is
  // tried, so the Gone message follows. Its Cancel answer is queued next.
  TDialogSeam::QueueButton(QStringLiteral("保存"), [&] {
    TRawStore Raw(StoreFile());
    Raw.Exec(QStringLiteral("DELETE FROM %1 WHERE CodeName='Two'").arg(Table));
  });
  TDialogSeam::QueueButton(QStringLiteral("取消"));
  Form->TabControl->CloseCurrentTab();
  const auto Shown = TDialogSeam::TakeShown();
  ASSERT_EQ(Shown.size(), 2u);
  EXPECT_EQ(Shown[0].Text, QStringLiteral("保存对代码的修改?"));
  EXPECT_EQ(Shown[1].Text, Gone);
  EXPECT_EQ(EditorText(), "unit Two; // during");
  EXPECT_EQ(TabCaptions(), (QStringList{"One", "Two*"}));
  // Drops the modified flag so no unanswered save question is left for what follows the test.
  Form->CodeMemo->ClearModified();
}

TEST_F(TUnsavedTest, AReloadKeepsTheChangedCodeInTheEditor)
{
  Select(CodeNode("DefaultGroup", "One"));
  Type(" // r");
  // WaitReload waits for the reload to finish. After it, the edit, its flag and its star must all
  // survive, and a group must still be current.
  Form->Btn_RefreshData->click();
  WaitReload();
  EXPECT_EQ(EditorText(), "unit One; // r");
  EXPECT_TRUE(Form->CodeMemo->Modified());
  EXPECT_EQ(TabCaptions(), QStringList{"One*"});
  EXPECT_TRUE(Form->FSelectGroup) << "the current group is lost in the reload";
  TDialogSeam::QueueButton(QStringLiteral("保存"));
  Select(CodeNode("DefaultGroup", "Two"));
  Asked();
  EXPECT_EQ(Stored("One"), "unit One; // r");
}
