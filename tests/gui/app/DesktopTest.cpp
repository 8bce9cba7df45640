// The window in English, the language menu, the desktop's standard keys, the window's placement
// kept from one run to the next, and a store file named on the command line.
#include "AppTest.h"

#include "app/TSnipporaApplication.h"

#include "dialogs/TAddTextForm.h"
#include "dialogs/TFileDialog.h"
#include "dialogs/TImportFolderForm.h"
#include "dialogs/TStyleOptionsForm.h"
#include "dialogs/TqvAboutDialog.h"
#include "dialogs/TqvMessageBox.h"
#include "i18n/TTranslations.h"
#include "i18n/TUiLanguage.h"
#include "settings/TqvIniFile.h"
#include "store/ESQLite3.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QShortcut>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

namespace {

bool HasChinese(const QString &Text)
{
  for (const QChar C : Text)
    if (C.unicode() >= 0x3000 && C.unicode() <= 0x9FFF) return true;
  return false;
}

QByteArray FileBytes(const QString &File)
{
  QFile F(File);
  return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

// A store holding "DefaultGroup" (id 4) with the code Code.
void MakeStore(const QString &File, const QString &Code)
{
  TRawStore Raw(File);
  Raw.Exec("CREATE TABLE TABNames (ID INTEGER, TABNAME STRING)");
  Raw.Exec("CREATE TABLE _4 (ID INTEGER, CodeName STRING, Code BLOB, DelphiVersion INTEGER)");
  Raw.Exec("INSERT INTO TABNames VALUES (4, 'DefaultGroup')");
  Raw.Exec(QStringLiteral("INSERT INTO _4 VALUES (1, '%1', CAST('unit %1;' AS BLOB), 1)").arg(Code));
}

class TDesktopTest : public TAppTest {
protected:
  void TearDown() override
  {
    TAppTest::TearDown();
    TTranslations::Install(TUiLanguage::Chinese);
  }
  QAction *Action(const char *Name) const { return Form->findChild<QAction *>(QString::fromLatin1(Name)); }
  void StartWithFile(const QString &File)
  {
    Form = std::make_unique<TMainForm>();
    Form->SetStartStoreFile(File);
    Form->show();
    WaitReload();
  }
};

// Every text of the window and its dialogs is English once the catalogue is installed: nothing
// Chinese is left in captions, hints, accessible names or menus (but the name of the Chinese
// language in the language menu), and the boxes are titled in English.
TEST_F(TDesktopTest, TheEnglishWindowAndItsDialogsShowNoChineseText)
{
  ASSERT_TRUE(TTranslations::Install(TUiLanguage::English));
  StartForm();
  TAddTextForm AddText(*Form->qvMessageBox, *Form->OpenDialog, Form.get());
  TStyleOptionsForm Style(Form->PasSyn, IniFile, Form.get());
  TImportFolderForm Import(*Form->qvMessageBox, Form.get());

  QStringList Chinese;
  const auto Check = [&](const QString &Where, const QString &Text) {
    if (HasChinese(Text) && Text != QStringLiteral("中文")) Chinese << Where + ": " + Text;
  };
  QList<QWidget *> Widgets = Form->findChildren<QWidget *>();
  for (QWidget *Top :
       {static_cast<QWidget *>(&AddText), static_cast<QWidget *>(&Style), static_cast<QWidget *>(&Import)})
    Widgets << Top << Top->findChildren<QWidget *>();
  for (QWidget *W : Widgets) {
    const QString Name = W->objectName();
    Check(Name + " title", W->windowTitle());
    Check(Name + " accessible name", W->accessibleName());
    Check(Name + " hint", W->toolTip());
    if (auto *B = qobject_cast<QAbstractButton *>(W)) Check(Name + " text", B->text());
    if (auto *L = qobject_cast<QLabel *>(W)) Check(Name + " text", L->text());
    if (auto *G = qobject_cast<QGroupBox *>(W)) Check(Name + " title", G->title());
    if (auto *E = qobject_cast<QLineEdit *>(W)) Check(Name + " placeholder", E->placeholderText());
    if (auto *M = qobject_cast<QMenu *>(W)) Check(Name + " title", M->title());
  }
  for (QAction *A : Form->findChildren<QAction *>())
    Check(A->objectName() + " action", A->text());
  for (const QString &Line : Form->qvAboutDialog->Text())
    Check("about", Line);
  Check("about", Form->qvAboutDialog->Caption());
  EXPECT_TRUE(Chinese.isEmpty()) << Chinese.join("\n").toStdString();

  // The dialogs' fixed layouts were made for the Chinese captions: every English caption is whole
  // and inside its dialog, and ends before the control it names (a check box or radio button also
  // holds its mark).
  QStringList Cut;
  for (QWidget *Top :
       {static_cast<QWidget *>(&AddText), static_cast<QWidget *>(&Style), static_cast<QWidget *>(&Import)})
    for (QWidget *W : Top->findChildren<QWidget *>()) {
      QString Text;
      int Mark = 0;
      const QWidget *Beside = nullptr; // the control the caption stands left of
      if (auto *L = qobject_cast<QLabel *>(W); L && !L->wordWrap()) {
        Text = L->text();
        if (L->buddy() && L->buddy()->parentWidget() == L->parentWidget() && L->buddy()->x() > L->x())
          Beside = L->buddy();
      }
      if (auto *B = qobject_cast<QAbstractButton *>(W);
          B && (qobject_cast<QCheckBox *>(W) || qobject_cast<QRadioButton *>(W))) {
        Text = B->text();
        Mark = 18;
      }
      if (Text.trimmed().isEmpty()) continue;
      const int Needed = W->fontMetrics().horizontalAdvance(Text.trimmed()) + Mark;
      if (Needed > W->width() || W->mapTo(Top, QPoint(0, 0)).x() < 0 ||
          (Beside && W->x() + Needed > Beside->x()))
        Cut << QStringLiteral("%1 \"%2\": needs %3 pixels, has %4, at x %5")
                   .arg(W->objectName(), Text)
                   .arg(Needed)
                   .arg(W->width())
                   .arg(W->mapTo(Top, QPoint(0, 0)).x());
    }
  EXPECT_TRUE(Cut.isEmpty()) << Cut.join("\n").toStdString();

  EXPECT_EQ(Action("OpenDB1")->text(), "Open Store...");
  EXPECT_EQ(Form->Btn_AddCodeText->accessibleName(), "Add code");
  EXPECT_EQ(AddText.windowTitle(), "Add Code");
  EXPECT_EQ(Form->qvAboutDialog->Text()[4], "Licence: GPL-3.0-or-later");
  EXPECT_TRUE(Form->qvAboutDialog->Text()[1].endsWith(QStringLiteral(SNIPPORA_VERSION)));
  EXPECT_EQ(Form->qvMessageBox->MessageLanguage(), MlEnglish);
  // A message of the store in English, the engine's words after it.
  TDialogSeam::QueueButton("OK");
  Form->qvMessageBox->ErrorBox("x");
  EXPECT_EQ(TDialogSeam::TakeShown().at(0).Title, "Error");
}

// The Chinese texts stay the program's own, byte for byte, and the about box names the licence.
TEST_F(TDesktopTest, TheChineseWindowKeepsItsOwnTexts)
{
  StartForm();
  EXPECT_EQ(Action("OpenDB1")->text(), "打开数据库");
  EXPECT_EQ(Form->Btn_AddCodeText->accessibleName(), "添加代码.");
  EXPECT_EQ(Form->qvAboutDialog->Text()[4], "许可证: GPL-3.0-or-later");
  EXPECT_EQ(Form->qvMessageBox->MessageLanguage(), MlChinese);
}

// New, Open and Quit carry the desktop's standard keys, shown in the menu; no key is bound twice,
// in the menus or in the editor.
// A failure that reaches the application's handler is told in the window's language: a store
// failure says first what failed (naming the file when there is one), the engine's own words
// after it; quoted text is cut to a length a box lays out at once.
TEST_F(TDesktopTest, FailuresAreToldInTheWindowsLanguage)
{
  const QString Long(5000, u'x');
  const QString File = QStringLiteral("/home/user/codes/CodeData.db3");
  const auto Message = [](auto Error) { return TSnipporaApplication::MessageOf(std::make_exception_ptr(Error)); };
  const struct {
    TUiLanguage Language;
    QString WithFile, WithoutFile;
  } Cases[] = {
      {TUiLanguage::Chinese, QStringLiteral("数据库 %1 出错:\nSQLite3 Error 13 - database or disk is full").arg(File),
       QStringLiteral("数据库出错:\nSQLite3 Error 13 - database or disk is full")},
      {TUiLanguage::English,
       QStringLiteral("The store %1 reported an error:\nSQLite3 Error 13 - database or disk is full").arg(File),
       QStringLiteral("The store reported an error:\nSQLite3 Error 13 - database or disk is full")},
  };
  for (const auto &C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Language));
    ASSERT_TRUE(TTranslations::Install(C.Language));
    EXPECT_EQ(Message(ESQLite3(13, QStringLiteral("database or disk is full"), File)), C.WithFile);
    EXPECT_EQ(Message(ESQLite3(13, QStringLiteral("database or disk is full"))), C.WithoutFile);
    EXPECT_LE(Message(ESQLite3(1, Long, QStringLiteral("/") + Long)).size(), 400);
    EXPECT_LE(Message(Exception(Long)).size(), 1003);
    EXPECT_EQ(Message(std::runtime_error("bad_alloc")), QStringLiteral("bad_alloc"));
  }
}

