// The folder import through the window, codes added from files, and the origin rows the window's
// commands keep current.
#include "AppTest.h"

#include "dialogs/TAddTextForm.h"
#include "dialogs/TFileDialog.h"
#include "dialogs/TImportFolderForm.h"
#include "dialogs/TImportProgressForm.h"
#include "dialogs/TImportSummaryForm.h"
#include "dialogs/TqvLabBtnEdit.h"
#include "store/TCodeOriginTable.h"
#include "store/TSQliteStraw.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace {

void WriteFile(const QString &Path, const QByteArray &Bytes)
{
  QDir().mkpath(QFileInfo(Path).path());
  QFile F(Path);
  ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  F.write(Bytes);
}

class TImportTest : public TAppTest {
protected:
  std::unique_ptr<TAddTextForm> AddForm;

  void TearDown() override
  {
    AddTextForm = nullptr;
    AddForm.reset();
    TAppTest::TearDown();
  }
  void StartWithDialog()
  {
    StartForm();
    AddForm = std::make_unique<TAddTextForm>(*Form->qvMessageBox, *Form->OpenDialog);
    Form->BindAddTextForm(AddForm.get());
    AddTextForm = AddForm.get();
  }
  QString Source(const QString &Relative) const { return DataFile(QStringLiteral("src/") + Relative); }
  // A small code base: two folders, UTF-8, GBK and CP1252, and one binary.
  void MakeSources()
  {
    WriteFile(Source("Main.dpr"), "program Main;\r\nbegin\r\nend.\r\n");
    WriteFile(Source("Vcl.Forms.pas"), "\xEF\xBB\xBFunit Vcl.Forms;\n// \xE4\xB8\xAD\xE6\x96\x87\nend.\n");
    WriteFile(Source("lib/Zh.pas"), "unit Zh;\r\n// \xD6\xD0\xCE\xC4\xD7\xA2\xCA\xCD\r\nend.\r\n");
    WriteFile(Source("lib/Latin.pas"), "unit Latin;\r\n// Gr\xF6\xDF"
                                       "e der Fl\xE4"
                                       "che\r\nend.");
    WriteFile(Source("lib/Tool.exe.pas"), QByteArray("MZ\x90\0\x03\0\0\0", 8) + QByteArray(100, '\x01'));
  }
  // Runs the import command with the dialog filled as given; returns when the import has ended
  // and its summary (answered by Summary) has been shown.
  void Import(std::function<void(TImportFolderForm *)> Fill,
              std::function<void(TImportSummaryForm *)> Summary)
  {
    TDialogSeam::QueueExec([Fill](QDialog *D) {
      auto *F = static_cast<TImportFolderForm *>(D);
      Fill(F);
      F->Btn_OKClick();
    });
    if (Summary)
      TDialogSeam::QueueExec([Summary](QDialog *D) { Summary(static_cast<TImportSummaryForm *>(D)); });
    Form->ImportFolder1Click();
    WaitImport();
    Process(50); // the summary is shown from the event loop
  }
  void WaitImport()
  {
    QElapsedTimer Timer;
    Timer.start();
    while (Form->Importing() && Timer.elapsed() < 20000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      QThread::msleep(1);
    }
    EXPECT_FALSE(Form->Importing()) << "the import did not end";
  }
};

} // namespace

