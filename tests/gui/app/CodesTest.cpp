/*
 * Tests of editing codes through the main window. Before each test, a fixture builds a store with
 * two groups: three codes in "DefaultGroup" and one in "Second". Helpers read a code's stored text
 * straight from its group's table and run a full reload, waiting until it ends. The tests drive
 * tab switching, saving, deleting, renaming, version changes and reloads, then compare what the
 * tree, tabs and editor show against the raw rows. Several tests change the store behind the
 * window with TRawStore and reload, to check that the tree and tabs follow the store and that
 * failures are reported.
 */
#include "AppTest.h"

#include <QAction>
#include <QToolButton>

namespace {

// A window over a store with two groups of codes, reloaded.
class TCodesTest : public TAppTest {
protected:
  void SetUp() override
  {
    TAppTest::SetUp();
    StartForm();
    // The queued input answers the new group's name prompt.
    TDialogSeam::QueueInput(QStringLiteral("Second"));
    Form->Btn_NewTableClick();
    // Each text ends in CR LF: EditorText compares without the final break, while StoredText keeps
    // it.
    AddCode("DefaultGroup", "One", "unit One;\r\n");
    AddCode("DefaultGroup", "Two", "unit Two;\r\n");
    AddCode("DefaultGroup", "Three", "unit Three;\r\n");
    AddCode("Second", "Other", "unit Other;\r\n");
    // Discards the setup's dialogs, so each test's TakeShown sees only its own.
    TDialogSeam::TakeShown();
  }
  QString StoredText(const QString &Group, const QString &Name)
  {
    TRawStore Raw(StoreFile());
    // An absent row reads back as an empty string, which the deletion test relies on.
    return Raw.Value(QStringLiteral("SELECT Code FROM %1 WHERE CodeName='%2'").arg(TableOf(Group), Name));
  }
  void Reload()
  {
    // Passes the button as the sender, as a click would; other tests pass nullptr.
    Form->Btn_RefreshDataClick(Form->Btn_RefreshData);
    // The reload runs in the background, so the test waits until it ends before checking the tree.
    WaitReload();
  }
};

TEST_F(TCodesTest, SelectingCodesOpensEachInOneTabAndShowsItsStoredText)
{
  Select(CodeNode("DefaultGroup", "One"));
  EXPECT_EQ(TabCaptions(), QStringList{"One"});
  EXPECT_EQ(EditorText(), "unit One;");
  // The path bar holds the group, the code and the version at items 1, 3 and 5.
  EXPECT_EQ(PathItem(1), "DefaultGroup");
  EXPECT_EQ(PathItem(3), "One");
  EXPECT_EQ(PathItem(5), "Delphi 7");

  Select(CodeNode("Second", "Other"));
  Select(CodeNode("DefaultGroup", "One"));
  // Selecting a code that is already open switches to its tab instead of opening a second one.
  EXPECT_EQ(TabCaptions(), (QStringList{"One", "Other"}));
  EXPECT_EQ(Form->TabControl->TabIndex(), 0);
  EXPECT_EQ(EditorText(), "unit One;");

  // Edits that were not saved are dropped by the next switch.
  Form->CodeMemo->Lines().SetText("changed");
  Form->TabControl->SetTabIndex(1);
  EXPECT_EQ(EditorText(), "unit Other;");
  Form->TabControl->SetTabIndex(0);
  EXPECT_EQ(EditorText(), "unit One;");
  // The dropped edit never reached the store.
  EXPECT_EQ(StoredText("DefaultGroup", "One"), "unit One;\r\n");

  // Selecting a group leaves no current code: saving then answers with an error.
  Select(GroupNode("Second"));
  EXPECT_EQ(PathItem(1), "Second");
  // With a group selected, the code item of the path bar is blank.
  EXPECT_EQ(PathItem(3), "");
  // The queued button dismisses the error message.
  TDialogSeam::QueueButton("OK");
  Form->Btn_SaveCodeClick();
  const auto Shown = TDialogSeam::TakeShown();
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Shown[0].Text, "为选中一个代码项目.");
  // The refused save wrote nothing.
  EXPECT_EQ(StoredText("DefaultGroup", "One"), "unit One;\r\n");
}

