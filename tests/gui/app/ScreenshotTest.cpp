// Pictures of the window, its menus and every dialog and box, in Chinese and in English, for
// checking by eye that no caption is cut or overlaps. Written only with SNIPPORA_SHOTS=FOLDER in
// the environment (skipped otherwise):
//   SNIPPORA_SHOTS=/tmp/shots build/release/test_app --gtest_filter='*Screenshot*'
#include "AppTest.h"

#include "dialogs/TAddTextForm.h"
#include "dialogs/TFileDialog.h"
#include "dialogs/TStyleOptionsForm.h"
#include "i18n/TTranslations.h"
#include "importer/TImportSummary.h"
#include "searchui/TSearchPanel.h"
#include "settings/TqvIniFile.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

namespace {

// Each instance runs in one interface language and writes its pictures as
// FOLDER/PREFIX-NN-NAME.png, with PREFIX "en" or "zh".
class TScreenshotTest : public TAppTest, public ::testing::WithParamInterface<TUiLanguage> {
protected:
  QString Folder;
  QString Prefix;
  // Counts pictures across the whole test, so the files sort in the order they were taken.
  int Number = 0;

  void SetUp() override
  {
    Folder = qEnvironmentVariable("SNIPPORA_SHOTS");
    // GTEST_SKIP in SetUp still lets TearDown run, which is why TearDown checks Folder first and
    // skips the base TearDown that was never paired with a SetUp.
    if (Folder.isEmpty()) GTEST_SKIP() << "SNIPPORA_SHOTS is not set";
    TAppTest::SetUp();
    QDir().mkpath(Folder);
    // Installed before the test body calls StartForm, so the window is built with this language's
    // captions.
    TTranslations::Install(GetParam());
    Prefix = GetParam() == TUiLanguage::English ? QStringLiteral("en") : QStringLiteral("zh");
  }
  void TearDown() override
  {
    if (Folder.isEmpty()) return;
    if (AddTextForm) {
      delete AddTextForm;
      AddTextForm = nullptr;
    }
    if (StyleOptionsForm) {
      delete StyleOptionsForm;
      StyleOptionsForm = nullptr;
    }
    TAppTest::TearDown();
    // Chinese is put back so later tests in the same run see the Chinese captions they compare
    // against.
    TTranslations::Install(TUiLanguage::Chinese);
  }

  void Save(QWidget *W, const QString &Name)
  {
    // For example, with Folder /tmp/shots, the third English picture named "about" becomes
    // /tmp/shots/en-03-about.png, with the number zero-padded to two digits.
    const QString File =
        QStringLiteral("%1/%2-%3-%4.png").arg(Folder, Prefix).arg(++Number, 2, 10, QChar(u'0')).arg(Name);
    EXPECT_TRUE(W->grab().save(File)) << File.toStdString();
  }