TEST_F(TDesktopTest, TheStandardKeysAreOnTheMenusAndNoKeyIsBoundTwice)
{
  StartForm();
  EXPECT_EQ(Action("NewDB1")->shortcut(), QKeySequence(QKeySequence::New));
  EXPECT_EQ(Action("OpenDB1")->shortcut(), QKeySequence(QKeySequence::Open));
  EXPECT_EQ(Action("Quit1")->shortcut(),
            QKeySequence::keyBindings(QKeySequence::Quit).value(0, QKeySequence("Ctrl+Q")));
  EXPECT_FALSE(Action("Quit1")->shortcut().isEmpty());
  for (const char *Name : {"NewDB1", "OpenDB1", "Quit1"}) {
    EXPECT_TRUE(Action(Name)->isShortcutVisibleInContextMenu() || !Action(Name)->shortcut().isEmpty())
        << Name;
    EXPECT_TRUE(Action(Name)->associatedObjects().size() > 0) << Name; // on a menu
  }

  QHash<QKeySequence, QString> Bound;
  QStringList Twice;
  const auto Bind = [&](const QKeySequence &Key, const QString &Owner) {
    if (Key.isEmpty()) return;
    if (Bound.contains(Key)) Twice << Key.toString() + ": " + Bound[Key] + ", " + Owner;
    Bound.insert(Key, Owner);
  };
  for (QAction *A : Form->findChildren<QAction *>())
    for (const QKeySequence &Key : A->shortcuts())
      Bind(Key, A->objectName());
  for (QShortcut *S : Form->findChildren<QShortcut *>())
    Bind(S->key(), "editor key");
  EXPECT_TRUE(Twice.isEmpty()) << Twice.join("\n").toStdString();
  for (const QKeySequence &Editor :
       {QKeySequence("Ctrl+F"), QKeySequence("Ctrl+H"), QKeySequence("F3"), QKeySequence("Ctrl+S"),
        QKeySequence("Ctrl+P"), QKeySequence("Ctrl+Shift+F")})
    EXPECT_TRUE(Bound.contains(Editor)) << Editor.toString().toStdString();

  // The key reaches its command while the editor has the focus.
  Form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  Form->CodeMemo->setFocus();
  TDialogSeam::QueueFile(std::nullopt);
  QTest::keySequence(Form->CodeMemo, QKeySequence(QKeySequence::Open));
  const auto Shown = TDialogSeam::TakeShown();
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Shown[0].Kind, TDialogKind::File);
  EXPECT_FALSE(Shown[0].Save);
}

