#include "AppTest.h"

#include "dialogs/TAddTextForm.h"
#include "dialogs/TFileDialog.h"
#include "dialogs/TFindDialog.h"
#include "dialogs/TReplaceDialog.h"
#include "dialogs/TStyleOptionsForm.h"
#include "dialogs/TqvLabBtnEdit.h"
#include "dialogs/TqvMessageBox.h"
#include "model/TSynPasSyn.h"
#include "store/ESQLite3.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QToolButton>

namespace {

QByteArray FileBytes(const QString &Path)
{
  QFile F(Path);
  return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

void WriteFile(const QString &Path, const QByteArray &Bytes)
{
  QFile F(Path);
  ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  F.write(Bytes);
}

// A window with the program's add-code and style dialogs, as the program entry builds it.
class TCommandsTest : public TAppTest {
protected:
  std::unique_ptr<TAddTextForm> AddForm;
  std::unique_ptr<TStyleOptionsForm> StyleForm;

  void StartWithDialogs()
  {
    StartForm();
    AddForm = std::make_unique<TAddTextForm>(*Form->qvMessageBox, *Form->OpenDialog);
    Form->BindAddTextForm(AddForm.get());
    AddTextForm = AddForm.get();
    StyleForm = std::make_unique<TStyleOptionsForm>(Form->PasSyn, IniFile);
    StyleOptionsForm = StyleForm.get();
  }
  void TearDown() override
  {
    AddTextForm = nullptr;
    StyleOptionsForm = nullptr;
    StyleForm.reset();
    AddForm.reset();
    TAppTest::TearDown();
  }
  // Runs the add-code command, filling the dialog as a user would.
  void AddThroughDialog(const QString &File, const QString &Name, int Version, int Group)
  {
    TDialogSeam::QueueExec([&](QDialog *) {
      AddForm->Edit_FileName->setText(File);
      AddForm->Edit_Name->setText(Name);
      AddForm->Cb_DelphiVersion->setCurrentIndex(Version);
      AddForm->Cb_Nodes->setCurrentIndex(Group);
      AddForm->Btn_OKClick();
    });
    Form->Btn_AddCodeTextClick();
  }
};

TEST_F(TCommandsTest, AddCodeDialogAddsTheFileAsANewCodeOfTheChosenGroup)
{
  StartWithDialogs();
  TDialogSeam::QueueInput(QStringLiteral("Units"));
  Form->Btn_NewTableClick();
  const QString Unit = DataFile("Unit1.pas");
  WriteFile(Unit, "\xEF\xBB\xBFunit Unit1;\ninterface\rimplementation\r\nend.");
  AddThroughDialog(Unit, "Unit1", Delphi2010, 1);
  EXPECT_EQ(Texts(GroupNode("Units")), QStringList{"Unit1"});
  EXPECT_TRUE(TabCaptions().isEmpty()); // not opened
  TRawStore Raw(StoreFile());
  // Mixed line breaks are kept as the file has them (so that it can be written back as it was).
  EXPECT_EQ(Raw.Value(QStringLiteral("SELECT CodeName, DelphiVersion, Code FROM %1").arg(TableOf("Units"))),
            "Unit1|6|unit Unit1;\ninterface\rimplementation\r\nend.");
  Select(CodeNode("Units", "Unit1"));
  EXPECT_EQ(EditorText(), "unit Unit1;\r\ninterface\r\nimplementation\r\nend.");
}

// Several files added at once go in together or not at all: when the store refuses one of them,
// none of them is stored, shown or found, and the dialog stays open to try again.
TEST_F(TCommandsTest, SeveralFilesAddedAtOnceGoInTogetherOrNotAtAll)
{
  StartWithDialogs();
  const QString A = DataFile("A.pas"), B = DataFile("B.pas");
  WriteFile(A, "unit A;\r\nend.\r\n");
  WriteFile(B, "unit B;\r\nend.\r\n");
  {
    TRawStore Raw(StoreFile());
    Raw.Exec(QStringLiteral("CREATE TRIGGER Refuse BEFORE INSERT ON %1 WHEN NEW.CodeName = 'B' "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(TableOf("DefaultGroup")));
  }
  auto Add = [&] {
    TDialogSeam::QueueExec([&](QDialog *) {
      AddForm->SetFiles({A, B});
      AddForm->Cb_Nodes->setCurrentIndex(0);
      try {
        AddForm->Btn_OKClick();
      } catch (const ESQLite3 &) {
        AddForm->reject();
      }
    });
    Form->Btn_AddCodeTextClick();
  };
  Add();
  EXPECT_TRUE(Texts(GroupNode("DefaultGroup")).isEmpty());
  {
    TRawStore Raw(StoreFile());
    EXPECT_EQ(Raw.Value(QStringLiteral("SELECT count(*) FROM %1").arg(TableOf("DefaultGroup"))), "0");
    Raw.Exec("DROP TRIGGER Refuse");
  }
  Form->Btn_RefreshDataClick(Form->Btn_RefreshData);
  WaitReload();
  EXPECT_TRUE(Texts(GroupNode("DefaultGroup")).isEmpty());
  // Once the store takes them, both go in.
  Add();
  EXPECT_EQ(Texts(GroupNode("DefaultGroup")), (QStringList{"A", "B"}));
}

TEST_F(TCommandsTest, NewStoreOnANewFile)
{
  StartForm();
  AddCode("DefaultGroup", "One", "x");
  Select(CodeNode("DefaultGroup", "One"));

  TDialogSeam::QueueFile(std::nullopt);
  Form->NewDB1Click(); // cancelled: nothing changes
  EXPECT_EQ(TabCaptions(), QStringList{"One"});

  const QString Fresh = DataFile("fresh.db3");
  TDialogSeam::QueueFile(Fresh);
  Form->NewDB1Click();
  EXPECT_EQ(Texts(), QStringList{"DefaultGroup"});
  EXPECT_EQ(Tree()->ChildCount(GroupNode("DefaultGroup")), 0);
  EXPECT_TRUE(TabCaptions().isEmpty());
  EXPECT_EQ(EditorText(), "");
  EXPECT_FALSE(Form->FSelectMember);
  EXPECT_EQ(TDialogSeam::TakeShown().back().Filter, "( DB3 File )|*.db3");
  CloseForm();
  // The store made last is the one the next start opens.
  EXPECT_TRUE(QString::fromUtf8(FileBytes(DataFile("Config.ini"))).contains("DB3File=" + Fresh));
}

TEST_F(TCommandsTest, OpenStoreShowsItsGroupsAndIsOpenedAgainAtTheNextStart)
{
  const QString Other = DataFile("other.db3");
  {
    TRawStore Raw(Other);
    Raw.Exec("CREATE TABLE TABNames (ID INTEGER, TABNAME STRING)");
    Raw.Exec("CREATE TABLE _8 (ID INTEGER, CodeName STRING, Code BLOB, DelphiVersion INTEGER)");
    Raw.Exec("INSERT INTO TABNames VALUES (8, 'Tools')");
    Raw.Exec("INSERT INTO _8 VALUES (4, 'Helper', CAST('unit Helper;' AS BLOB), 3)");
  }
  StartForm();
  TDialogSeam::QueueFile(Other);
  Form->OpenDB1Click();
  WaitReload();
  EXPECT_EQ(Texts(), (QStringList{"DefaultGroup", "Tools"}));
  EXPECT_EQ(Texts(GroupNode("Tools")), QStringList{"Helper"});
  CloseForm();
  StartForm();
  EXPECT_EQ(Texts(), (QStringList{"DefaultGroup", "Tools"}));
  Select(CodeNode("Tools", "Helper"));
  EXPECT_EQ(EditorText(), "unit Helper;");
  EXPECT_EQ(PathItem(5), "Delphi 2006");
}

TEST_F(TCommandsTest, OpeningAFileThatIsNotAStoreReportsAndLeavesTheWindowEmptyAndUsable)
{
  StartForm();
  const QString Junk = DataFile("junk.db3");
  WriteFile(Junk, QByteArray(4096, 'j'));
  TDialogSeam::QueueFile(Junk);
  EXPECT_THROW(Form->OpenDB1Click(), std::exception);
  EXPECT_EQ(Tree()->TotalCount(), 0);
  EXPECT_EQ(FileBytes(Junk), QByteArray(4096, 'j'));
  CloseForm();
  // The failed file was not recorded: the next start opens the default store.
  StartForm();
  EXPECT_EQ(Texts(), QStringList{"DefaultGroup"});
}

TEST_F(TCommandsTest, FindAndReplaceAroundTheCaret)
{
  StartWithDialogs();
  AddCode("DefaultGroup", "Text", "alpha beta alpha\r\nALPHA alphabet alpha");
  Select(CodeNode("DefaultGroup", "Text"));
  TSynEdit *Memo = Form->CodeMemo;

  // Downwards from the caret between the first and second "alpha": the second one.
  Memo->SetSelection(3, 0);
  Form->FindDialog->SetFindText("alpha");
  Form->FindDialog->SetOptions(frDown | frMatchCase | frWholeWord);
  Form->FindDialogFind(Form->FindDialog);
  EXPECT_EQ(Memo->SelStart(), 11);
  Form->FindDialogFind(Form->FindDialog);
  EXPECT_EQ(Memo->SelText(), "alpha");
  EXPECT_EQ(Memo->SelStart(), 32);
  Form->FindDialogFind(Form->FindDialog); // no further hit: a beep, the selection stays
  EXPECT_EQ(Memo->SelStart(), 32);

  // Upwards finds the one before the caret.
  Memo->SetSelection(20, 0);
  Form->FindDialog->SetOptions(frMatchCase);
  Form->FindDialogFind(Form->FindDialog);
  EXPECT_EQ(Memo->SelStart(), 11);

  // Replace all from the middle replaces only what follows the caret.
  Memo->SetSelection(12, 0);
  Form->ReplaceDialog->SetFindText("alpha");
  Form->ReplaceDialog->SetReplaceText("omega");
  Form->ReplaceDialog->SetOptions(frWholeWord | frMatchCase | frReplaceAll);
  Form->ReplaceDialogReplace(Form->ReplaceDialog);
  EXPECT_EQ(EditorText(), "alpha beta alpha\r\nALPHA alphabet omega");
  Memo->SetSelection(0, 0);
  Form->ReplaceDialog->SetOptions(frReplaceAll);
  Form->ReplaceDialogReplace(Form->ReplaceDialog);
  EXPECT_EQ(EditorText(), "omega beta omega\r\nomega omegabet omega");
  // The replacements are edits: closing the window asks about them.
  TDialogSeam::QueueButton(QStringLiteral("不保存"));
}

TEST_F(TCommandsTest, ExportWritesTheEditedTextWithTheLoadedLineBreakAndEncoding)
{
  StartWithDialogs();
  TDialogSeam::QueueButton("OK");
  Form->SaveCode1Click();
  EXPECT_EQ(TDialogSeam::TakeShown().at(0).Text, "未选择一个代码项目.");

  // Stored with a UTF-8 mark and LF line breaks, as a file copied in from elsewhere may be.
  AddCode("DefaultGroup", "Unit2", QChar(0xFEFF) + QString::fromUtf8("unit Unit2;\n// \xE4\xB8\xAD\nend."));
  Select(CodeNode("DefaultGroup", "Unit2"));
  Form->CodeMemo->Lines().SetText(Form->CodeMemo->Lines().Text() + "\r\n// edited");
  const QString Target = DataFile("out.pas");
  TDialogSeam::QueueFile(Target, 1);
  Form->SaveCode1Click();
  const TShownDialog Shown = TDialogSeam::TakeShown().at(0);
  EXPECT_EQ(Shown.Value, "Unit2");
  EXPECT_EQ(Shown.Filter, "( Pas File )|*.pas|( Dpk File )|*.dpk|( Dpr File )|*.dpr");
  EXPECT_EQ(FileBytes(Target), QByteArray("\xEF\xBB\xBFunit Unit2;\n// \xE4\xB8\xAD\nend.\n// edited"));
  // The store keeps the text it had.
  TRawStore Raw(StoreFile());
  EXPECT_FALSE(Raw.Value(QStringLiteral("SELECT Code FROM %1").arg(TableOf("DefaultGroup"))).contains("edited"));

  Form->CodeMemo->Lines().Clear();
  TDialogSeam::QueueButton("OK");
  Form->SaveCode1Click();
  EXPECT_EQ(TDialogSeam::TakeShown().at(0).Text, "无可保存代码.");

  // The second file type makes ".dpk" the default extension.
  Form->SaveDialog->SetFilterIndex(2);
  Form->SaveDialogTypeChange(Form->SaveDialog);
  EXPECT_EQ(Form->SaveDialog->DefaultExt(), "*.dpk");
}

TEST_F(TCommandsTest, AnAppliedStyleIsUsedAtOnceAndAtTheNextStart)
{
  StartWithDialogs();
  Form->CodeStyle1Click();
  StyleForm->Cb_CodeStyle->setCurrentIndex(2); // "Comment"
  StyleForm->Cb_CodeStyleChange();
  StyleForm->Cb_Italic->setChecked(true);
  StyleForm->Btn_OKClick();
  EXPECT_TRUE(Form->PasSyn->CommentAttri().Style() & fsItalic);
  StyleForm->hide();
  StyleForm.reset();
  StyleOptionsForm = nullptr;
  CloseForm();
  EXPECT_TRUE(QString::fromUtf8(FileBytes(DataFile("Config.ini"))).contains("[Comment]"));
  StartForm();
  EXPECT_TRUE(Form->PasSyn->CommentAttri().Style() & fsItalic);
  EXPECT_FALSE(Form->PasSyn->KeyAttri().Style() & fsItalic);
}

// Every road to find and replace opens its dialog: the toolbar, the main menu's Edit items and
// the editor's own menu.
TEST_F(TCommandsTest, EveryFindAndReplaceItemOpensItsDialog)
{
  StartWithDialogs();
  for (const char *Name : {"Btn_FindText1", "N7", "FindText1", "Btn_Replace", "Replace1", "Replacetext1"}) {
    Form->FindDialog->hide();
    Form->ReplaceDialog->hide();
    const bool Replace = QByteArray(Name).contains("eplace");
    if (auto *Button = Form->findChild<QToolButton *>(QLatin1String(Name)))
      Button->click();
    else if (auto *Action = Form->findChild<QAction *>(QLatin1String(Name)))
      Action->trigger();
    else
      ADD_FAILURE() << "no control " << Name;
    EXPECT_TRUE(Replace ? Form->ReplaceDialog->isVisible() : Form->FindDialog->isVisible()) << Name;
    EXPECT_FALSE(Replace ? Form->FindDialog->isVisible() : Form->ReplaceDialog->isVisible()) << Name;
  }
  Form->FindDialog->hide();
  Form->ReplaceDialog->hide();
}

TEST_F(TCommandsTest, EditorKeysFindReplaceFindNextAndSave)
{
  StartWithDialogs();
  AddCode("DefaultGroup", "Keys", "one two one");
  Select(CodeNode("DefaultGroup", "Keys"));
  TSynEdit *Memo = Form->CodeMemo;
  Form->activateWindow();
  Memo->setFocus();
  Process(50);
  ASSERT_TRUE(Memo->hasFocus());

  QTest::keyClick(Memo, Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(Form->FindDialog->isVisible());
  Form->FindDialog->hide();
  QTest::keyClick(Memo, Qt::Key_H, Qt::ControlModifier);
  EXPECT_TRUE(Form->ReplaceDialog->isVisible());
  Form->ReplaceDialog->hide();

  Memo->setFocus();
  Memo->SetSelection(0, 0);
  Form->FindDialog->SetFindText("one");
  Form->FindDialog->SetOptions(frDown);
  QTest::keyClick(Memo, Qt::Key_F3);
  EXPECT_EQ(Memo->SelStart(), 0);
  QTest::keyClick(Memo, Qt::Key_F3);
  EXPECT_EQ(Memo->SelStart(), 8);

  Memo->Lines().SetText("saved by key");
  QTest::keyClick(Memo, Qt::Key_S, Qt::ControlModifier);
  TRawStore Raw(StoreFile());
  EXPECT_EQ(Raw.Value(QStringLiteral("SELECT Code FROM %1").arg(TableOf("DefaultGroup"))), "saved by key");
}

} // namespace
