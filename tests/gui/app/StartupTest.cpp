#include "AppTest.h"

#include "dialogs/TqvMessageBox.h"

#include <QFile>
#include <QFileInfo>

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
  // "DefaultGroup" once and first (the registry row the store reports, the last one), then by
  // table name: _100, _12, _9.
  EXPECT_EQ(Texts(), (QStringList{"DefaultGroup", "C", "B", "A"}));
  EXPECT_EQ(Data(Form->FNodes[0])->TabID, 7);
  EXPECT_EQ(Form->FNodes.size(), 4);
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
  EXPECT_TRUE(ReportedFailures[0].startsWith("SQLite3 Error 26")) << ReportedFailures[0].toStdString();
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
