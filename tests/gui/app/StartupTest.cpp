#include "AppTest.h"

#include "dialogs/TqvMessageBox.h"
#include "model/TSynPasSyn.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPalette>

namespace {

using TStartupTest = TAppTest;

TEST_F(TStartupTest, FirstStartMakesStoreWithDefaultGroupAndWritesConfigAtClose)
{
  StartForm();
  ASSERT_TRUE(QFileInfo::exists(StoreFile()));
  EXPECT_EQ(Texts(), QStringList{"DefaultGroup"});
  EXPECT_EQ(Form->FNodes.size(), 1);
  {
    TRawStore Raw(StoreFile());
    const QStringList Groups = Raw.Rows("SELECT ID, TABNAME FROM TABNames");
    ASSERT_EQ(Groups.size(), 1);
    EXPECT_TRUE(Groups[0].endsWith("|DefaultGroup"));
    EXPECT_EQ(Raw.Rows("select name from sqlite_master where type='table' order by name"),
              (QStringList{"TABNames", "_" + Groups[0].section('|', 0, 0)}));
  }
  EXPECT_FALSE(QFileInfo::exists(DataFile("Config.ini")));
  CloseForm();
  EXPECT_TRUE(QFileInfo::exists(DataFile("Config.ini")));
  EXPECT_TRUE(ReportedFailures.isEmpty()) << ReportedFailures.join("\n").toStdString();

  // The next start finds the same store and the same one group.
  StartForm();
  EXPECT_EQ(Texts(), QStringList{"DefaultGroup"});
}

TEST_F(TStartupTest, TheEditorLooksAsTheDefaultAttributesAssumeFromTheFirstStartOn)
{
  // The default attributes have a black background: the editor has it too, and the caret is light.
  for (int Start = 0; Start < 3; ++Start) {
    SCOPED_TRACE(Start);
    StartForm();
    EXPECT_EQ(Form->CodeMemo->Color(), clBlack);
    const QPalette P = Form->CodeMemo->palette();
    EXPECT_EQ(P.color(QPalette::Base), QColor(Qt::black));
    EXPECT_GT(P.color(QPalette::Text).lightness(), 200);
    if (Start == 1) {
      // A store recorded in the settings (a "Settings" section without "MemoBKColor") changes nothing.
      TDialogSeam::QueueFile(DataFile("other.db3"));
      Form->NewDB1Click();
    }
    CloseForm();
    // Nothing is written to the settings file for it.
    QFile Ini(DataFile("Config.ini"));
    ASSERT_TRUE(Ini.open(QIODevice::ReadOnly));
    const QByteArray Bytes = Ini.readAll();
    EXPECT_FALSE(Bytes.contains("MemoBKColor")) << Bytes.constData();
    if (Start == 0) {
      EXPECT_EQ(Bytes, "\r\n\r\n");
    }
  }
}

// The window as the README shows it, painted on the offscreen platform: the editor's whole page is
// dark behind the code. With SNIPPORA_SCREENSHOT=FILE the picture is also written to FILE
// (docs/screenshot.png is made this way).
TEST_F(TStartupTest, TheFirstStartPaintsTheCodeOnTheDarkBackgroundOfItsAttributes)
{
  StartForm();
  TDialogSeam::QueueInput(QString::fromUtf8("工具单元"));
  Form->Btn_NewTableClick();
  const QString Unit =
      "unit Total.Tools;\r\n\r\ninterface\r\n\r\ntype\r\n  TTotal = class\r\n  private\r\n"
      "    FTotal: Integer;\r\n  public\r\n    procedure Step;\r\n"
      "    property Total: Integer read FTotal;\r\n  end;\r\n\r\nimplementation\r\n\r\n"
      "procedure TTotal.Step;\r\nbegin\r\n  Inc(FTotal);\r\n  WriteLn('Total: ', FTotal);\r\n"
      "end;\r\n\r\nend.\r\n// Step counts one more.";
  const PVirtualNode Code =
      AddCode(QString::fromUtf8("工具单元"), QString::fromUtf8("计数器单元"), Unit, DelphiXE2);
  Tree()->SetExpanded(GroupNode(QString::fromUtf8("工具单元")), true);
  Select(Code);
  Process(100);
  const QImage Window = Form->grab().toImage();
  const QImage Page = Form->CodeMemo->viewport()->grab().toImage();
  // Right of the longest line, and below the last one: the editor's own background.
  for (const QPoint At : {QPoint(Page.width() - 5, 5), QPoint(Page.width() / 2, Page.height() - 5)}) {
    EXPECT_EQ(Page.pixelColor(At), QColor(Qt::black)) << At.x() << "," << At.y();
  }
  if (const QString File = qEnvironmentVariable("SNIPPORA_SCREENSHOT"); !File.isEmpty()) {
    EXPECT_TRUE(Window.save(File)) << File.toStdString();
  }
}

TEST_F(TStartupTest, GroupsFollowDefaultGroupInTableNameOrderAndOddTablesAreSkipped)
{
  {
    TRawStore Raw(StoreFile());
    Raw.Exec("CREATE TABLE TABNames (ID INTEGER, TABNAME STRING)");
    for (const auto &[Id, Name] : {std::pair{9, "A"}, {12, "B"}, {100, "C"}, {5, "DefaultGroup"}, {7, "DefaultGroup"}}) {
      Raw.Exec(QStringLiteral("CREATE TABLE _%1 (ID INTEGER, CodeName STRING, Code BLOB, DelphiVersion INTEGER)").arg(Id));
      Raw.Exec(QStringLiteral("INSERT INTO TABNames VALUES (%1, '%2')").arg(Id).arg(QString::fromLatin1(Name)));
    }
    Raw.Exec("CREATE TABLE _x1 (a)");
    Raw.Exec("CREATE TABLE Notes (a)");
  }
  StartForm();
  // The "DefaultGroup" the registry reports (the last one) first, then by table name: _100, _12,
  // _5, _9. The other group registered under that name is shown in its place: its codes stay
  // within reach.
  EXPECT_EQ(Texts(), (QStringList{"DefaultGroup", "C", "B", "DefaultGroup", "A"}));
  EXPECT_EQ(Data(Form->FNodes[0])->TabID, 7);
  EXPECT_EQ(Data(Form->FNodes[3])->TabID, 5);
  EXPECT_EQ(Form->FNodes.size(), 5);
}

// A group the user names "DefaultGroup" is a group like any other: it and its codes are still
// there at the next start, beside the one the store reports as its default.
TEST_F(TStartupTest, AGroupTheUserNamedDefaultGroupIsShownAtTheNextStart)
{
  StartForm();
  TDialogSeam::QueueInput(QStringLiteral("DefaultGroup"));
  Form->Btn_NewTableClick();
  ASSERT_EQ(Texts(), (QStringList{"DefaultGroup", "DefaultGroup"}));
  const int Made = Data(Form->FNodes[1])->TabID;
  const QSet<int> Both{Data(Form->FNodes[0])->TabID, Made};
  CloseForm();
  {
    TRawStore Raw(StoreFile());
    Raw.Exec(QStringLiteral("INSERT INTO _%1 VALUES (1, 'Kept', 'unit Kept;', 1)").arg(Made));
  }
  StartForm();
  ASSERT_EQ(Texts(), (QStringList{"DefaultGroup", "DefaultGroup"}));
  EXPECT_EQ((QSet<int>{Data(Form->FNodes[0])->TabID, Data(Form->FNodes[1])->TabID}), Both);
  const PVirtualNode Kept = Data(Form->FNodes[0])->TabID == Made ? Form->FNodes[0] : Form->FNodes[1];
  EXPECT_EQ(Texts(Kept), QStringList{"Kept"});
}

// A store may come from anyone. Views, virtual tables and tables not laid out as groups are not
// groups, even when registered: reading any of these fails, so a read of one would be reported.
TEST_F(TStartupTest, StoresFromElsewhereShowOnlyOrdinaryGroupTables)
{
  const QByteArray Made = ShellStore(
      StoreFile(),
      "CREATE TABLE TABNames (ID INTEGER, TABNAME STRING);"
      "CREATE TABLE _1 (ID INTEGER, CodeName STRING, Code BLOB, DelphiVersion INTEGER);"
      "INSERT INTO _1 VALUES (1, 'Unit1', 'unit Unit1;', 1);"
      "CREATE VIEW _2 AS SELECT abs(-9223372036854775807-1) AS ID, 'n' AS CodeName, NULL AS Code,"
      "  1 AS DelphiVersion;"
      "CREATE VIRTUAL TABLE _3 USING fts3(ID, CodeName, Code, DelphiVersion);"
      "INSERT INTO _3 VALUES (1, 'a', 'b', 1); DROP TABLE _3_content;"
      "CREATE VIRTUAL TABLE _4 USING rtree(ID, CodeName, Code, DelphiVersion, X);"
      "INSERT INTO _4 VALUES (1, 1, 2, 3, 4); DELETE FROM _4_node;"
      "CREATE TABLE _5 (ID INTEGER, CodeName STRING);"
      "INSERT INTO TABNames VALUES (1, 'Plain'), (2, 'View'), (3, 'Fts'), (4, 'Rtree'), (5, 'Narrow'),"
      "  (4, 'DefaultGroup');");
  ASSERT_TRUE(Made.isEmpty()) << Made.constData();
  StartForm();
  EXPECT_TRUE(ReportedFailures.isEmpty()) << ReportedFailures.join("\n").toStdString();
  // The registered "DefaultGroup" has no group table: a new one is made.
  EXPECT_EQ(Texts(), (QStringList{"DefaultGroup", "Plain"}));
  EXPECT_NE(Data(Form->FNodes[0])->TabID, 4);
  EXPECT_EQ(Texts(GroupNode("Plain")), QStringList{"Unit1"});
  CloseForm();

  // A registry that is a view is refused at start-up, and the window stays usable.
  QFile::remove(StoreFile());
  ASSERT_TRUE(ShellStore(StoreFile(), "CREATE VIEW TABNames AS SELECT 1 AS ID, 'A' AS TABNAME;").isEmpty());
  StartForm();
  ASSERT_EQ(ReportedFailures.size(), 1);
  EXPECT_TRUE(ReportedFailures[0].contains("TABNames")) << ReportedFailures[0].toStdString();
  EXPECT_EQ(Tree()->TotalCount(), 0);
  TDialogSeam::QueueFile(DataFile("fresh.db3"));
  Form->NewDB1Click();
  EXPECT_EQ(Texts(), QStringList{"DefaultGroup"});
}

TEST_F(TStartupTest, RecordedStoreFileIsOpenedWhenItExists)
{
  const QString Other = DataFile("other.db3");
  {
    TRawStore Raw(Other);
    Raw.Exec("CREATE TABLE TABNames (ID INTEGER, TABNAME STRING)");
    Raw.Exec("CREATE TABLE _3 (ID INTEGER, CodeName STRING, Code BLOB, DelphiVersion INTEGER)");
    Raw.Exec("INSERT INTO TABNames VALUES (3, 'Elsewhere')");
  }
  struct Case {
    QString Recorded;
    QStringList Groups;
    bool DefaultStoreMade;
  };
  const Case Cases[] = {
      {Other, {"DefaultGroup", "Elsewhere"}, false},
      {DataFile("missing.db3"), {"DefaultGroup"}, true},
  };
  for (const Case &C : Cases) {
    QFile::remove(StoreFile());
    QFile Ini(DataFile("Config.ini"));
    ASSERT_TRUE(Ini.open(QIODevice::WriteOnly));
    Ini.write(("[Settings]\r\nDB3File=" + C.Recorded + "\r\n").toUtf8());
    Ini.close();
    StartForm();
    EXPECT_EQ(Texts(), C.Groups) << C.Recorded.toStdString();
    EXPECT_EQ(QFileInfo::exists(StoreFile()), C.DefaultStoreMade) << C.Recorded.toStdString();
    CloseForm();
  }
  EXPECT_FALSE(QFileInfo::exists(DataFile("missing.db3")));
}

TEST_F(TStartupTest, StoreUnderAnotherKeyShowsItsMessageAndLeavesTheWindowUsable)
{
  {
    TRawStore Raw(StoreFile(), "another key");
    Raw.Exec("CREATE TABLE TABNames (ID INTEGER, TABNAME STRING)");
  }
  const QByteArray Before = [&] {
    QFile F(StoreFile());
    F.open(QIODevice::ReadOnly);
    return F.readAll();
  }();
  StartForm();
  ASSERT_EQ(ReportedFailures.size(), 1);
  EXPECT_TRUE(ReportedFailures[0].contains("SQLite3 Error 26")) << ReportedFailures[0].toStdString();
  EXPECT_EQ(Tree()->TotalCount(), 0);
  EXPECT_FALSE(Form->Reloading());

  // The window still works: a new store can be made.
  TDialogSeam::QueueFile(DataFile("fresh.db3"));
  Form->NewDB1Click();
  EXPECT_EQ(Texts(), QStringList{"DefaultGroup"});
  CloseForm();
  QFile F(StoreFile());
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  EXPECT_EQ(F.readAll(), Before) << "the store under another key was changed";
}

TEST_F(TStartupTest, BadSettingsAreReportedInOneBoxAndTheStoreStillOpens)
{
  {
    TRawStore Raw(StoreFile());
    Raw.Exec("CREATE TABLE TABNames (ID INTEGER, TABNAME STRING)");
    Raw.Exec("CREATE TABLE _4 (ID INTEGER, CodeName STRING, Code BLOB, DelphiVersion INTEGER)");
    Raw.Exec("INSERT INTO TABNames VALUES (4, 'DefaultGroup')");
    Raw.Exec("INSERT INTO _4 VALUES (1, 'Kept', NULL, 1)");
  }
  const QByteArray Huge(2 * 1024 * 1024, 'x');
  QFile Ini(DataFile("Config.ini"));
  ASSERT_TRUE(Ini.open(QIODevice::WriteOnly));
  Ini.write("[Settings]\r\nMemoBKColor=abc\r\n[Key]\r\nFontStyle=Maybe|\r\nTextColor=255\r\n"
            "[String]\r\nTextColor=1.5e300\r\n[Comment]\r\nBkColor=" +
            Huge + "\r\n");
  Ini.close();
  TDialogSeam::QueueButton("OK");
  StartForm();
  const auto Shown = TDialogSeam::TakeShown();
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Shown[0].Text.split(u'\n'),
            (QStringList{"设置文件 " + QDir::toNativeSeparators(DataFile("Config.ini")) +
                             " 中的以下设置无效, 已使用默认值:",
                         "[Settings] MemoBKColor=abc", "[Comment] BkColor=" + QString(80, u'x') + "...",
                         "[Key] FontStyle=Maybe|", "[String] TextColor=1.5e300"}));
  // The start-up went on: the store is open and its codes are in the tree; good entries apply.
  EXPECT_EQ(Texts(GroupNode("DefaultGroup")), QStringList{"Kept"});
  EXPECT_EQ(Form->PasSyn->KeyAttri().Foreground(), 255);
  EXPECT_TRUE(Form->PasSyn->KeyAttri().Style() & fsBold);
  EXPECT_TRUE(ReportedFailures.isEmpty()) << ReportedFailures.join("\n").toStdString();
}