TEST_F(TCodesTest, SaveStoresTheEditorLinesJoinedByCrLf)
{
  Select(CodeNode("DefaultGroup", "Two"));
  Form->CodeMemo->Lines().SetText("a\nb");
  Form->Btn_SaveCodeClick();
  // The two editor lines are joined by CR LF with no trailing break.
  EXPECT_EQ(StoredText("DefaultGroup", "Two"), "a\r\nb");
  Form->CodeMemo->Lines().Clear();
  Form->Btn_SaveCodeClick();
  TRawStore Raw(StoreFile());
  // An empty editor stores NULL rather than an empty string; quote() tells the two apart.
  EXPECT_EQ(Raw.Value(QStringLiteral("SELECT quote(Code) FROM %1 WHERE CodeName='Two'").arg(TableOf("DefaultGroup"))),
            "NULL");
}

TEST_F(TCodesTest, ClosingTabsShowsTheTabBeforeAndTheLastCloseKeepsTheCode)
{
  for (const char *Name : {"One", "Two", "Three"}) Select(CodeNode("DefaultGroup", Name));
  Form->TabControl->CloseCurrentTab();
  EXPECT_EQ(TabCaptions(), (QStringList{"One", "Two"}));
  // Closing the last tab ("Three") shows the tab before it, at index 1.
  EXPECT_EQ(Form->TabControl->TabIndex(), 1);
  EXPECT_EQ(EditorText(), "unit Two;");
  Form->TabControl->SetTabIndex(0);
  Form->TabControl->CloseCurrentTab();
  EXPECT_EQ(TabCaptions(), QStringList{"Two"});
  EXPECT_EQ(EditorText(), "unit Two;");
  // Closing the only tab empties the tab bar but keeps the editor text and the current code, so
  // saving still writes "Two".
  Form->TabControl->CloseCurrentTab();
  EXPECT_TRUE(TabCaptions().isEmpty());
  EXPECT_EQ(EditorText(), "unit Two;");
  Form->CodeMemo->Lines().SetText("kept");
  Form->Btn_SaveCodeClick();
  EXPECT_EQ(StoredText("DefaultGroup", "Two"), "kept");
  EXPECT_EQ(TabExecute->Count(), 0);
}

TEST_F(TCodesTest, DeletingCodesClosesTheirTabs)
{
  Select(CodeNode("DefaultGroup", "One"));
  Select(CodeNode("DefaultGroup", "Two"));
  // Delete2 removes the selected code ("Two", selected last) without asking.
  Form->TitleTreeMenuEvent(TreeItem("Delete2"));
  EXPECT_FALSE(CodeNode("DefaultGroup", "Two"));
  EXPECT_EQ(TabCaptions(), QStringList{"One"});
  EXPECT_EQ(EditorText(), "unit One;");
  // The row is gone from the group's table.
  EXPECT_EQ(StoredText("DefaultGroup", "Two"), "");

  // Deleting the code of the only tab leaves no current code.
  Select(CodeNode("DefaultGroup", "One"));
  Form->TitleTreeMenuEvent(TreeItem("Delete2"));
  EXPECT_TRUE(TabCaptions().isEmpty());
  // With no tab left, the editor is cleared and saving reports that no code is selected.
  EXPECT_EQ(EditorText(), "");
  TDialogSeam::QueueButton("OK");
  Form->Btn_SaveCodeClick();
  EXPECT_EQ(TDialogSeam::TakeShown().at(0).Text, "为选中一个代码项目.");
}

