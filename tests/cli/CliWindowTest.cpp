// The window and snippora-cli over the same store: the window shows what the tool wrote, the
// tool lists the groups the window shows, and the tool may write while the window is open.
#include "AppTest.h"
#include "CliTest.h"

#include "store/TCodeCatalog.h"
#include "store/TStoreKey.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The test folder comes from TAppTest, and its window helpers (StartForm, Texts, GroupNode,
// CodeNode) are used here. Cli passes that folder's path to the tool with --data-dir, so the tool
// and the window use the same data folder.
class TCliWindowTest : public TAppTest {
protected:
  // Must run before StartForm, so the window opens the fixture rather than what the folder held
  // before.
  void UseFixture()
  {
    QFile File(StoreFile());
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(TFixtureStore::Get().Bytes);
  }
  TCliResult Cli(const QStringList &Arguments)
  {
    return RunCli(QStringList{"--data-dir", Dir.path()} + Arguments);
  }
};

TEST_F(TCliWindowTest, WindowShowsWhatTheToolWrote)
{
  UseFixture();
  const TFixtureStore &F = TFixtureStore::Get();
  // The name holds quotes and "%1", so it must reach the store unchanged through the tool's
  // command line and then show up as is in the window.
  ASSERT_EQ(Cli({"mkgroup", QStringLiteral("新组 \"%1\"")}).Status, 0);
  ASSERT_EQ(Cli({"rename", "DefaultGroup", "Unit1", QStringLiteral("单元 'x' 100%")}).Status, 0);
  ASSERT_EQ(Cli({"retag", "DefaultGroup", QStringLiteral("单元 'x' 100%"), "Delphi 2005"}).Status, 0);
  // "#<id>" picks a code by its ID. That is needed here because DefaultGroup holds two codes named
  // "Twin"; this removes the first twin.
  ASSERT_EQ(Cli({"rm", "DefaultGroup", QStringLiteral("#%1").arg(F.TwinIds[0])}).Status, 0);
  // Removes the second "Same" group by its ID, since both groups share the name.
  ASSERT_EQ(Cli({"rmgroup", QStringLiteral("#%1").arg(F.SameIds[1])}).Status, 0);
  // Files added and a folder imported: codes with their text, a group per folder.
  const QString Src = Dir.filePath(QStringLiteral("源"));
  ASSERT_TRUE(QDir().mkpath(Src + "/sub"));
  const auto Write = [](const QString &Path, const QByteArray &Bytes) {
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Bytes);
  };
  Write(Src + QStringLiteral("/添加.pas"), QStringLiteral("unit 添加;\nend.\n").toUtf8());
  Write(Src + "/sub/Deep.pas", "unit Deep;\r\nend.\r\n");
  const TCliResult Added = Cli({"add", Src + QStringLiteral("/添加.pas"), "--group", "DefaultGroup"});
  ASSERT_EQ(Added.Status, 0) << Added;
  const TCliResult Imported = Cli({"import", Src, "--group-per-folder", "--version", "XE"});
  ASSERT_EQ(Imported.Status, 0) << Imported;

  StartForm();
  QStringList Expected = F.GroupOrder;
  // One "Same" leaves the expected list. Which one does not matter, because both lists are sorted
  // before they are compared.
  Expected.removeAt(Expected.lastIndexOf("Same"));
  // Three new groups: the one made by mkgroup, plus "源" and "sub" from import --group-per-folder.
  EXPECT_EQ(Texts().size(), Expected.size() + 3);
  EXPECT_TRUE(Texts().contains(QStringLiteral("新组 \"%1\"")));
  Expected.append(QStringLiteral("新组 \"%1\""));
  Expected.append(QStringLiteral("源"));
  Expected.append(QStringLiteral("sub"));
  QStringList Shown = Texts();
  Shown.sort();
  Expected.sort();
  EXPECT_EQ(Shown, Expected);
  // The renamed code keeps its place; the twin and 常用代码 remain, and the code added from a file
  // comes last.
  EXPECT_EQ(Texts(GroupNode("DefaultGroup")),
            (QStringList{QStringLiteral("单元 'x' 100%"), "O'Brien \"q\" 100%", QStringLiteral("常用代码"),
                         "Twin", QStringLiteral("添加")}));
  EXPECT_EQ(Texts(GroupNode("sub")), QStringList{"Deep"});
  // import's "--version XE" is stored with each imported code and read back by the window.
  EXPECT_EQ(Data(CodeNode("sub", "Deep"))->DelphiVersion, DelphiXE);
  // 添加.pas lies in Src, so the folder import also placed it in the group named after that folder,
  // beside the copy added to DefaultGroup.
  Select(CodeNode("源", QStringLiteral("添加")));
  Process();
  EXPECT_TRUE(EditorText().startsWith(QStringLiteral("unit 添加;"))) << EditorText().toStdString();
  EXPECT_EQ(Data(CodeNode("DefaultGroup", QStringLiteral("单元 'x' 100%")))->DelphiVersion, Delphi2005);
  // The Twin left is the second one, which shows that rm removed the code by ID and not by name.
  EXPECT_EQ(Data(CodeNode("DefaultGroup", "Twin"))->ID, F.TwinIds[1]);
  // The code opens with its text.
  Select(CodeNode("DefaultGroup", QStringLiteral("单元 'x' 100%")));
  Process();
  EXPECT_TRUE(EditorText().startsWith("unit Unit1;"));
  EXPECT_TRUE(ReportedFailures.isEmpty()) << ReportedFailures.join("\n").toStdString();
}