// The language chosen in Options > Language is written to "Config.ini" at once, in a section of
// its own, and applies from the next start, which the user is told in both languages. Nothing is
// written before a choice.
TEST_F(TDesktopTest, TheLanguageChosenIsRecordedAtOnceAndAppliesAtTheNextStart)
{
  StartForm();
  EXPECT_TRUE(Action("LanguageChinese1")->isChecked());
  EXPECT_FALSE(Action("LanguageEnglish1")->isChecked());
  EXPECT_EQ(Action("LanguageEnglish1")->text(), "English");
  EXPECT_EQ(TLanguageChoice::RecordedInFile(DataFile("Config.ini")), QString());

  TDialogSeam::QueueButton("OK");
  Action("LanguageEnglish1")->trigger();
  auto Shown = TDialogSeam::TakeShown();
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Shown[0].Text.split(u'\n'), (QStringList{"Snippora will be in English from the next start.",
                                                     "下次启动时, Snippora 将使用英文."}));
  EXPECT_TRUE(Action("LanguageEnglish1")->isChecked());
  EXPECT_EQ(TLanguageChoice::RecordedInFile(DataFile("Config.ini")), "en");
  // The window stays in the language it started in.
  EXPECT_EQ(Action("OpenDB1")->text(), "打开数据库");

  // Back to the language in use: recorded, nothing to say.
  Action("LanguageChinese1")->trigger();
  EXPECT_TRUE(TDialogSeam::TakeShown().empty());
  EXPECT_EQ(TLanguageChoice::RecordedInFile(DataFile("Config.ini")), "zh");
  TDialogSeam::QueueButton("OK");
  Action("LanguageEnglish1")->trigger();
  TDialogSeam::TakeShown();
  CloseForm();
  // The settings written at shutdown keep the choice.
  EXPECT_EQ(TLanguageChoice::RecordedInFile(DataFile("Config.ini")), "en");
}