TEST_F(TImportTest, ImportFolderPutsEachFolderInItsGroupAndSummarizes)
{
  StartForm();
  MakeSources();
  QSignalSpy Added(Form.get(), &TMainForm::CodesAdded);
  EXPECT_EQ(Form->ImportFolder1->text(), QStringLiteral("导入文件夹..."));
  QString SummaryText;
  Import(
      [&](TImportFolderForm *F) {
        EXPECT_EQ(F->Edit_Extensions->text(), ".pas .dpr .dpk .pp .inc .lpr");
        EXPECT_EQ(F->Cb_Group->itemText(0), "DefaultGroup");
        F->Edit_Folder->setText(Source("")); // with a trailing separator
        F->Rb_PerFolder->setChecked(true);
        F->Cb_DelphiVersion->setCurrentIndex(DelphiXE3);
      },
      [&](TImportSummaryForm *S) {
        SummaryText = S->Text();
        QTest::mouseClick(S->Btn_Copy, Qt::LeftButton);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), SummaryText);
        EXPECT_TRUE(S->Memo_List->toPlainText().contains(QStringLiteral("Tool.exe.pas: 二进制文件")));
        QTest::mouseClick(S->Btn_Close, Qt::LeftButton);
      });
  EXPECT_TRUE(SummaryText.contains(QStringLiteral("已导入: 4 个文件 (共找到 5 个)")))
      << SummaryText.toStdString();
  EXPECT_TRUE(SummaryText.contains(QStringLiteral("新建组: 2 个")));
  // The groups and codes, in the tree without a reload.
  EXPECT_EQ(Texts(), QStringList({"DefaultGroup", "src", "lib"}));
  EXPECT_EQ(Texts(GroupNode("src")), QStringList({"Main", "Vcl.Forms"}));
  EXPECT_EQ(Texts(GroupNode("lib")), QStringList({"Latin", "Zh"}));
  EXPECT_EQ(Data(CodeNode("lib", "Zh"))->DelphiVersion, DelphiXE3);
  // The hook heard of every code.
  int Codes = 0;
  for (const QList<QVariant> &Call : Added)
    Codes += Call.at(1).value<QList<int>>().size();
  EXPECT_EQ(Codes, 4);
  // Every character is there.
  Select(CodeNode("lib", "Zh"));
  EXPECT_EQ(EditorText(), QStringLiteral("unit Zh;\r\n// 中文注释\r\nend."));
  Select(CodeNode("lib", "Latin"));
  EXPECT_EQ(EditorText(), QStringLiteral("unit Latin;\r\n// Größe der Fläche\r\nend."));
  // Tooltips tell codes of the same name apart.
  QString Hint;
  Form->TitleTreeGetHint(Tree(), CodeNode("lib", "Zh"), Hint);
  EXPECT_EQ(Hint, QStringLiteral("组: lib\n来源: %1\n大小: 33 字节").arg(Source("lib/Zh.pas")));
  const PVirtualNode Plain = AddCode("DefaultGroup", "Plain", "x");
  Form->TitleTreeGetHint(Tree(), Plain, Hint);
  EXPECT_EQ(Hint, QStringLiteral("组: DefaultGroup\n来源: 未知\n大小: 1 字节"));
  CloseForm();
  TRawStore Raw(StoreFile());
  EXPECT_EQ(Raw.Value("PRAGMA integrity_check"), "ok");
  EXPECT_EQ(Raw.Value("SELECT count(*) FROM CodeOrigin"), "4");
  // The next start shows the same.
  StartForm();
  QStringList Groups = Texts();
  Groups.sort();
  EXPECT_EQ(Groups, QStringList({"DefaultGroup", "lib", "src"}));
  EXPECT_EQ(Texts(GroupNode("lib")), QStringList({"Latin", "Zh"}));
}

TEST_F(TImportTest, ImportIntoOneChosenGroupSkipsWhatItHasAlready)
{
  StartForm();
  MakeSources();
  auto IntoDefault = [&](TImportFolderForm *F) {
    F->Edit_Folder->setText(Source(""));
    F->Rb_OneGroup->setChecked(true);
    F->Cb_Group->setCurrentIndex(0);
  };
  Import(IntoDefault, [](TImportSummaryForm *S) { S->accept(); });
  EXPECT_EQ(Texts(GroupNode("DefaultGroup")), QStringList({"Main", "Vcl.Forms", "Latin", "Zh"}));
  QString Text;
  Import(IntoDefault, [&](TImportSummaryForm *S) { Text = S->Text(); });
  EXPECT_TRUE(Text.contains(QStringLiteral("已跳过 (同名同文本已存在): 4 个文件")));
  EXPECT_EQ(Tree()->ChildCount(GroupNode("DefaultGroup")), 4);
  // A new group by typed name.
  Import(
      [&](TImportFolderForm *F) {
        F->Edit_Folder->setText(Source("lib"));
        F->Cb_Group->setEditText(QStringLiteral("库"));
      },
      [](TImportSummaryForm *S) { S->accept(); });
  EXPECT_EQ(Texts(GroupNode(QStringLiteral("库"))), QStringList({"Latin", "Zh"}));
}