TEST_F(TCodesTest, DeletingAGroupAsksThenDropsItsTableRowNodeTabsAndListEntry)
{
  // Two tabs of the group: closing the first must not read the second's code from the dropped table.
  AddCode("Second", "Another", "unit Another;\r\n");
  Select(CodeNode("Second", "Other"));
  Select(CodeNode("Second", "Another"));
  Select(CodeNode("DefaultGroup", "One"));
  // Shows Other's tab, so that closing it would move to Another's tab, whose table is about to be
  // dropped.
  Form->TabControl->SetTabIndex(0);
  const QString Table = TableOf("Second");
  Select(GroupNode("Second"));

  // Answering No keeps the group.
  TDialogSeam::QueueButton("&No");
  Form->TitleTreeMenuEvent(TreeItem("DeleteGroup1"));
  EXPECT_TRUE(GroupNode("Second"));

  TDialogSeam::QueueButton("&Yes");
  Form->TitleTreeMenuEvent(TreeItem("DeleteGroup1"));
  EXPECT_EQ(TDialogSeam::TakeShown().at(0).Text, "是否真的删除该组?");
  EXPECT_FALSE(GroupNode("Second"));
  // Only one group entry is left in FNodes.
  EXPECT_EQ(Form->FNodes.size(), 1);
  EXPECT_EQ(TabCaptions(), QStringList{"One"});
  // Both the selected group and the selected code are cleared.
  EXPECT_FALSE(Form->FSelectGroup);
  EXPECT_FALSE(Form->FSelectMember);
  TRawStore Raw(StoreFile());
  // The group's table is dropped and its row is removed from TABNames.
  EXPECT_TRUE(Raw.Rows(QStringLiteral("select name from sqlite_master where name='%1'").arg(Table)).isEmpty());
  EXPECT_EQ(Raw.Rows("SELECT TABNAME FROM TABNames"), QStringList{"DefaultGroup"});
  EXPECT_EQ(TabExecute->Count(), 1);
  // No failure is reported, so closing the tabs read nothing from the dropped table.
  EXPECT_TRUE(ReportedFailures.isEmpty()) << ReportedFailures.join("\n").toStdString();

  // A reload after it does not bring it back.
  Reload();
  EXPECT_EQ(Texts(), QStringList{"DefaultGroup"});
  EXPECT_TRUE(ReportedFailures.isEmpty()) << ReportedFailures.join("\n").toStdString();
}

TEST_F(TCodesTest, CodesOfTwoGroupsWithTheSameIdHaveATabEach)
{
  // Code ids are drawn per group: another group may hold a code of the same id.
  const int Id = Data(CodeNode("DefaultGroup", "Two"))->ID;
  {
    TRawStore Raw(StoreFile());
    // Gives every row of "Second" the same ID as "Two", so tabs must be told apart by group as
    // well as by id.
    Raw.Exec(QStringLiteral("UPDATE %1 SET ID=%2").arg(TableOf("Second")).arg(Id));
  }
  Reload();
  Select(CodeNode("DefaultGroup", "Two"));
  Select(CodeNode("Second", "Other"));
  EXPECT_EQ(TabCaptions(), (QStringList{"Two", "Other"}));
  EXPECT_EQ(EditorText(), "unit Other;");
  Select(CodeNode("DefaultGroup", "Two"));
  // Reselecting "Two" finds its own tab at index 0 rather than the other group's.
  EXPECT_EQ(Form->TabControl->TabIndex(), 0);
  EXPECT_EQ(EditorText(), "unit Two;");
  // Deleting one closes its own tab only.
  Select(CodeNode("Second", "Other"));
  Form->TitleTreeMenuEvent(TreeItem("Delete2"));
  EXPECT_EQ(TabCaptions(), QStringList{"Two"});
  EXPECT_EQ(EditorText(), "unit Two;");
}

TEST_F(TCodesTest, CommandsActOnlyOnTheirNodeKind)
{
  Select(GroupNode("DefaultGroup"));
  Form->TitleTreeMenuEvent(TreeItem("Delete2"));
  Form->TitleTreeMenuEvent(TreeItem("Changename1"));
  Form->ChangeVersionMenuEvent(TreeItem("DelphiXE71"));
  // Delete, rename and version commands do nothing when a group is selected, so all three codes
  // stay.
  EXPECT_EQ(Texts(GroupNode("DefaultGroup")), (QStringList{"One", "Two", "Three"}));

  Select(CodeNode("DefaultGroup", "One"));
  // Group deletion does nothing when a code is selected, so no question is queued.
  Form->TitleTreeMenuEvent(TreeItem("DeleteGroup1")); // no question asked
  Form->TitleTreeMenuEvent(TreeItem("Expanded1"));
  EXPECT_TRUE(GroupNode("DefaultGroup"));

  Tree()->ClearSelection();
  // With nothing selected, expanding all does nothing.
  Form->TitleTreeMenuEvent(TreeItem("ExpandedAll1"));
  EXPECT_FALSE(Tree()->Expanded(GroupNode("Second")));
  Select(GroupNode("Second"));
  Form->TitleTreeMenuEvent(TreeItem("ExpandedAll1"));
  EXPECT_TRUE(Tree()->Expanded(GroupNode("DefaultGroup")));
  EXPECT_TRUE(Tree()->Expanded(GroupNode("Second")));
  // Expanded2 collapses the selected group, and ExpandedAll2 collapses every group.
  Form->TitleTreeMenuEvent(TreeItem("Expanded2"));
  EXPECT_FALSE(Tree()->Expanded(GroupNode("Second")));
  Form->TitleTreeMenuEvent(TreeItem("ExpandedAll2"));
  EXPECT_FALSE(Tree()->Expanded(GroupNode("DefaultGroup")));
}

