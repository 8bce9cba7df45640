// Commands that show a dialog or a box run a nested event loop, in which a reload goes on
// rebuilding groups. These tests keep the dialog open (the queued answer's WhileOpen) until the
// reload has rebuilt the group the command acts on, over a real store.
#include "AppTest.h"

#include "dialogs/TAddTextForm.h"
#include "dialogs/TqvLabBtnEdit.h"
#include "model/GroupNames.h"

#include <QComboBox>
#include <QFile>
#include <QTest>

namespace {

constexpr int GroupCount = 12;

// A store of 12 groups "G1" ... "G12" of three codes each (ids 1 to 3, "C1" ... "C3"), so that a
// reload runs for more than a second (100 ms a group).
class TNestedLoopTest : public TAppTest {
protected:
  void SetUp() override
  {
    TAppTest::SetUp();
    {
      TRawStore Raw(StoreFile());
      Raw.Exec("CREATE TABLE TABNames (ID INTEGER, TABNAME STRING)");
      Raw.Exec("BEGIN");
      for (int Id = 1; Id <= GroupCount; ++Id) {
        Raw.Exec(
            QStringLiteral("CREATE TABLE _%1 (ID INTEGER, CodeName STRING, Code BLOB, DelphiVersion INTEGER)")
                .arg(Id));
        Raw.Exec(QStringLiteral("INSERT INTO TABNames VALUES (%1, 'G%1')").arg(Id));
        for (int Code = 1; Code <= 3; ++Code)
          Raw.Exec(QStringLiteral("INSERT INTO _%1 VALUES (%2, 'C%2', CAST('unit G%1C%2;' AS BLOB), 1)")
                       .arg(Id)
                       .arg(Code));
      }
      Raw.Exec("COMMIT");
    }
    StartForm();
  }