TEST_F(TImportTest, TheDialogRefusesWhatCannotBeImported)
{
  StartForm();
  struct TCase {
    const char *Name;
    QString Folder;
    QString Extensions;
    QString Message;
  };
  const TCase Cases[] = {
      {"no folder", QString(), ".pas", QStringLiteral("请选择一个文件夹.")},
      {"no such folder", DataFile("none"), ".pas", QStringLiteral("文件夹不存在: ") + DataFile("none")},
      {"no extension", Dir.path(), " ; ", QStringLiteral("请输入至少一个扩展名.")},
  };
  for (const TCase &C : Cases) {
    SCOPED_TRACE(C.Name);
    TDialogSeam::QueueExec([&](QDialog *D) {
      auto *F = static_cast<TImportFolderForm *>(D);
      F->Edit_Folder->setText(C.Folder);
      F->Edit_Extensions->setText(C.Extensions);
      TDialogSeam::QueueButton("OK");
      F->Btn_OKClick();
      EXPECT_TRUE(F->isVisible());
    });
    Form->ImportFolder1Click();
    const auto Shown = TDialogSeam::TakeShown();
    ASSERT_EQ(Shown.size(), 2u);
    EXPECT_EQ(Shown[1].Text, C.Message);
    EXPECT_FALSE(Form->Importing());
  }
  // The folder button asks for a folder.
  TDialogSeam::QueueExec([&](QDialog *D) {
    auto *F = static_cast<TImportFolderForm *>(D);
    TDialogSeam::QueueFolder(Dir.path());
    F->Edit_FolderRightButtonClick();
    EXPECT_EQ(F->Folder(), QDir::toNativeSeparators(Dir.path()));
  });
  Form->ImportFolder1Click();
  EXPECT_EQ(TDialogSeam::TakeShown()[1].Kind, TDialogKind::Folder);
}

TEST_F(TImportTest, CancelKeepsWholeBatchesAndTheWindowStaysUsable)
{
  StartForm();
  for (int I = 0; I < 400; ++I)
    WriteFile(Source(QStringLiteral("Unit%1.pas").arg(I, 3, 10, QLatin1Char('0'))),
              "unit U;\r\n" + QByteArray(4000, 'x') + "\r\nend.\r\n");
  TDialogSeam::QueueExec([&](QDialog *D) {
    auto *F = static_cast<TImportFolderForm *>(D);
    F->Edit_Folder->setText(Source(""));
    F->Cb_Group->setEditText(QStringLiteral("Big"));
    F->Btn_OKClick();
  });
  QString Text;
  TDialogSeam::QueueExec([&](QDialog *D) { Text = static_cast<TImportSummaryForm *>(D)->Text(); });
  // The window answers meanwhile: a code can be added and opened.
  AddCode("DefaultGroup", "Meanwhile", "m");
  // Another process holds the store's write lock, so that the first batch waits for it: Cancel is
  // pressed while that batch is being written.
  // The lock is let go well within the store's busy timeout, however slow the machine: a write
  // waiting longer gives up, and the import would fail instead of being cancelled.
  auto Locker = std::make_unique<TRawStore>(StoreFile());
  Locker->Exec("BEGIN IMMEDIATE");
  QElapsedTimer LockHeld;
  LockHeld.start();
  const qint64 LockLimit = TSQliteStraw::BusyTimeoutMs / 2;
  Form->ImportFolder1Click();
  ASSERT_TRUE(Form->Importing());
  ASSERT_TRUE(Form->ImportProgressForm && Form->ImportProgressForm->isVisible());
  Select(CodeNode("DefaultGroup", "Meanwhile"));
  EXPECT_EQ(EditorText(), "m");
  // Once files are being read, the first batch is soon waiting for the lock.
  while (Form->ImportProgressForm->ProgressBar->value() < 1 && LockHeld.elapsed() < LockLimit - 300)
    Process(1);
  while (LockHeld.elapsed() < LockLimit) Process(1);
  QTest::mouseClick(Form->ImportProgressForm->Btn_Cancel, Qt::LeftButton);
  EXPECT_FALSE(Form->ImportProgressForm->Btn_Cancel->isEnabled());
  Locker->Exec("ROLLBACK");
  Locker.reset();
  WaitImport();
  Process(50);
  EXPECT_FALSE(Form->ImportProgressForm->isVisible());
  EXPECT_TRUE(Text.contains(QStringLiteral("已取消"))) << Text.toStdString();
  // The batch being written when Cancel came, whole, and nothing after it.
  const int InTree = Tree()->ChildCount(GroupNode("Big"));
  EXPECT_EQ(InTree, 64);
  CloseForm();
  TRawStore Raw(StoreFile());
  EXPECT_EQ(Raw.Value("PRAGMA integrity_check"), "ok");
  EXPECT_EQ(Raw.Value("SELECT count(*) FROM CodeOrigin"), QString::number(InTree));
}