TEST_F(TCliWindowTest, ToolWritesWhileTheWindowHasTheStoreOpen)
{
  UseFixture();
  StartForm();
  // The window holds the store open, yet each write of the tool must still end with status 0.
  const TCliResult Renamed = Cli({"rename", "DefaultGroup", "Unit1", "Renamed"});
  ASSERT_EQ(Renamed.Status, 0) << Renamed;
  ASSERT_EQ(Cli({"retag", "DefaultGroup", "Renamed", "XE3"}).Status, 0);
  ASSERT_EQ(Cli({"rm", "DefaultGroup", QStringLiteral("常用代码")}).Status, 0);
  // Files added to a group and a folder imported as a new group while the window is open.
  const QString Src = Dir.filePath(QStringLiteral("导入 src"));
  ASSERT_TRUE(QDir().mkpath(Src));
  for (const char *Name : {"Added.pas", "Imported.pas"}) {
    QFile File(Src + u'/' + QLatin1String(Name));
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("unit X;\r\nend.\r\n");
  }
  const TCliResult Added = Cli({"add", Src + "/Added.pas", "--group", "DefaultGroup"});
  ASSERT_EQ(Added.Status, 0) << Added;
  const TCliResult Imported = Cli({"import", Src, "--group", QStringLiteral("新的组"), "--ext", ".pas"});
  ASSERT_EQ(Imported.Status, 0) << Imported;
  // The window shows the change at its next reload, and goes on writing.
  Form->Btn_RefreshDataClick(nullptr);
  WaitReload();
  EXPECT_EQ(Texts(GroupNode("DefaultGroup")),
            (QStringList{"Renamed", "O'Brien \"q\" 100%", "Twin", "Twin", "Added"}));
  EXPECT_EQ(Texts(GroupNode(QStringLiteral("新的组"))), (QStringList{"Added", "Imported"}));
  EXPECT_EQ(Data(CodeNode("DefaultGroup", "Renamed"))->DelphiVersion, DelphiXE3);
  // The window writes after the tool has, and the tool then lists that code, so changes are seen
  // in both directions.
  AddCode(QStringLiteral("工具 %1"), "From the window", "unit W;");
  const TCliResult Listed = Cli({"--json", "list", QStringLiteral("工具 %1")});
  ASSERT_EQ(Listed.Status, 0) << Listed;
  EXPECT_TRUE(Listed.Text().contains("From the window")) << Listed;
  EXPECT_TRUE(ReportedFailures.isEmpty()) << ReportedFailures.join("\n").toStdString();
}

TEST_F(TCliWindowTest, ToolListsTheGroupsTheWindowShowsInItsOrder)
{
  {
    // TRawStore writes straight to the store file, so the groups can have layouts the application
    // would not make.
    TRawStore Raw(StoreFile());
    Raw.Exec("CREATE TABLE TABNames (ID INTEGER, TABNAME STRING)");
    // The IDs are out of order, one is negative and "DefaultGroup" is used twice, so the listing
    // order cannot follow IDs or names alone.
    for (const auto &[Id, Name] : {std::pair{9, "A"},
                                   {12, "B"},
                                   {100, "C"},
                                   {5, "DefaultGroup"},
                                   {7, "DefaultGroup"},
                                   {-4, "Minus"}}) {
      Raw.Exec(QStringLiteral(
                   "CREATE TABLE \"_%1\" (ID INTEGER, CodeName STRING, Code BLOB, DelphiVersion INTEGER)")
                   .arg(Id));
      Raw.Exec(
          QStringLiteral("INSERT INTO TABNames VALUES (%1, '%2')").arg(Id).arg(QString::fromLatin1(Name)));
    }
    // _33 is a code table with no TABNames row. It still appears as a group, with the empty name
    // expected below.
    Raw.Exec("CREATE TABLE _33 (ID INTEGER, CodeName STRING, Code BLOB, DelphiVersion INTEGER)");
    // _x1, Notes and the view _44 are not among the seven expected groups, although _44 has a
    // TABNames row.
    Raw.Exec("CREATE TABLE _x1 (a)");
    Raw.Exec("CREATE TABLE Notes (a)");
    Raw.Exec("CREATE VIEW _44 AS SELECT * FROM _9");
    Raw.Exec("INSERT INTO TABNames VALUES (44, 'A view')");
  }
  const TCliResult Listed = Cli({"groups", "--names"});
  ASSERT_EQ(Listed.Status, 0) << Listed;
  StartForm();
  QStringList Shown = Texts();
  Shown.replaceInStrings(QRegularExpression("^Node$"), QString()); // an unregistered group shows as "Node"
  // After the replacement, the tool's output must equal the window's texts line for line, the
  // empty name included, each line ending in "\n".
  EXPECT_EQ(Listed.Text(), Shown.join(u'\n') + u'\n');
  EXPECT_EQ(Shown, (QStringList{"DefaultGroup", "Minus", "C", "B", "", "DefaultGroup", "A"}));
}

} // namespace