// Size, position, the splitter and the maximised state come back at the next start; they are kept
// in the user's configuration folder, never in "Config.ini".
TEST_F(TDesktopTest, TheWindowComesBackAsItWasLeft)
{
  StartForm();
  Form->setGeometry(60, 50, 700, 450);
  Form->Splitter->setSizes({300, 380});
  Process(50);
  const QRect Geometry = Form->geometry();
  const QList<int> Sizes = Form->Splitter->sizes();
  ASSERT_EQ(Sizes[0], 300);
  CloseForm();

  StartForm();
  EXPECT_EQ(Form->geometry(), Geometry);
  EXPECT_EQ(Form->Splitter->sizes(), Sizes);
  EXPECT_FALSE(Form->isMaximized());
  Form->showMaximized();
  Process(50);
  CloseForm();

  StartForm();
  EXPECT_TRUE(Form->isMaximized());
  EXPECT_EQ(Form->Splitter->sizes()[0], 300);
  Form->showNormal();
  Process(50);
  EXPECT_EQ(Form->geometry().size(), Geometry.size());
  CloseForm();
  EXPECT_FALSE(FileBytes(DataFile("Config.ini")).contains("Geometry"));
  EXPECT_TRUE(QFileInfo::exists(Dir.filePath("config/Snippora/Window.ini")));
}

// A store file named on the command line opens instead of the recorded one and is recorded as
// "Open Store" records it: the next start without a file opens it again.
TEST_F(TDesktopTest, AStoreNamedOnTheCommandLineOpensAndIsRecorded)
{
  MakeStore(StoreFile(), "Usual");
  const QString Other = DataFile("other.db3");
  MakeStore(Other, "FromOther");
  StartWithFile(Other);
  EXPECT_EQ(Texts(GroupNode("DefaultGroup")), QStringList{"FromOther"});
  EXPECT_TRUE(ReportedFailures.isEmpty()) << ReportedFailures.join("\n").toStdString();
  CloseForm();
  EXPECT_TRUE(FileBytes(DataFile("Config.ini")).contains("DB3File=" + Other.toUtf8()));
  StartForm();
  EXPECT_EQ(Texts(GroupNode("DefaultGroup")), QStringList{"FromOther"});
}

// A file that is no store, or none at all, gets the message "Open Store" gives, and the recorded
// store opens instead; nothing is made under the name given, and nothing of it is recorded.
TEST_F(TDesktopTest, AFileOnTheCommandLineThatCannotBeOpenedIsToldAndTheUsualStoreOpens)
{
  MakeStore(StoreFile(), "Usual");
  const QString Text = DataFile("notes.txt");
  {
    QFile F(Text);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(QByteArray(4096, 'n'));
  }
  struct Case {
    QString File;
    QString Reason;
  };
  const Case Cases[] = {{Text, "该文件不是数据库, 或者是用另一个密钥加密的."},
                        {DataFile("missing.db3"), "该文件不存在."}};
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.File.toStdString());
    StartWithFile(C.File);
    ASSERT_EQ(ReportedFailures.size(), 1);
    const QString Failure = ReportedFailures.takeFirst();
    EXPECT_TRUE(Failure.startsWith("无法打开数据库 " + QDir::toNativeSeparators(C.File) + ":\n"))
        << Failure.toStdString();
    EXPECT_TRUE(Failure.endsWith(C.Reason)) << Failure.toStdString();
    EXPECT_EQ(Texts(GroupNode("DefaultGroup")), QStringList{"Usual"});
    if (C.File == Text) {
      // The very message "Open Store" gives for that file.
      TDialogSeam::QueueFile(C.File);
      try {
        Form->OpenDB1Click();
        ADD_FAILURE() << "no failure";
      } catch (const std::exception &E) {
        EXPECT_EQ(QString::fromUtf8(E.what()), Failure);
      }
    }
    CloseForm();
    EXPECT_FALSE(FileBytes(DataFile("Config.ini")).contains(QFileInfo(C.File).fileName().toUtf8()));
  }
  EXPECT_FALSE(QFileInfo::exists(DataFile("missing.db3")));
  EXPECT_EQ(FileBytes(Text), QByteArray(4096, 'n'));
}

} // namespace