TEST_F(TCodesTest, RenameStoresTheWholeNameAndShowsItCut)
{
  Select(CodeNode("DefaultGroup", "One"));
  const QString Long = QString(70, u'n');
  TDialogSeam::QueueInput(Long);
  Form->TitleTreeMenuEvent(TreeItem("Changename1"));
  // The 70-character name is stored whole, but the tree shows only its first 64 characters.
  EXPECT_EQ(Texts(GroupNode("DefaultGroup")).at(0), QString(64, u'n'));
  EXPECT_EQ(TabCaptions(), QStringList{"One"}); // the tab keeps its caption
  {
    TRawStore Raw(StoreFile());
    EXPECT_EQ(Raw.Value(QStringLiteral("SELECT CodeName FROM %1 WHERE CodeName LIKE 'nnn%'").arg(TableOf("DefaultGroup"))),
              Long);
  }
  Reload();
  // After a reload the tree still shows the name cut to 64 characters.
  EXPECT_EQ(Texts(GroupNode("DefaultGroup")).at(0), QString(64, u'n'));

  // Cancelling, or an empty name, changes nothing.
  Select(CodeNode("DefaultGroup", "Two"));
  // nullopt cancels the input prompt.
  TDialogSeam::QueueInput(std::nullopt);
  Form->TitleTreeMenuEvent(TreeItem("Changename1"));
  EXPECT_TRUE(CodeNode("DefaultGroup", "Two"));
}

TEST_F(TCodesTest, ChangingTheVersionStoresItAndShowsItInThePathBar)
{
  Select(CodeNode("DefaultGroup", "Two"));
  // The version command acts on the selected code and updates the path bar at once.
  Form->ChangeVersionMenuEvent(TreeItem("DelphiXE21"));
  EXPECT_EQ(PathItem(5), "Delphi XE2");
  Form->ChangeVersionMenuEvent(TreeItem("Unknown1"));
  EXPECT_EQ(PathItem(5), "");
  TRawStore Raw(StoreFile());
  // typeof proves that the unknown version is stored as the integer 0, not as text.
  EXPECT_EQ(Raw.Value(QStringLiteral("SELECT typeof(DelphiVersion) || DelphiVersion FROM %1 WHERE CodeName='Two'")
                          .arg(TableOf("DefaultGroup"))),
            "integer0");
}

TEST_F(TCodesTest, ReloadRebuildsCollapsedGroupsAndRebindsTabs)
{
  Select(CodeNode("DefaultGroup", "One"));
  Select(CodeNode("DefaultGroup", "Two"));
  // Groups are expanded before the reload so that the check below shows it rebuilds them
  // collapsed.
  Form->TitleTreeMenuEvent(TreeItem("ExpandedAll1"));
  {
    // A code removed behind the window's back disappears with its tab at the next reload.
    TRawStore Raw(StoreFile());
    Raw.Exec(QStringLiteral("DELETE FROM %1 WHERE CodeName='One'").arg(TableOf("DefaultGroup")));
  }
  Reload();
  EXPECT_EQ(Texts(GroupNode("DefaultGroup")), (QStringList{"Two", "Three"}));
  EXPECT_EQ(Texts(GroupNode("Second")), QStringList{"Other"});
  EXPECT_FALSE(Tree()->Expanded(GroupNode("DefaultGroup")));
  EXPECT_EQ(TabCaptions(), QStringList{"Two"});
  // The surviving tab and the current code are rebound to the rebuilt node for "Two".
  EXPECT_EQ(Form->FSelectMember, CodeNode("DefaultGroup", "Two"));
  // The rebound tab and current code still work.
  Form->CodeMemo->Lines().SetText("after reload");
  Form->Btn_SaveCodeClick();
  EXPECT_EQ(StoredText("DefaultGroup", "Two"), "after reload");
  // After the closed tab is dropped, index 0 is "Two".
  Form->TabControl->SetTabIndex(0);
  EXPECT_EQ(PathItem(3), "Two");
  // The refresh button is enabled again once the reload ends.
  EXPECT_TRUE(Form->Btn_RefreshData->isEnabled());
}

