// Search across every code and quick open in the main window: the index follows every command,
// the panel finds and opens hits, the palette opens codes, and the keys reach them.
#include "AppTest.h"

#include "app/TDataDir.h"
#include "dialogs/TAddTextForm.h"
#include "dialogs/TFindDialog.h"
#include "importer/TFolderImport.h"
#include "model/TAnsiCodec.h"
#include "search/TSearchIndex.h"
#include "search/TSearchIndexLoader.h"
#include "searchui/TQuickOpenPalette.h"
#include "searchui/TSearchPanel.h"
#include "searchui/TSearchResultModel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

namespace {

void WriteFile(const QString &Path, const QByteArray &Bytes)
{
  QDir().mkpath(QFileInfo(Path).path());
  QFile F(Path);
  ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  F.write(Bytes);
}

// Switches the program's narrow encoding for a test, and back to UTF-8 after it.
struct TCodePageScope {
  explicit TCodePageScope(const char *Name) { EXPECT_TRUE(TAnsiCodec::SetCodePageForTesting(Name)); }
  ~TCodePageScope() { TAnsiCodec::SetCodePageForTesting("UTF-8"); }
};

class TSearchTest : public TAppTest {
protected:
  void SetUp() override
  {
    TAppTest::SetUp();
    StartForm();
    TDialogSeam::QueueInput(QStringLiteral("工具"));
    Form->Btn_NewTableClick();
    AddCode("DefaultGroup", "One", "unit One;\r\n// needle at the start\r\nneedle and needle\r\n");
    AddCode("DefaultGroup", "Two", "unit Two;\r\nbegin\r\n  Needle; // 查找代码\r\nend.");
    AddCode("工具", "Three", "unit Three;\r\n  x := 'no hit here';\r\n");
    TDialogSeam::TakeShown();
    WaitIndexed();
  }
  TSearchPanel *Panel() const { return Form->SearchPanel; }
  void WaitIndexed()
  {
    QElapsedTimer Timer;
    Timer.start();
    while ((Form->SearchLoader()->Busy() || !Form->SearchIndex()->Progress().Complete) &&
           Timer.elapsed() < 20000)
      Process(5);
    ASSERT_FALSE(Form->SearchLoader()->Busy());
  }
  void WaitSearched()
  {
    QElapsedTimer Timer;
    Timer.start();
    while (Panel()->Searching() && Timer.elapsed() < 20000)
      Process(5);
    ASSERT_FALSE(Panel()->Searching());
  }
  // Runs a query through the panel; the result rows: codes as "group > code (hits)", hits as
  // "  line: text" (the code rows expanded).
  QStringList Search(const QString &Text, bool MatchCase = false, bool WholeWord = false, bool Regex = false)
  {
    Panel()->Activate();
    Panel()->Cb_MatchCase->setChecked(MatchCase);
    Panel()->Cb_WholeWord->setChecked(WholeWord);
    Panel()->Cb_RegExp->setChecked(Regex);
    Panel()->Edit_Query->setText(Text);
    Panel()->SearchNow();
    WaitSearched();
    return Rows();
  }
  QStringList Rows() const
  {
    QStringList Out;
    TSearchResultModel *M = Panel()->Model();
    for (int C = 0; C < M->rowCount(); ++C) {
      const QModelIndex Code = M->index(C, 0);
      Out.append(Code.data().toString());
      for (int H = 0; H < M->rowCount(Code); ++H)
        Out.append("  " + M->index(H, 0, Code).data().toString());
    }
    return Out;
  }
  QStringList Codes(const QString &Text)
  {
    QStringList Out;
    for (const QString &Row : Search(Text))
      if (!Row.startsWith("  ")) Out.append(Row);
    return Out;
  }
  void Reload()
  {
    Form->Btn_RefreshDataClick(Form->Btn_RefreshData);
    WaitReload();
    WaitIndexed();
  }
  QAction *EditItem(const char *Name) const { return Form->findChild<QAction *>(QString::fromLatin1(Name)); }
};

TEST_F(TSearchTest, ThePanelListsHitsByCodeWithLinesAndCounts)
{
  EXPECT_EQ(Search("needle"),
            (QStringList{"DefaultGroup > One (3)", "  1: // needle at the start", "  2: needle and needle",
                         "  2: needle and needle", "DefaultGroup > Two (1)", "  2: Needle; // 查找代码"}));
  EXPECT_EQ(Panel()->Lbl_Status->text(), "4 处匹配, 2 个代码");
  // The delegate's mark: the second hit of line 2 starts after "2: needle and ".
  const QModelIndex Second = Panel()->Model()->HitIndex(0, 2);
  EXPECT_EQ(Second.data(TSearchResultModel::HitStartRole).toInt(), 14);
  EXPECT_EQ(Second.data(TSearchResultModel::HitLengthRole).toInt(), 6);
  EXPECT_FALSE(Panel()->grab().isNull()); // the marks are painted

  EXPECT_EQ(Codes("needle").size(), 2);
  EXPECT_EQ(Search("Needle", true), (QStringList{"DefaultGroup > Two (1)", "  2: Needle; // 查找代码"}));
  EXPECT_EQ(Codes("查找"), QStringList{"DefaultGroup > Two (1)"});
  EXPECT_EQ(
      Search("unit \\w+e;", false, false, true),
      (QStringList{"DefaultGroup > One (1)", "  0: unit One;", "工具 > Three (1)", "  0: unit Three;"}));

  // The group filter: one group, or all.
  Panel()->Cb_Group->setCurrentIndex(Panel()->Cb_Group->findText("工具"));
  EXPECT_EQ(Codes("unit"), QStringList{"工具 > Three (1)"});
  Panel()->Cb_Group->setCurrentIndex(0);
  EXPECT_EQ(Codes("unit").size(), 3);

  // Lines found by an empty match: listed once each, marked by a caret, opened with the caret there.
  EXPECT_EQ(Search("^(?=begin|end)", false, false, true),
            (QStringList{"DefaultGroup > Two (2)", "  1: begin", "  3: end."}));
  EXPECT_EQ(Panel()->Model()->HitIndex(0, 1).data(TSearchResultModel::HitLengthRole).toInt(), 0);
  EXPECT_FALSE(Panel()->grab().isNull());
  Panel()->Tree_Results->setCurrentIndex(Panel()->Model()->HitIndex(0, 1));
  QTest::keyClick(Panel()->Tree_Results, Qt::Key_Return);
  EXPECT_EQ(Form->CodeMemo->SelText(), "");
  EXPECT_EQ(Form->CodeMemo->SelStart(), QString("unit Two;\nbegin\n  Needle; // 查找代码\n").size());

  Search("(", false, false, true);
  EXPECT_TRUE(Panel()->Lbl_Status->text().startsWith("正则表达式有误: "))
      << Panel()->Lbl_Status->text().toStdString();
  EXPECT_EQ(Panel()->Model()->rowCount(), 0);
}

// After every command that changes codes, the next query sees the new state.
TEST_F(TSearchTest, TheIndexFollowsEveryCommand)
{
  // add
  AddCode("工具", "Four", "fresh words");
  EXPECT_EQ(Codes("fresh"), QStringList{"工具 > Four (1)"});
  // save
  Select(CodeNode("工具", "Three"));
  Form->CodeMemo->Lines().SetText("saved fresh text");
  Form->Btn_SaveCodeClick();
  EXPECT_EQ(Codes("fresh"), (QStringList{"工具 > Three (1)", "工具 > Four (1)"}));
  // rename
  Select(CodeNode("工具", "Four"));
  TDialogSeam::QueueInput(QStringLiteral("Renamed"));
  Form->TitleTreeMenuEvent(TreeItem("Changename1"));
  EXPECT_EQ(Codes("fresh"), (QStringList{"工具 > Three (1)", "工具 > Renamed (1)"}));
  // delete a code
  Select(CodeNode("工具", "Three"));
  Form->TitleTreeMenuEvent(TreeItem("Delete2"));
  EXPECT_EQ(Codes("fresh"), QStringList{"工具 > Renamed (1)"});
  // delete a group
  Select(GroupNode("工具"));
  TDialogSeam::QueueButton("&Yes");
  Form->TitleTreeMenuEvent(TreeItem("DeleteGroup1"));
  EXPECT_TRUE(Codes("fresh").isEmpty());
  EXPECT_EQ(Panel()->Cb_Group->findText("工具"), -1);
  // a new group is a filter at once
  TDialogSeam::QueueInput(QStringLiteral("Later"));
  Form->Btn_NewTableClick();
  Panel()->SearchNow();
  WaitSearched();
  Process(2 * TSearchPanel::PollMs);
  EXPECT_GE(Panel()->Cb_Group->findText("Later"), 0);
  TDialogSeam::TakeShown();
}

// A save answered in the question asked when the user leaves a changed code is found by the next
// query, as a save with the toolbar is.
TEST_F(TSearchTest, ASaveAnsweredWhenLeavingTheCodeIsFoundToo)
{
  Select(CodeNode("工具", "Three"));
  Form->CodeMemo->setFocus();
  QTest::keyClick(Form->CodeMemo, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(Form->CodeMemo, "answered");
  ASSERT_TRUE(Form->CodeMemo->Modified());
  TDialogSeam::QueueButton(QStringLiteral("保存"));
  Select(CodeNode("DefaultGroup", "One"));
  EXPECT_EQ(TDialogSeam::TakeShown().size(), 1u);
  EXPECT_EQ(Codes("answered"), QStringList{"工具 > Three (1)"});
  const QStringList Rows = Search("answered");
  EXPECT_EQ(Rows, (QStringList{"工具 > Three (1)", "  1: x := 'no hit here';answered"}));
  Reload();
  EXPECT_EQ(Search("answered"), Rows);
}

TEST_F(TSearchTest, ReloadImportAndStoreSwitchReadTheStoreAgain)
{
  // Another writer changes the store: a reload reads it again.
  {
    TRawStore Raw(StoreFile());
    Raw.Exec(QStringLiteral("UPDATE %1 SET Code=CAST('outside edit' AS BLOB) WHERE CodeName='One'")
                 .arg(TableOf("DefaultGroup")));
  }
  EXPECT_TRUE(Codes("outside").isEmpty());
  Reload();
  EXPECT_EQ(Codes("outside"), QStringList{"DefaultGroup > One (1)"});
  EXPECT_EQ(Codes("needle"), QStringList{"DefaultGroup > Two (1)"});

  // An import says which group it changed.
  {
    TRawStore Raw(StoreFile());
    Raw.Exec(QStringLiteral("INSERT INTO %1 VALUES (4242, 'Imported', CAST('outside too' AS BLOB), 1)")
                 .arg(TableOf("工具")));
  }
  Form->CodesOfGroupChanged(GroupId("工具"));
  WaitIndexed();
  EXPECT_EQ(Codes("outside"), (QStringList{"DefaultGroup > One (1)", "工具 > Imported (1)"}));

  // Another store: only its codes are found.
  const QString Other = DataFile("other.db3");
  {
    TRawStore Raw(Other);
    Raw.Exec("CREATE TABLE TABNames (ID INTEGER, TABNAME STRING)");
    Raw.Exec("CREATE TABLE _3 (ID INTEGER, CodeName STRING, Code BLOB, DelphiVersion INTEGER)");
    Raw.Exec("INSERT INTO TABNames VALUES (3, 'DefaultGroup')");
    Raw.Exec("INSERT INTO _3 VALUES (1, 'Elsewhere', CAST('outside the first store' AS BLOB), 1)");
  }
  TDialogSeam::QueueFile(Other);
  Form->OpenDB1Click();
  WaitReload();
  WaitIndexed();
  EXPECT_EQ(Codes("outside"), QStringList{"DefaultGroup > Elsewhere (1)"});
  EXPECT_EQ(Form->SearchIndex()->CodeCount(), 1);

  // A new store starts empty.
  TDialogSeam::QueueFile(DataFile("new.db3"));
  Form->NewDB1Click();
  EXPECT_TRUE(Codes("outside").isEmpty());
  EXPECT_EQ(Panel()->Cb_Group->count(), 2); // all groups, DefaultGroup
}

// Codes from files - several added at once through the add-code dialog, a folder imported, one of
// them saved - are found by the next query exactly as after the store is read again: in a UTF-8
// store, and in a store kept in a legacy code page, which holds a text that code page cannot hold
// as UTF-8 behind a mark, added or saved.
TEST_F(TSearchTest, CodesFromFilesAreFoundAsTheStoreGivesThemBack)
{
  CloseForm();
  for (const char *CodePage : {"UTF-8", "GBK"}) {
    SCOPED_TRACE(CodePage);
    TCodePageScope Scope(CodePage);
    const QString Folder = DataFile(QString::fromLatin1(CodePage));
    QDir().mkpath(Folder);
    TDataDir::SetCurrent(Folder);
    StartForm();
    WaitIndexed();
    TAddTextForm Dialog(*Form->qvMessageBox, *Form->OpenDialog);
    Form->BindAddTextForm(&Dialog);
    AddTextForm = &Dialog;
    const QString Src = Folder + QStringLiteral("/src/");
    // GBK with CR breaks, CP1252 with LF breaks, UTF-8 with text GBK cannot hold.
    WriteFile(Src + "Zh.pas", "unit Zh;\r// \xB2\xE9\xD5\xD2\xB4\xFA\xC2\xEB \xD6\xD0\xCE\xC4\rend.\r");
    WriteFile(Src + "Latin.pas", "unit Latin;\n// Stra\xDF"
                                 "e, Gr\xF6\xDF"
                                 "e der Fl\xE4"
                                 "che\nend.\n");
    WriteFile(Src + "Arab.pas",
              "unit Arab;\r\n// " + QStringLiteral("خدمة Straße").toUtf8() + "\r\nend.\r\n");
    TDialogSeam::QueueExec([&](QDialog *) {
      Dialog.SetFiles({Src + "Zh.pas", Src + "Latin.pas", Src + "Arab.pas"});
      Dialog.Cb_Nodes->setCurrentIndex(0);
      Dialog.Btn_OKClick();
    });
    Form->Btn_AddCodeTextClick();
    EXPECT_EQ(Texts(GroupNode("DefaultGroup")), QStringList({"Zh", "Latin", "Arab"}));
    const QStringList Queries = {"查找代码", "ß", "straße", "خدمة", "Größe", "Maß", "end."};
    auto Found = [&] {
      QStringList Rows;
      for (const QString &Q : Queries)
        Rows << ("query " + Q) << Search(Q);
      return Rows;
    };
    EXPECT_EQ(Codes(QStringLiteral("查找代码")), QStringList{"DefaultGroup > Zh (1)"});
    EXPECT_EQ(Codes(QStringLiteral("خدمة")), QStringList{"DefaultGroup > Arab (1)"});
    // The same files imported as a folder.
    TFolderImportOptions Options;
    Options.Folder = Src;
    Options.GroupName = QStringLiteral("导入");
    Options.Background = true;
    TDialogSeam::QueueExec([](QDialog *D) { D->accept(); });
    Form->StartImport(Options);
    QElapsedTimer Timer;
    Timer.start();
    while (Form->Importing() && Timer.elapsed() < 20000)
      Process(5);
    ASSERT_FALSE(Form->Importing());
    Process(50);
    WaitIndexed();
    EXPECT_EQ(Codes(QStringLiteral("straße")),
              (QStringList{"DefaultGroup > Latin (1)", "DefaultGroup > Arab (1)", "导入 > Arab (1)",
                           "导入 > Latin (1)"}));
    // A save of text the store's code page cannot hold.
    Select(CodeNode("导入", "Zh"));
    Form->CodeMemo->Lines().SetText(QStringLiteral("unit Zh;\r\n// Maß, 查找代码\r\nend."));
    Form->Btn_SaveCodeClick();
    const QStringList Now = Found();
    EXPECT_TRUE(Now.contains(QStringLiteral("导入 > Zh (1)"))); // "查找代码" is there in either store
    Reload();
    EXPECT_EQ(Found(), Now);
    CloseForm();
    AddTextForm = nullptr;
    TDialogSeam::TakeShown();
  }
}

TEST_F(TSearchTest, ThePanelSaysHowFarTheIndexIs)
{
  Search("needle");
  Form->SearchIndex()->SetProgress(1234, 4000, false);
  Process(2 * TSearchPanel::PollMs);
  WaitSearched();
  EXPECT_TRUE(Panel()->Lbl_Status->text().startsWith("正在索引 1,234 / 4,000 个代码; "))
      << Panel()->Lbl_Status->text().toStdString();
  Form->SearchIndex()->SetProgress(4000, 4000, true);
  Process(2 * TSearchPanel::PollMs);
  WaitSearched();
  EXPECT_EQ(Panel()->Lbl_Status->text(), "4 处匹配, 2 个代码");
}

// Enter on a hit opens its code as a click in the tree does and selects the hit; F4 and Shift+F4
// step through the hits across codes, wrapping around.
TEST_F(TSearchTest, HitsOpenTheirCodeAndSelectTheHit)
{
  Search("needle");
  QTreeView *Results = Panel()->Tree_Results;
  Results->setCurrentIndex(Panel()->Model()->HitIndex(0, 2));
  QTest::keyClick(Results, Qt::Key_Return);
  EXPECT_EQ(PathItem(3), "One");
  EXPECT_EQ(TabCaptions(), QStringList{"One"});
  EXPECT_TRUE(Tree()->Expanded(GroupNode("DefaultGroup")));
  EXPECT_TRUE(Tree()->Selected(CodeNode("DefaultGroup", "One")));
  EXPECT_EQ(Form->CodeMemo->SelText(), "needle");
  EXPECT_EQ(Form->CodeMemo->SelStart(), QString("unit One;\n// needle at the start\nneedle and ").size());

  Form->findChild<QAction *>("NextHit1")->trigger();
  EXPECT_EQ(PathItem(3), "Two");
  EXPECT_EQ(Form->CodeMemo->SelText(), "Needle");
  EXPECT_EQ(Form->CodeMemo->SelStart(), QString("unit Two;\nbegin\n  ").size());
  Form->findChild<QAction *>("NextHit1")->trigger(); // wraps to the first hit
  EXPECT_EQ(PathItem(3), "One");
  EXPECT_EQ(Form->CodeMemo->SelStart(), QString("unit One;\n// ").size());
  Form->findChild<QAction *>("PrevHit1")->trigger(); // and back
  EXPECT_EQ(PathItem(3), "Two");
  EXPECT_EQ(TabCaptions(), (QStringList{"One", "Two"}));

  // The code shown is not read again: edits not saved stay, and the hit is found where it moved to.
  Form->CodeMemo->Lines().SetText(
      "// a new first line\r\nunit Two;\r\nbegin\r\n  Needle; // 查找代码\r\nend.");
  Form->CodeMemo->SetSelection(0, 0);
  Results->setCurrentIndex(Panel()->Model()->HitIndex(1, 0));
  QTest::keyClick(Results, Qt::Key_Return);
  EXPECT_EQ(Form->CodeMemo->Lines().Strings(0), "// a new first line");
  EXPECT_EQ(Form->CodeMemo->SelText(), "Needle");
  EXPECT_EQ(Form->CodeMemo->SelStart(), QString("// a new first line\nunit Two;\nbegin\n  ").size());
}

TEST_F(TSearchTest, KeysReachSearchAndQuickOpenBesideTheEditorsOwn)
{
  Select(CodeNode("DefaultGroup", "Two"));
  Form->activateWindow();
  Form->CodeMemo->setFocus();
  Process(50);
  ASSERT_TRUE(Form->CodeMemo->hasFocus());
  Form->CodeMemo->SetSelection(QString("unit ").size(), 3); // "Two"
  QTest::keyClick(Form->CodeMemo, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(Panel()->isVisible());
  EXPECT_TRUE(Panel()->Edit_Query->hasFocus());
  EXPECT_EQ(Panel()->Edit_Query->text(), "Two"); // the selection is the query
  WaitSearched();
  EXPECT_EQ(Rows().value(0), "DefaultGroup > Two (1)");

  // F4 from the editor steps through the hits.
  Form->CodeMemo->setFocus();
  QTest::keyClick(Form->CodeMemo, Qt::Key_F4);
  EXPECT_EQ(Form->CodeMemo->SelText(), "Two");

  // The editor's own keys still work.
  QTest::keyClick(Form->CodeMemo, Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(Form->FindDialog->isVisible());
  Form->FindDialog->close();

  Form->CodeMemo->setFocus();
  QTest::keyClick(Form->CodeMemo, Qt::Key_P, Qt::ControlModifier);
  EXPECT_TRUE(Form->QuickOpen->isVisible());
  EXPECT_TRUE(Form->QuickOpen->Edit_Name->hasFocus());
  QTest::keyClick(Form->QuickOpen->Edit_Name, Qt::Key_Escape);
  EXPECT_FALSE(Form->QuickOpen->isVisible());

  // The toolbar button opens the panel too.
  Panel()->hide();
  Form->Btn_GlobalSearch->click();
  EXPECT_TRUE(Panel()->isVisible());
  EXPECT_EQ(Form->Btn_GlobalSearch->accessibleName(), "全局搜索.");
}

TEST_F(TSearchTest, QuickOpenFindsNamesByTheirLettersAndOpensTheChosenCode)
{
  TQuickOpenPalette *Palette = Form->QuickOpen;
  const auto Listed = [&] {
    QStringList Out;
    for (int I = 0; I < Palette->List_Codes->count(); ++I)
      Out.append(Palette->List_Codes->item(I)->text());
    return Out;
  };
  Select(CodeNode("工具", "Three"));
  Select(CodeNode("DefaultGroup", "One"));
  Form->QuickOpen1Click();
  // Recently opened first while the field is empty.
  EXPECT_EQ(Listed().mid(0, 2), (QStringList{"One  —  DefaultGroup", "Three  —  工具"}));
  QTest::keyClicks(Palette->Edit_Name, "tw");
  EXPECT_EQ(Listed(), QStringList{"Two  —  DefaultGroup"});
  QTest::keyClick(Palette->Edit_Name, Qt::Key_Backspace);
  QTest::keyClick(Palette->Edit_Name, Qt::Key_Down);
  EXPECT_EQ(Palette->List_Codes->currentRow(), 1);
  QTest::keyClick(Palette->Edit_Name, Qt::Key_Up);
  EXPECT_EQ(Listed().value(0), "Three  —  工具"); // recently opened, and "t" at its start
  QTest::keyClick(Palette->Edit_Name, Qt::Key_Return);
  EXPECT_FALSE(Palette->isVisible());
  EXPECT_EQ(PathItem(3), "Three");
  EXPECT_TRUE(Tree()->Selected(CodeNode("工具", "Three")));
  EXPECT_TRUE(Form->CodeMemo->hasFocus());
}

} // namespace