TEST_F(TImportTest, SwitchingStoresStopsTheImportFirst)
{
  StartForm();
  for (int I = 0; I < 300; ++I)
    WriteFile(Source(QStringLiteral("Unit%1.pas").arg(I)), "unit U;\r\n" + QByteArray(4000, 'x') + "\r\n");
  TDialogSeam::QueueExec([&](QDialog *D) {
    auto *F = static_cast<TImportFolderForm *>(D);
    F->Edit_Folder->setText(Source(""));
    F->Cb_Group->setEditText(QStringLiteral("Big"));
    F->Btn_OKClick();
  });
  Form->ImportFolder1Click();
  ASSERT_TRUE(Form->Importing());
  const QString Other = DataFile("other.db3");
  TDialogSeam::QueueFile(Other);
  Form->NewDB1Click(); // waits for the import, then switches; no summary is shown
  EXPECT_FALSE(Form->Importing());
  Process(50);
  EXPECT_EQ(Texts(), QStringList({"DefaultGroup"}));
  CloseForm();
  {
    TRawStore Raw(Other);
    EXPECT_EQ(Raw.Value("SELECT count(*) FROM sqlite_master WHERE name='CodeOrigin'"), "0");
  }
  TRawStore Raw(StoreFile());
  EXPECT_EQ(Raw.Value("PRAGMA integrity_check"), "ok");
}