TEST_F(TStartupTest, LongGroupNamesShowCutAfter64BytesAndEmptyNamesShowNode)
{
  StartForm();
  const QString Long = QString::fromUtf8("\xE7\xBB\x84").repeated(30); // 90 bytes in UTF-8
  TDialogSeam::QueueInput(Long);
  Form->Btn_NewTableClick();
  TDialogSeam::QueueInput(QString());
  Form->Btn_NewTableClick(); // an empty name makes nothing
  EXPECT_EQ(Texts(), (QStringList{"DefaultGroup", QString::fromUtf8("\xE7\xBB\x84").repeated(21)}));
  {
    TRawStore Raw(StoreFile());
    EXPECT_EQ(Raw.Value(QStringLiteral("SELECT TABNAME FROM TABNames WHERE ID=%1").arg(Data(Form->FNodes[1])->TabID)),
              Long);
  }
  const PVirtualNode Unnamed = Tree()->AddChild(nullptr);
  EXPECT_EQ(Tree()->Text(Unnamed), "Node");
}

TEST_F(TStartupTest, ClosingDuringAReloadCancelsIt)
{
  {
    TRawStore Raw(StoreFile());
    Raw.Exec("CREATE TABLE TABNames (ID INTEGER, TABNAME STRING)");
    for (int Id = 1; Id <= 40; ++Id) {
      Raw.Exec(QStringLiteral("CREATE TABLE _%1 (ID INTEGER, CodeName STRING, Code BLOB, DelphiVersion INTEGER)").arg(Id));
      Raw.Exec(QStringLiteral("INSERT INTO TABNames VALUES (%1, 'G%1')").arg(Id));
      Raw.Exec(QStringLiteral("INSERT INTO _%1 VALUES (1, 'C', NULL, 1)").arg(Id));
    }
  }
  Form = std::make_unique<TMainForm>();
  Form->show();
  ASSERT_TRUE(Form->Reloading());
  Process(150); // a few groups are read, at 100 ms a group
  Form->close();
  WaitReload();
  int Filled = 0;
  for (const PVirtualNode Group : Form->FNodes) Filled += Tree()->ChildCount(Group) > 0 ? 1 : 0;
  EXPECT_LT(Filled, 20) << "the reload went on after the window closed";
  EXPECT_TRUE(ReportedFailures.isEmpty()) << ReportedFailures.join("\n").toStdString();
}

} // namespace