  // Runs Open with the real dialogs (not the test's queue): each modal dialog it shows is pictured
  // and then cancelled; each modeless window it leaves shown is pictured and hidden.
  void Shoot(const QString &Name, const std::function<void()> &Open)
  {
    const QWidgetList Before = QApplication::topLevelWidgets();
    QList<QWidget *> Visible;
    for (QWidget *W : Before)
      if (W->isVisible()) Visible << W;
    // Without the test's dialog queue the real modal dialogs run their own event loops, and the
    // timer below fires inside them.
    TDialogSeam::SetTesting(nullptr);
    int Modal = 0;
    QTimer Timer;
    Timer.setInterval(100);
    QObject::connect(&Timer, &QTimer::timeout, [&] {
      QWidget *W = QApplication::activeModalWidget();
      if (!W || !W->isVisible()) return;
      // Modal++ yields 0 for the first dialog, so it keeps the plain name; the second gets "-2",
      // the third "-3".
      Save(W, Name + (Modal++ ? QStringLiteral("-%1").arg(Modal) : QString()));
      // Rejecting or closing ends the modal loop, so Open can go on to its next dialog or return.
      if (auto *D = qobject_cast<QDialog *>(W))
        D->reject();
      else
        W->close();
    });
    Timer.start();
    Open();
    // Lets windows shown late finish appearing before the timer stops and the modeless check runs.
    Process(200);
    Timer.stop();
    // From here on, any message box the test does not answer is recorded as a test failure.
    TDialogSeam::SetTesting([](const QString &Message) { ADD_FAILURE() << Message.toStdString(); });
    for (QWidget *W : QApplication::topLevelWidgets())
      if (W->isVisible() && !Visible.contains(W) && !qobject_cast<QMenu *>(W)) {
        Save(W, Name);
        W->hide();
      }
  }
  void ShootMenu(const QString &Name, QMenu *Menu)
  {
    // The popup needs events processed before grab() captures its painted contents.
    Menu->popup(Form->mapToGlobal(QPoint(20, 20)));
    Process(100);
    Save(Menu, Name);
    Menu->hide();
  }
};

TEST_P(TScreenshotTest, EveryDialog)
{
  StartForm();
  AddTextForm = new TAddTextForm(*Form->qvMessageBox, *Form->OpenDialog, Form.get());
  Form->BindAddTextForm(AddTextForm);
  StyleOptionsForm = new TStyleOptionsForm(Form->PasSyn, IniFile, Form.get());
  // Answers the name prompt that Btn_NewTableClick shows while the test's dialog queue is still in
  // place.
  TDialogSeam::QueueInput(QStringLiteral("Tools"));
  Form->Btn_NewTableClick();
  const PVirtualNode Code =
      AddCode("Tools", "Counter.Tools", "unit Counter.Tools;\r\n\r\ninterface\r\n\r\nend.", DelphiXE2);
  Tree()->SetExpanded(GroupNode("Tools"), true);
  Select(Code);
  Process(100);
  Save(Form.get(), "window");

  for (QAction *A : Form->menuBar()->actions())
    if (A->menu()) ShootMenu("menu-" + A->menu()->objectName(), A->menu());
  ShootMenu("menu-tree", Form->PM_TitleTree);
  ShootMenu("menu-editor", Form->PM_CodeMemo);

  Shoot("add-code", [&] { Form->Btn_AddCodeTextClick(); });
  Shoot("code-style", [&] { Form->CodeStyle1Click(); });
  Shoot("import-folder", [&] { Form->ImportFolder1Click(); });
  // One skipped file is included so the summary has a row to list.
  TImportSummary Summary;
  Summary.Folder = "/home/user/legacy";
  Summary.Total = 4;
  Summary.Imported = 3;
  Summary.GroupsCreated = 2;
  Summary.Skipped.push_back({"/home/user/legacy/Program.pas", TImportSkip::Binary, QStringLiteral("3")});
  Shoot("import-summary", [&] { Form->ShowImportSummary(Summary); });
  Shoot("about", [&] { Form->about1Click(); });
  Shoot("new-group", [&] { Form->Btn_NewTableClick(); });
  Shoot("rename-code", [&] { Form->TitleTreeMenuEvent(TreeItem("Changename1")); });
  // With a group selected, the delete shows its group question and the next save finds no code
  // selected.
  Select(GroupNode("Tools"));
  Shoot("delete-group", [&] { Form->TitleTreeMenuEvent(TreeItem("DeleteGroup1")); });
  Shoot("no-code-selected", [&] { Form->SaveCode1Click(); });
  Select(CodeNode("Tools", "Counter.Tools"));
  Process(100);
  Shoot("save-code-file", [&] { Form->SaveCode1Click(); });
  Shoot("find", [&] { Form->Btn_FindText1Click(); });
  Shoot("replace", [&] { Form->Btn_ReplaceClick(); });
  Form->CodeMemo->setFocus();
  QTest::keyClick(Form->CodeMemo, Qt::Key_End, Qt::ControlModifier);
  // The edit marks the code as changed, so leaving it for another group brings up the save
  // question.
  QTest::keyClicks(Form->CodeMemo, " // changed");
  Shoot("save-question", [&] { Select(GroupNode("DefaultGroup")); });
  // Clears the changed mark so the later steps are not interrupted by the same question.
  Form->CodeMemo->ClearModified();
  Shoot("export-group", [&] { Form->ExportGroup1Click(); });
  Shoot("language", [&] {
    // Switches to whichever language is not in use.
    Form->findChild<QAction *>(GetParam() == TUiLanguage::English ? "LanguageChinese1" : "LanguageEnglish1")
        ->trigger();
  });
  // The panel and the palette are pictured as part of the whole window.
  Form->GlobalSearch1Click();
  Process(200);
  Save(Form.get(), "search-panel");
  Form->QuickOpen1Click();
  Process(200);
  Save(Form.get(), "quick-open");
}

INSTANTIATE_TEST_SUITE_P(Languages, TScreenshotTest,
                         ::testing::Values(TUiLanguage::Chinese, TUiLanguage::English),
                         [](const ::testing::TestParamInfo<TUiLanguage> &Info) {
                           // Gives the instances readable names:
                           // Languages/TScreenshotTest.EveryDialog/Chinese and .../English.
                           return std::string(Info.param == TUiLanguage::English ? "English" : "Chinese");
                         });

} // namespace