TEST_F(TCodesTest, ReloadShowsGroupsAnotherProgramMadeAndDropsTheOnesItDeleted)
{
  Select(CodeNode("Second", "Other"));
  const QString Second = TableOf("Second");
  {
    // Another program (the command-line tool, another window) makes a group and drops one.
    TRawStore Raw(StoreFile());
    // Group tables are named with an underscore followed by their TABNames ID, here 424242.
    Raw.Exec("CREATE TABLE _424242 (ID INTEGER, CodeName STRING, Code BLOB, DelphiVersion INTEGER)");
    Raw.Exec("INSERT INTO _424242 VALUES (7, 'Made', 'unit Made;', 0)");
    Raw.Exec("INSERT INTO TABNames VALUES (424242, 'Elsewhere')");
    Raw.Exec(QStringLiteral("DROP TABLE %1").arg(Second));
    // mid(1) strips the underscore to get the ID; for example, "_5" gives "5".
    Raw.Exec(QStringLiteral("DELETE FROM TABNames WHERE ID=%1").arg(Second.mid(1)));
  }
  Reload();
  EXPECT_TRUE(ReportedFailures.isEmpty()) << ReportedFailures.join("\n").toStdString();
  EXPECT_EQ(Texts(), (QStringList{"DefaultGroup", "Elsewhere"}));
  EXPECT_EQ(Texts(GroupNode("Elsewhere")), QStringList{"Made"});
  // The dropped group's tab is gone with it; the new group's code opens.
  EXPECT_TRUE(TabCaptions().isEmpty());
  Select(CodeNode("Elsewhere", "Made"));
  EXPECT_EQ(EditorText(), "unit Made;");
  // FNodes holds one entry per group, here the two that remain.
  EXPECT_EQ(Form->FNodes.size(), 2);
}

TEST_F(TCodesTest, ReloadSkipsRowsItCannotReadAndAFailureReenablesTheButton)
{
  {
    TRawStore Raw(StoreFile());
    const QString T = TableOf("Second");
    // Rows with a NULL id, a text id or a NULL version are skipped; only "Good" appears.
    Raw.Exec(QStringLiteral("INSERT INTO %1 VALUES (NULL, 'NoId', NULL, 1)").arg(T));
    Raw.Exec(QStringLiteral("INSERT INTO %1 VALUES ('x1', 'BadId', NULL, 1)").arg(T));
    Raw.Exec(QStringLiteral("INSERT INTO %1 VALUES (5, 'NoVersion', NULL, NULL)").arg(T));
    Raw.Exec(QStringLiteral("INSERT INTO %1 VALUES (6, 'Good', NULL, 2)").arg(T));
  }
  Reload();
  EXPECT_EQ(Texts(GroupNode("Second")), (QStringList{"Other", "Good"}));
  EXPECT_TRUE(ReportedFailures.isEmpty());

  {
    TRawStore Raw(StoreFile());
    // Dropping a group's table makes its reload query fail.
    Raw.Exec(QStringLiteral("DROP TABLE %1").arg(TableOf("DefaultGroup")));
  }
  Reload();
  // The failure is reported once, with SQLite's message, and the button is enabled again.
  ASSERT_EQ(ReportedFailures.size(), 1);
  EXPECT_TRUE(ReportedFailures[0].contains("no such table")) << ReportedFailures[0].toStdString();
  EXPECT_TRUE(Form->Btn_RefreshData->isEnabled());
  // The failing group is left with no children.
  EXPECT_EQ(Tree()->ChildCount(GroupNode("DefaultGroup")), 0);
  // The groups after the failing one keep what they had.
  EXPECT_EQ(Texts(GroupNode("Second")), (QStringList{"Other", "Good"}));
}

