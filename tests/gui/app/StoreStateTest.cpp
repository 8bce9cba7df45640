// What the window says about its store: one that cannot be opened, none open, one that can only
// be read. Messages name the file and say what failed in words; the engine's message follows.
#include "AppTest.h"

#include "dialogs/TAddTextForm.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QToolButton>

namespace {

using TStoreStateTest = TAppTest;

QByteArray FileBytes(const QString &Path)
{
  QFile F(Path);
  return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

// A store holding "DefaultGroup" (id 1) with the code "Kept" (id 5).
void MakeStore(const QString &File)
{
  TRawStore Raw(File);
  Raw.Exec("CREATE TABLE TABNames (ID INTEGER, TABNAME STRING)");
  Raw.Exec("CREATE TABLE _1 (ID INTEGER, CodeName STRING, Code BLOB, DelphiVersion INTEGER)");
  Raw.Exec("INSERT INTO TABNames VALUES (1, 'DefaultGroup')");
  Raw.Exec("INSERT INTO _1 VALUES (5, 'Kept', CAST('unit Kept;' AS BLOB), 1)");
}

TEST_F(TStoreStateTest, AStoreThatCannotBeOpenedIsNamedAndTheCommandsThenSayThereIsNoStore)
{
  {
    TRawStore Raw(StoreFile(), "another key");
    Raw.Exec("CREATE TABLE TABNames (ID INTEGER, TABNAME STRING)");
  }
  StartForm();
  ASSERT_EQ(ReportedFailures.size(), 1);
  const QString Failure = ReportedFailures.takeFirst();
  EXPECT_TRUE(Failure.startsWith("无法打开数据库 " + QDir::toNativeSeparators(StoreFile()) + ":\n"))
      << Failure.toStdString();
  EXPECT_TRUE(Failure.contains("SQLite3 Error 26")) << Failure.toStdString();
  EXPECT_TRUE(Failure.contains("另一个密钥")) << Failure.toStdString();

  // Every command that needs a store says so, in words, and how to get one; none shows an engine
  // code or does nothing in silence.
  AddTextForm = nullptr;
  const std::function<void()> Commands[] = {
      [&] { Form->Btn_NewTableClick(); },
      [&] { Form->Btn_VacuumClick(); },
      [&] { Form->Btn_RefreshDataClick(Form->Btn_RefreshData); },
  };
  for (const auto &Command : Commands) {
    TDialogSeam::QueueButton("OK");
    Command();
    const auto Shown = TDialogSeam::TakeShown();
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_TRUE(Shown[0].Text.startsWith("没有打开的数据库.")) << Shown[0].Text.toStdString();
    EXPECT_TRUE(Shown[0].Text.contains("新建数据库")) << Shown[0].Text.toStdString();
  }
  EXPECT_TRUE(ReportedFailures.isEmpty()) << ReportedFailures.join("\n").toStdString();
}

TEST_F(TStoreStateTest, AFileThatCannotBeOpenedIsNamed)
{
  StartForm();
  const QString Missing = DataFile("no such folder/x.db3");
  TDialogSeam::QueueFile(Missing);
  try {
    Form->OpenDB1Click();
    ADD_FAILURE() << "no failure";
  } catch (const std::exception &E) {
    const QString Message = QString::fromUtf8(E.what());
    EXPECT_TRUE(Message.startsWith("无法打开数据库 " + QDir::toNativeSeparators(Missing) + ":\n"))
        << Message.toStdString();
    EXPECT_TRUE(Message.contains("SQLite3 Error 14")) << Message.toStdString();
  }
  EXPECT_EQ(Tree()->TotalCount(), 0);
  TDialogSeam::QueueButton("OK");
  Form->Btn_NewTableClick();
  EXPECT_TRUE(TDialogSeam::TakeShown().back().Text.startsWith("没有打开的数据库."));
}

TEST_F(TStoreStateTest, AReadOnlyStoreIsSaidAtOpeningIsShownAndItsSavingCommandsSayWhyTheyCannotSave)
{
  MakeStore(StoreFile());
  const QByteArray Before = FileBytes(StoreFile());
  TReadOnlyStoreFile ReadOnly(StoreFile());
  TDialogSeam::QueueButton("OK");
  StartForm();
  auto Shown = TDialogSeam::TakeShown();
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Shown[0].Text, "数据库 " + QDir::toNativeSeparators(StoreFile()) +
                               " 只能读取: 可以查看其中的代码, 但不能保存修改.");
  // The window still shows the store.
  EXPECT_EQ(Texts(), QStringList{"DefaultGroup"});
  EXPECT_EQ(Texts(GroupNode("DefaultGroup")), QStringList{"Kept"});
  Select(CodeNode("DefaultGroup", "Kept"));
  EXPECT_EQ(EditorText(), "unit Kept;");

  // Every command that would write says why it cannot.
  TAddTextForm AddForm(*Form->qvMessageBox, *Form->OpenDialog);
  AddTextForm = &AddForm;
  const std::function<void()> Commands[] = {
      [&] { Form->Btn_SaveCodeClick(); },
      [&] { Form->Btn_NewTableClick(); },
      [&] { Form->Btn_VacuumClick(); },
      [&] { Form->Btn_AddCodeTextClick(); },
      [&] { Form->TitleTreeMenuEvent(TreeItem("Changename1")); },
      [&] { Form->TitleTreeMenuEvent(TreeItem("Delete2")); },
      [&] { Form->ChangeVersionMenuEvent(TreeItem("DelphiXE71")); },
      [&] {
        Select(GroupNode("DefaultGroup"));
        Form->TitleTreeMenuEvent(TreeItem("DeleteGroup1"));
      },
  };
  Form->CodeMemo->Lines().SetText("edited");
  for (const auto &Command : Commands) {
    TDialogSeam::QueueButton("OK");
    Command();
    Shown = TDialogSeam::TakeShown();
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_TRUE(
        Shown[0].Text.startsWith("无法保存: 数据库 " + QDir::toNativeSeparators(StoreFile()) + " 只能读取"))
        << Shown[0].Text.toStdString();
  }
  AddTextForm = nullptr;
  EXPECT_TRUE(ReportedFailures.isEmpty()) << ReportedFailures.join("\n").toStdString();
  CloseForm();
  EXPECT_EQ(FileBytes(StoreFile()), Before);
}

TEST_F(TStoreStateTest, NewStoreOnAnExistingFileOpensItAsItIsOrLeavesAFileThatIsNoStoreUntouched)
{
  const QString Existing = DataFile("existing.db3");
  MakeStore(Existing);
  StartForm();
  TDialogSeam::QueueFile(Existing);
  TDialogSeam::QueueButton("OK");
  Form->NewDB1Click();
  WaitReload();
  EXPECT_EQ(TDialogSeam::TakeShown().back().Text, "文件 " + QDir::toNativeSeparators(Existing) +
                                                      " 已经是一个数据库: 已将它打开, 其中的代码保持不变.");
  // Its own "DefaultGroup" with its code; no second one is registered.
  EXPECT_EQ(Texts(), QStringList{"DefaultGroup"});
  EXPECT_EQ(Texts(GroupNode("DefaultGroup")), QStringList{"Kept"});
  {
    TRawStore Raw(Existing);
    EXPECT_EQ(Raw.Rows("SELECT ID, TABNAME FROM TABNames"), QStringList{"1|DefaultGroup"});
  }
  CloseForm();
  // The next start opens it, with the code reachable.
  StartForm();
  EXPECT_EQ(Texts(GroupNode("DefaultGroup")), QStringList{"Kept"});

  // A file that is not a store (or a store under another key) is reported and left as it was.
  for (const QByteArray &Bytes : {QByteArray(4096, 'j'), QByteArray("SQLite format 3")}) {
    const QString Other = DataFile("other.db3");
    QFile F(Other);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Bytes);
    F.close();
    TDialogSeam::QueueFile(Other);
    EXPECT_THROW(Form->NewDB1Click(), std::exception);
    EXPECT_EQ(FileBytes(Other), Bytes);
  }
  {
    const QString Keyed = DataFile("keyed.db3");
    {
      TRawStore Raw(Keyed, "another key");
      Raw.Exec("CREATE TABLE TABNames (ID INTEGER, TABNAME STRING)");
    }
    const QByteArray Bytes = FileBytes(Keyed);
    TDialogSeam::QueueFile(Keyed);
    EXPECT_THROW(Form->NewDB1Click(), std::exception);
    EXPECT_EQ(FileBytes(Keyed), Bytes);
  }
  CloseForm();
  // None of them was recorded: the next start opens the last store that opened.
  StartForm();
  EXPECT_EQ(Texts(GroupNode("DefaultGroup")), QStringList{"Kept"});
}

} // namespace