  // The group read last by a reload, and its code with the given id.
  PVirtualNode LateGroup() const { return Form->FNodes.back(); }
  int LateGroupId() const { return Data(LateGroup())->TabID; }
  PVirtualNode CodeOf(PVirtualNode Group, int CodeId) const
  {
    for (int I = 0; I < Tree()->ChildCount(Group); ++I)
      if (Data(Tree()->Child(Group, I))->ID == CodeId) return Tree()->Child(Group, I);
    return nullptr;
  }
  void StartReload()
  {
    Form->Btn_RefreshDataClick(nullptr);
    ASSERT_TRUE(Form->Reloading());
  }
  // Runs events, as the open dialog's loop does, until the reload has rebuilt the group of Code
  // (Code's node is gone).
  void WaitRebuilt(PVirtualNode Code)
  {
    QElapsedTimer Timer;
    Timer.start();
    while (Tree()->IsValid(Code) && Timer.elapsed() < 10000)
      Process(5);
    EXPECT_FALSE(Tree()->IsValid(Code)) << "the reload did not rebuild the group";
  }
  // Every row of every group named Name, as "table|id".
  QStringList RowsNamed(const QString &Name)
  {
    TRawStore Raw(StoreFile());
    QStringList Found;
    for (int Id = 1; Id <= GroupCount; ++Id)
      for (const QString &Row :
           Raw.Rows(QStringLiteral("SELECT ID FROM _%1 WHERE CodeName='%2'").arg(Id).arg(Name)))
        Found.append(QStringLiteral("_%1|%2").arg(Id).arg(Row));
    return Found;
  }
  void RemoveBehindTheWindow(int GroupId, int CodeId)
  {
    TRawStore Raw(StoreFile());
    Raw.Exec(QStringLiteral("DELETE FROM _%1 WHERE ID=%2").arg(GroupId).arg(CodeId));
  }
};

TEST_F(TNestedLoopTest, RenameActsOnTheCodesNewNodeOrOnNothingWhenTheCodeIsGone)
{
  for (const bool CodeGone : {false, true}) {
    SCOPED_TRACE(CodeGone ? "code gone" : "code kept");
    const int GroupId = LateGroupId();
    const PVirtualNode Code = CodeOf(LateGroup(), 2);
    ASSERT_TRUE(Code);
    Select(Code);
    if (CodeGone) RemoveBehindTheWindow(GroupId, 2);
    const QString NewName = CodeGone ? "Gone" : "Renamed";
    StartReload();
    TDialogSeam::QueueInput(NewName, [&] { WaitRebuilt(Code); });
    Form->TitleTreeMenuEvent(TreeItem("Changename1"));

    // Exactly the chosen row was renamed, or none when it is gone; the tree shows it at once.
    EXPECT_EQ(RowsNamed(NewName),
              CodeGone ? QStringList() : QStringList{QStringLiteral("_%1|2").arg(GroupId)});
    const QStringList Expected = CodeGone ? QStringList{"C1", "C3"} : QStringList{"C1", "Renamed", "C3"};
    EXPECT_EQ(Texts(LateGroup()), Expected);
    WaitReload();
    EXPECT_EQ(Texts(LateGroup()), Expected);
    EXPECT_TRUE(ReportedFailures.isEmpty()) << ReportedFailures.join("\n").toStdString();
  }
}

TEST_F(TNestedLoopTest, DeletingAGroupAfterItsQuestionDeletesTheGroupAskedAbout)
{
  const int GroupId = LateGroupId();
  const QString Name = Tree()->Text(LateGroup());
  Select(CodeOf(LateGroup(), 1));
  Select(CodeOf(LateGroup(), 3));
  const PVirtualNode Code = CodeOf(LateGroup(), 1);
  Select(LateGroup());
  StartReload();
  TDialogSeam::QueueButton("&Yes", [&] { WaitRebuilt(Code); });
  Form->TitleTreeMenuEvent(TreeItem("DeleteGroup1"));
  EXPECT_FALSE(GroupNode(Name));
  EXPECT_EQ(Form->FNodes.size(), GroupCount); // "DefaultGroup" was added at the first start
  EXPECT_TRUE(TabCaptions().isEmpty());
  TRawStore Raw(StoreFile());
  EXPECT_EQ(Raw.Value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name='_%1'").arg(GroupId)),
            "0");
  EXPECT_EQ(Raw.Value(QStringLiteral("SELECT count(*) FROM TABNames WHERE ID=%1").arg(GroupId)), "0");
  WaitReload();
  EXPECT_TRUE(ReportedFailures.isEmpty()) << ReportedFailures.join("\n").toStdString();
}

TEST_F(TNestedLoopTest, ExportWritesTheCodeItWasChosenForOrNothingWhenItIsGone)
{
  for (const bool CodeGone : {false, true}) {
    SCOPED_TRACE(CodeGone ? "code gone" : "code kept");
    const int GroupId = LateGroupId();
    Select(CodeOf(LateGroup(), 1));
    const PVirtualNode Code = CodeOf(LateGroup(), 3);
    Select(Code);
    Form->CodeMemo->Lines().SetText("edited, not saved");
    if (CodeGone) RemoveBehindTheWindow(GroupId, 3);
    const QString Target = DataFile(CodeGone ? "gone.pas" : "kept.pas");
    StartReload();
    TDialogSeam::QueueFile(Target, 1, {}, [&] { WaitRebuilt(Code); });
    if (CodeGone) TDialogSeam::QueueButton("OK");
    Form->SaveCode1Click();
    QFile File(Target);
    if (CodeGone) {
      // The code's tab closed while the dialog was open and another code is shown: nothing is
      // written, and the user is told why.
      EXPECT_FALSE(File.exists());
      const auto Shown = TDialogSeam::TakeShown();
      ASSERT_EQ(Shown.size(), 2u);
      EXPECT_TRUE(Shown[1].Text.contains("C3")) << Shown[1].Text.toStdString();
    } else {
      ASSERT_TRUE(File.open(QIODevice::ReadOnly));
      EXPECT_EQ(File.readAll(), "edited, not saved");
      TDialogSeam::TakeShown();
    }
    WaitReload();
    EXPECT_TRUE(ReportedFailures.isEmpty()) << ReportedFailures.join("\n").toStdString();
  }
}

TEST_F(TNestedLoopTest, AddingACodeWhileTheReloadRebuildsItsGroupKeepsTheNewCode)
{
  // An empty code, and a code read from a file (stored with its origin in one batch).
  const QString File = DataFile("Added.pas");
  {
    QFile Out(File);
    ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
    Out.write("unit Added;\n");
  }
  for (const bool FromFile : {false, true}) {
    SCOPED_TRACE(FromFile ? "from a file" : "empty");
    TAddTextForm AddForm(*Form->qvMessageBox, *Form->OpenDialog);
    Form->BindAddTextForm(&AddForm);
    AddTextForm = &AddForm;
    const QString Name = Tree()->Text(LateGroup());
    const QString Added = FromFile ? "FromFile" : "Added";
    // The code is added after the reload has read the group's rows and before it puts them into
    // the tree: while it pauses after the read, once the group before has been rebuilt.
    const PVirtualNode Before = Tree()->Child(Form->FNodes[Form->FNodes.size() - 2], 0);
    StartReload();
    TDialogSeam::QueueExec([&](QDialog *) {
      if (FromFile) AddForm.SetFiles({File});
      AddForm.Edit_Name->setText(Added);
      AddForm.Cb_Nodes->setCurrentIndex(AddForm.Cb_Nodes->findText(Name));
      WaitRebuilt(Before);
      QThread::msleep(40);
      AddForm.Btn_OKClick();
    });
    Form->Btn_AddCodeTextClick();
    AddTextForm = nullptr;
    QStringList Expected = {"C1", "C2", "C3"};
    if (FromFile) Expected.append("Added");
    Expected.append(Added);
    EXPECT_EQ(Texts(GroupNode(Name)), Expected);
    WaitReload();
    EXPECT_EQ(Texts(GroupNode(Name)), Expected);
    EXPECT_EQ(RowsNamed(Added).size(), 1);
  }
}

TEST_F(TNestedLoopTest, TheChangedCodesTabIsFoundByItsGroupAndCode)
{
  // Every group has codes of ids 1 to 3: the tabs of G2/C1 and G1/C1 share the code id.
  Select(CodeNode("G2", "C1"));
  Select(CodeNode("G1", "C1"));
  Type(" // changed");
  ASSERT_EQ(TabCaptions(), (QStringList{"C1", "C1*"}));
  TDialogSeam::QueueButton(QStringLiteral("取消"));
  Form->TabControl->SetTabIndex(0);
  ASSERT_EQ(TDialogSeam::TakeShown().size(), 1u) << "leaving the changed code asks";
  EXPECT_EQ(Form->TabControl->TabIndex(), 1);
  EXPECT_EQ(Form->FSelectGroup, GroupNode("G1"));
  EXPECT_EQ(EditorText(), "unit G1C1; // changed");
  Form->CodeMemo->ClearModified();
}

TEST_F(TNestedLoopTest, ClosingATabWhileTheReloadClosesAnotherClosesTheTabAskedAbout)
{
  // The early group's code goes away behind the window: the reload closes its tab while the
  // question about the late group's changed code is open, which moves that code's tab.
  Select(CodeNode("G1", "C1"));
  const PVirtualNode Late = CodeOf(LateGroup(), 2);
  Select(Late);
  Type(" // x");
  RemoveBehindTheWindow(Data(GroupNode("G1"))->TabID, 1);
  StartReload();
  TDialogSeam::QueueButton(QStringLiteral("不保存"), [&] {
    QElapsedTimer Timer;
    Timer.start();
    while (Form->TabControl->Count() > 1 && Timer.elapsed() < 10000)
      Process(5);
  });
  Form->TabControl->CloseCurrentTab();
  EXPECT_TRUE(TabCaptions().isEmpty());
  EXPECT_EQ(TabExecute->Count(), 0);
  WaitReload();
  EXPECT_TRUE(TabCaptions().isEmpty());
  EXPECT_TRUE(ReportedFailures.isEmpty()) << ReportedFailures.join("\n").toStdString();
}

} // namespace