TEST_F(TCodesTest, AFailureWhileTheTreeIsRebuiltStillEndsTheReload)
{
  Select(CodeNode("DefaultGroup", "One"));
  Select(CodeNode("Second", "Other"));
  {
    // "One" is gone, so its tab closes; the tab shown then belongs to a group whose table is gone.
    TRawStore Raw(StoreFile());
    // Deleting "One" closes its tab, which leaves Other's tab showing, and Other's table is
    // dropped next.
    Raw.Exec(QStringLiteral("DELETE FROM %1 WHERE CodeName='One'").arg(TableOf("DefaultGroup")));
    Raw.Exec(QStringLiteral("DROP TABLE %1").arg(TableOf("Second")));
  }
  Reload();
  // Despite the failure while the tree was rebuilt, the reload is marked as ended.
  EXPECT_FALSE(Form->Reloading());
  EXPECT_TRUE(Form->Btn_RefreshData->isEnabled());
  ASSERT_EQ(ReportedFailures.size(), 1);
  EXPECT_TRUE(ReportedFailures[0].contains("no such table")) << ReportedFailures[0].toStdString();
  // Other's tab stays open even though its table is gone.
  EXPECT_EQ(TabCaptions(), QStringList{"Other"});
}

TEST_F(TCodesTest, ReloadsNeverOverlapAndAStoreSwitchDropsTheOldRows)
{
  // A second reload asked for while one runs starts after it.
  Form->Btn_RefreshDataClick(nullptr);
  EXPECT_TRUE(Form->Reloading());
  // The button stays disabled while a reload runs.
  EXPECT_FALSE(Form->Btn_RefreshData->isEnabled());
  // This second request is deferred until the first reload ends, not run alongside it.
  Form->Btn_RefreshDataClick(nullptr);
  WaitReload();
  EXPECT_EQ(Texts(GroupNode("DefaultGroup")), (QStringList{"One", "Two", "Three"}));

  // Open another store while a reload runs: only the new store's codes reach the tree.
  const QString Other = DataFile("other.db3");
  {
    TRawStore Raw(Other);
    Raw.Exec("CREATE TABLE TABNames (ID INTEGER, TABNAME STRING)");
    Raw.Exec("CREATE TABLE _3 (ID INTEGER, CodeName STRING, Code BLOB, DelphiVersion INTEGER)");
    Raw.Exec("INSERT INTO TABNames VALUES (3, 'DefaultGroup')");
    Raw.Exec("INSERT INTO _3 VALUES (1, 'Fresh', NULL, 1)");
  }
  // A reload of the old store is still running when the new store is opened.
  Form->Btn_RefreshDataClick(nullptr);
  ASSERT_TRUE(Form->Reloading());
  TDialogSeam::QueueFile(Other);
  Form->OpenDB1Click();
  WaitReload();
  EXPECT_EQ(Texts(), QStringList{"DefaultGroup"});
  // Only the new store's code is shown; rows from the old reload are dropped.
  EXPECT_EQ(Texts(GroupNode("DefaultGroup")), QStringList{"Fresh"});
  EXPECT_TRUE(ReportedFailures.isEmpty()) << ReportedFailures.join("\n").toStdString();
  EXPECT_TRUE(Form->Btn_RefreshData->isEnabled());
}

TEST_F(TCodesTest, NewCodesAppearAtOnceWithIdsNoRowShares)
{
  // AddCode returns the new node, which appears without a reload and opens no tab.
  const PVirtualNode Node = AddCode("Second", "Fourth", "x");
  EXPECT_EQ(Texts(GroupNode("Second")), (QStringList{"Other", "Fourth"}));
  EXPECT_FALSE(TabCaptions().contains("Fourth"));
  for (int I = 0; I < 200; ++I) AddCode("Second", QStringLiteral("N%1").arg(I), QString());
  TRawStore Raw(StoreFile());
  // Count minus distinct count is 0 only when no two rows share an ID.
  EXPECT_EQ(Raw.Value(QStringLiteral("SELECT count(*) - count(DISTINCT ID) FROM %1").arg(TableOf("Second"))), "0");
  Select(Node);
  // The node returned before the 200 additions still selects and opens its code.
  EXPECT_EQ(EditorText(), "x");
}

} // namespace