TEST_F(TImportTest, TheWindowsCommandsKeepOriginsCurrent)
{
  StartWithDialog();
  WriteFile(Source("Unit1.pas"), "unit Unit1;\n// \xD6\xD0\xCE\xC4\xD7\xA2\xCA\xCD\nend.\n");
  QSignalSpy Added(Form.get(), &TMainForm::CodesAdded);
  TDialogSeam::QueueExec([&](QDialog *) {
    AddForm->SetFiles({Source("Unit1.pas")});
    AddForm->Edit_Name->setText("Unit1");
    AddForm->Btn_OKClick();
  });
  Form->Btn_AddCodeTextClick();
  ASSERT_EQ(Added.size(), 1);
  const int Group = GroupId("DefaultGroup");
  const int Code = Data(CodeNode("DefaultGroup", "Unit1"))->ID;
  std::optional<TCodeOrigin> O = SQliteStraw->ReadOrigin(Group, Code);
  ASSERT_TRUE(O);
  EXPECT_EQ(O->Encoding, "GBK");
  EXPECT_EQ(O->LineBreak, "LF");
  // Save: the checksum follows the text.
  Select(CodeNode("DefaultGroup", "Unit1"));
  EXPECT_EQ(EditorText(), QStringLiteral("unit Unit1;\r\n// 中文注释\r\nend."));
  Form->CodeMemo->Lines().SetText(QStringLiteral("unit Unit1;\r\nend."));
  Form->Btn_SaveCodeClick();
  O = SQliteStraw->ReadOrigin(Group, Code);
  bool Found = false;
  EXPECT_TRUE(TCodeOriginTable::Verify(*O, SQliteStraw->ReadCodeBytes(TableOf("DefaultGroup"), Code, Found)));
  // Rename through the tree's menu: the row is still there, written again.
  TRawStore Raw(StoreFile());
  Raw.Exec("UPDATE CodeOrigin SET Saved=1");
  Select(CodeNode("DefaultGroup", "Unit1"));
  TDialogSeam::QueueInput(QStringLiteral("Renamed"));
  TreeItem("Changename1")->trigger();
  EXPECT_GT(SQliteStraw->ReadOrigin(Group, Code)->Saved, 1);
  // Delete the code: its row goes.
  Select(CodeNode("DefaultGroup", "Renamed"));
  TreeItem("Delete2")->trigger();
  EXPECT_FALSE(SQliteStraw->ReadOrigin(Group, Code));
  // Delete a group: its rows go.
  MakeSources();
  Import(
      [&](TImportFolderForm *F) {
        F->Edit_Folder->setText(Source("lib"));
        F->Cb_Group->setEditText("Lib");
      },
      [](TImportSummaryForm *S) { S->accept(); });
  const int Lib = GroupId("Lib");
  EXPECT_EQ(SQliteStraw->ReadOrigins(Lib).size(), 2u);
  Select(GroupNode("Lib"));
  TDialogSeam::QueueButton("&Yes");
  TreeItem("DeleteGroup1")->trigger();
  EXPECT_TRUE(SQliteStraw->ReadOrigins(Lib).empty());
  EXPECT_EQ(Raw.Value("PRAGMA integrity_check"), "ok");
}

TEST_F(TImportTest, AFolderImportStartsOnlyAfterASafetyCopy)
{
  StartForm();
  MakeSources();
  auto PerFolder = [&](TImportFolderForm *F) {
    F->Edit_Folder->setText(Source(""));
    F->Rb_PerFolder->setChecked(true);
  };
  // A file where the backup folder should be: no copy, so no import, and the user is told why.
  const QString Backups = DataFile(QStringLiteral("Backups"));
  {
    QFile F(Backups);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  }
  TDialogSeam::QueueExec([PerFolder](QDialog *D) {
    auto *F = static_cast<TImportFolderForm *>(D);
    PerFolder(F);
    F->Btn_OKClick();
  });
  TDialogSeam::QueueButton(QStringLiteral("确定"));
  Form->ImportFolder1Click();
  EXPECT_FALSE(Form->Importing());
  Process(50);
  const auto Shown = TDialogSeam::TakeShown();
  ASSERT_EQ(Shown.size(), 2u);
  EXPECT_TRUE(Shown[1].Text.contains(QStringLiteral("未能写入数据库的安全副本")))
      << Shown[1].Text.toStdString();
  EXPECT_TRUE(Shown[1].Text.contains(Backups)) << Shown[1].Text.toStdString();
  EXPECT_EQ(Texts(), QStringList({"DefaultGroup"}));
  {
    TRawStore Raw(StoreFile());
    EXPECT_EQ(Raw.Value("SELECT count(*) FROM sqlite_master WHERE name='CodeOrigin'"), "0");
  }

  // With the folder free, the copy is made first: it holds the store as it was before the import.
  QFile::remove(Backups);
  Import(PerFolder, [](TImportSummaryForm *S) { QTest::mouseClick(S->Btn_Close, Qt::LeftButton); });
  EXPECT_EQ(Texts(), QStringList({"DefaultGroup", "src", "lib"}));
  const QStringList Copies = QDir(Backups).entryList(QDir::Files);
  ASSERT_EQ(Copies.size(), 1);
  TRawStore Copy(QDir(Backups).filePath(Copies.first()));
  EXPECT_EQ(Copy.Value("SELECT count(*) FROM TABNames WHERE TABNAME IN ('src','lib')"), "0");
}

TEST_F(TImportTest, AFolderImportedAndExportedThroughTheWindowComesBackByteForByte)
{
  StartForm();
  MakeSources();
  Import(
      [&](TImportFolderForm *F) {
        F->Edit_Folder->setText(Source(""));
        F->Rb_PerFolder->setChecked(true);
      },
      [](TImportSummaryForm *S) { QTest::mouseClick(S->Btn_Close, Qt::LeftButton); });
  TDialogSeam::TakeShown();
  const QString Out = DataFile(QStringLiteral("out"));
  QDir().mkpath(Out);
  TDialogSeam::QueueFile(Out);
  TDialogSeam::QueueButton(QStringLiteral("确定"));
  Form->ExportAll1Click();
  const auto Shown = TDialogSeam::TakeShown();
  ASSERT_EQ(Shown.size(), 2u);
  EXPECT_EQ(Shown[1].Icon, QMessageBox::Information) << Shown[1].Text.toStdString();
  // The root folder is the group "src", its sub-folder the group "lib"; the binary was not imported.
  for (const char *File : {"Main.dpr", "Vcl.Forms.pas", "lib/Zh.pas", "lib/Latin.pas"}) {
    const QString Relative = QString::fromLatin1(File);
    const QString Exported = QDir(Out).filePath(Relative.contains(u'/') ? Relative : QStringLiteral("src/") + Relative);
    QFile In(Source(Relative)), Back(Exported);
    ASSERT_TRUE(In.open(QIODevice::ReadOnly)) << File;
    ASSERT_TRUE(Back.open(QIODevice::ReadOnly)) << Exported.toStdString();
    EXPECT_EQ(Back.readAll().toHex(' ').toStdString(), In.readAll().toHex(' ').toStdString()) << File;
  }
  EXPECT_FALSE(QFileInfo::exists(QDir(Out).filePath(QStringLiteral("lib/Tool.exe.pas"))));
}

// The code page the user picked last decides, when a file reads alike in several, for the next file
// of the add-code dialog, and after a restart for the folder import.
TEST_F(TImportTest, TheCodePageChosenLastBreaksTiesNextTime)
{
  StartWithDialog();
  // "Größe" reads the same in CP1250 and CP1252; CP1252 is taken when nothing is preferred.
  const QByteArray Alike = "unit Alike;\r\n// Gr\xF6\xDF"
                           "e\r\nend.\r\n";
  WriteFile(Source("One.pas"), Alike);
  WriteFile(Source("Two.pas"), Alike);
  TDialogSeam::QueueExec([&](QDialog *) {
    AddForm->SetFiles({Source("One.pas")});
    EXPECT_EQ(AddForm->EncodingOf(0), "CP1252");
    AddForm->Cb_Encoding->setCurrentIndex(AddForm->Cb_Encoding->findData(QByteArray("CP1250")));
    AddForm->Edit_Name->setText("One");
    AddForm->Btn_OKClick();
  });
  Form->Btn_AddCodeTextClick();
  EXPECT_EQ(
      SQliteStraw->ReadOrigin(GroupId("DefaultGroup"), Data(CodeNode("DefaultGroup", "One"))->ID)->Encoding,
      "CP1250");
  TDialogSeam::QueueExec([&](QDialog *D) {
    AddForm->SetFiles({Source("Two.pas")});
    EXPECT_EQ(AddForm->EncodingOf(0), "CP1250");
    D->reject();
  });
  Form->Btn_AddCodeTextClick();

  AddTextForm = nullptr;
  AddForm.reset();
  CloseForm();
  StartForm();
  Import(
      [&](TImportFolderForm *F) {
        F->Edit_Folder->setText(Source(""));
        F->Cb_Group->setEditText("G");
      },
      [](TImportSummaryForm *S) { S->accept(); });
  const int Group = GroupId("G");
  for (const char *Name : {"One", "Two"}) {
    SCOPED_TRACE(Name);
    const std::optional<TCodeOrigin> O = SQliteStraw->ReadOrigin(Group, Data(CodeNode("G", Name))->ID);
    ASSERT_TRUE(O);
    EXPECT_EQ(O->Encoding, "CP1250");
  }
}
