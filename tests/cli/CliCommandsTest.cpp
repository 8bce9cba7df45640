// Every command of snippora-cli over a store the window made: output, exit status, and the store
// left as it was whenever a command fails.
#include "CliTest.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

namespace {

QJsonValue Json(const TCliResult &R)
{
  QJsonParseError Error;
  const QJsonDocument Document = QJsonDocument::fromJson(R.Out, &Error);
  EXPECT_EQ(Error.error, QJsonParseError::NoError) << R;
  return Document.isArray() ? QJsonValue(Document.array()) : QJsonValue(Document.object());
}

// The cells of people's table lines (columns are two or more spaces apart).
QList<QStringList> Cells(const TCliResult &R)
{
  QList<QStringList> Rows;
  for (const QString &Line : R.Text().split(u'\n', Qt::SkipEmptyParts))
    Rows.append(Line.trimmed().split(QRegularExpression(QStringLiteral(" {2,}"))));
  return Rows;
}

// Terminal cells of a text of the fixture (its wide characters are all CJK ideographs).
int Cells(const QString &Text)
{
  int Width = 0;
  for (const QChar C : Text)
    Width += C.unicode() >= 0x1100 ? 2 : 1;
  return Width;
}

QString Id(int Value)
{
  return u'#' + QString::number(Value);
}

using TCliCommandsTest = TCliTest;

TEST_F(TCliCommandsTest, GroupsListsTheWindowsGroupsInItsOrderWithIdsAndCounts)
{
  const TCliResult People = Run({"groups"});
  ASSERT_EQ(People.Status, 0) << People;
  EXPECT_TRUE(People.Err.isEmpty()) << People;
  const QList<QStringList> Rows = Cells(People);
  ASSERT_EQ(Rows.size(), Fixture().GroupOrder.size()) << People;
  const QHash<QString, int> Counts{{"DefaultGroup", 5}, {"工具 %1", 2}, {"Line\nBreak", 1}};
  int Same = 0;
  for (qsizetype I = 0; I < Rows.size(); ++I) {
    const QString Name = Fixture().GroupOrder[I];
    const int GroupId = Name == "Same" ? Fixture().SameIds[Same++] : Fixture().GroupIds[Name];
    const QString Shown = QString(Name).replace(u'\n', QStringLiteral("\\n"));
    EXPECT_EQ(Rows[I],
              (QStringList{Id(GroupId), Shown,
                           QString::number(Name == "Same" ? (GroupId == Fixture().SameWithCode ? 1 : 0)
                                                          : Counts[Name])}))
        << People;
  }
  // Aligned: the counts end in the same terminal column, Chinese text counting two cells a letter.
  const QStringList Lines = People.Text().split(u'\n', Qt::SkipEmptyParts);
  for (const QString &Line : Lines)
    EXPECT_EQ(Cells(Line), Cells(Lines.first())) << People;

  const TCliResult Machine = Run({"--json", "groups"});
  ASSERT_EQ(Machine.Status, 0) << Machine;
  const QJsonArray Array = Json(Machine).toArray();
  ASSERT_EQ(Array.size(), Fixture().GroupOrder.size());
  EXPECT_EQ(
      Array[0].toObject(),
      (QJsonObject{{"id", Fixture().GroupIds["DefaultGroup"]}, {"name", "DefaultGroup"}, {"codes", 5}}));
  for (qsizetype I = 0; I < Array.size(); ++I)
    EXPECT_EQ(Array[I]["name"].toString(), Fixture().GroupOrder[I]);

  // The completion's list: names only.
  const TCliResult Names = Run({"groups", "--names"});
  EXPECT_EQ(Names.Text().split(u'\n', Qt::SkipEmptyParts).size(), Fixture().GroupOrder.size()) << Names;
  EXPECT_TRUE(Names.Text().startsWith("DefaultGroup\n")) << Names;
}

TEST_F(TCliCommandsTest, ListGivesGroupIdNameVersionAndSizeOfEveryCodeOrOfOneGroup)
{
  const TCliResult One = Run({"list", "DefaultGroup"});
  ASSERT_EQ(One.Status, 0) << One;
  const QList<QStringList> Rows = Cells(One);
  ASSERT_EQ(Rows.size(), 5) << One;
  EXPECT_EQ(Rows[0], (QStringList{"DefaultGroup", Id(Fixture().CodeIds["DefaultGroup/Unit1"]), "Unit1",
                                  "Delphi7", "52"}));
  EXPECT_EQ(Rows[1], (QStringList{"DefaultGroup", Id(Fixture().CodeIds["DefaultGroup/O'Brien \"q\" 100%"]),
                                  "O'Brien \"q\" 100%", "DelphiXE2", "25"}));
  EXPECT_EQ(Rows[2], (QStringList{"DefaultGroup", Id(Fixture().CodeIds["DefaultGroup/常用代码"]), "常用代码",
                                  "Delphi2010", "31"}));
  EXPECT_EQ(Rows[3][2], "Twin");
  EXPECT_EQ(Rows[4][1], Id(Fixture().TwinIds[1]));

  const TCliResult All = Run({"list"});
  ASSERT_EQ(All.Status, 0) << All;
  EXPECT_EQ(Cells(All).size(), 5 + 2 + 1 + 1) << All;
  EXPECT_TRUE(All.Text().contains(QStringLiteral("Line\\nBreak  "))) << All;

  const TCliResult ById = Run({"--json", "list", Id(Fixture().GroupIds["工具 %1"])});
  ASSERT_EQ(ById.Status, 0) << ById;
  const QJsonArray Codes = Json(ById).toArray();
  ASSERT_EQ(Codes.size(), 2);
  EXPECT_EQ(Codes[0].toObject(), (QJsonObject{{"group", "工具 %1"},
                                              {"groupId", Fixture().GroupIds["工具 %1"]},
                                              {"id", Fixture().CodeIds["工具 %1/Big"]},
                                              {"name", "Big"},
                                              {"version", "Unknown"},
                                              {"versionOrdinal", 0},
                                              {"size", Codes[0]["size"]}}));
  EXPECT_GT(Codes[0]["size"].toInteger(), 2 * 1024 * 1024);
  EXPECT_EQ(Codes[1]["size"].toInteger(), 0);
  // An empty group lists nothing and succeeds.
  const int EmptySame =
      Fixture().SameIds[0] == Fixture().SameWithCode ? Fixture().SameIds[1] : Fixture().SameIds[0];
  const TCliResult Empty = Run({"--json", "list", Id(EmptySame)});
  EXPECT_EQ(Empty.Status, 0) << Empty;
  EXPECT_EQ(Json(Empty).toArray().size(), 0);
}

TEST_F(TCliCommandsTest, ShowPrintsTheStoredTextByNameOrId)
{
  struct Case {
    QStringList Arguments;
    QByteArray Text;
  };
  const Case Cases[] = {
      {{"show", "DefaultGroup", "Unit1"},
       "unit Unit1;\r\n\r\ninterface\r\n\r\nimplementation\r\n\r\nend.\r\n"},
      {{"show", "DefaultGroup", "O'Brien \"q\" 100%"}, "// 100% 'quoted' \"text\"\r\n"},
      {{"show", Id(Fixture().GroupIds["DefaultGroup"]), QStringLiteral("常用代码")},
       QStringLiteral("// 中文注释\r\nunit 常用;\r\n").toUtf8()},
      {{"show", "DefaultGroup", Id(Fixture().TwinIds[1])}, "b"},
      {{"show", QStringLiteral("工具 %1"), "Empty"}, ""},
      {{"show", "Line\nBreak", "x"}, "y"},
  };
  for (const Case &C : Cases) {
    const TCliResult R = Run(C.Arguments);
    EXPECT_EQ(R.Status, 0) << R;
    EXPECT_EQ(R.Out, C.Text) << R;
    EXPECT_TRUE(R.Err.isEmpty()) << R;
  }
  const TCliResult Big = Run({"show", QStringLiteral("工具 %1"), "Big"});
  EXPECT_GT(Big.Out.size(), 2 * 1024 * 1024);
  EXPECT_TRUE(Big.Out.endsWith("of a big unit\r\n"));

  const TCliResult Machine = Run({"show", "DefaultGroup", QStringLiteral("常用代码"), "--json"});
  ASSERT_EQ(Machine.Status, 0) << Machine;
  EXPECT_EQ(Json(Machine)["text"].toString(), QStringLiteral("// 中文注释\r\nunit 常用;\r\n"));
  EXPECT_EQ(Json(Machine)["version"].toString(), "Delphi2010");
}

// Exit statuses and messages; a failed command leaves the file byte for byte as it was and
// prints nothing on standard output.
TEST_F(TCliCommandsTest, EveryCommandGivesTheRightStatusAndLeavesTheStoreAloneOnFailure)
{
  enum { Ok = 0, NotFound = 1, Usage = 2, Failure = 3 };
  struct Case {
    const char *What;
    QStringList Arguments;
    int Status;
    QString Err; // part of standard error ("" for none at all)
    bool Writes = false;
  };
  const QString Same1 = Id(Fixture().SameIds[0]);
  const Case Cases[] = {
      {"groups", {"groups"}, Ok, ""},
      {"list all", {"list"}, Ok, ""},
      {"list unknown group", {"list", "Nope"}, NotFound, "没有组 \"Nope\""},
      {"list unknown id", {"list", "#1"}, NotFound, "没有组 \"#1\""},
      {"list ambiguous group", {"list", "Same"}, Usage, Same1},
      {"show unknown code", {"show", "DefaultGroup", "Nope"}, NotFound, "没有代码 \"Nope\""},
      {"show unknown code id", {"show", "DefaultGroup", "#1000000"}, NotFound, "#1000000"},
      {"show ambiguous code", {"show", "DefaultGroup", "Twin"}, Usage, Id(Fixture().TwinIds[0])},
      {"show code of unknown group", {"show", "Nope", "Unit1"}, NotFound, "没有组"},
      {"show code name with a line break", {"show", "DefaultGroup", "Unit\n1"}, NotFound, "\"Unit\\n1\""},
      {"mkgroup", {"mkgroup", "New"}, Ok, "", true},
      {"mkgroup quotes, %, Chinese", {"mkgroup", QStringLiteral("它's \"%1\" 100%")}, Ok, "", true},
      {"mkgroup existing name", {"mkgroup", "DefaultGroup"}, Usage, "DefaultGroup"},
      {"mkgroup empty name", {"mkgroup", ""}, Usage, "空"},
      {"mkgroup name with a line break", {"mkgroup", "a\nb"}, Usage, "\"a\\nb\""},
      {"rmgroup", {"rmgroup", Same1}, Ok, "", true},
      {"rmgroup unknown", {"rmgroup", "Nope"}, NotFound, "Nope"},
      {"rmgroup ambiguous", {"rmgroup", "Same"}, Usage, Same1},
      {"rename", {"rename", "DefaultGroup", "Unit1", QStringLiteral("单元 \"%1\"")}, Ok, "", true},
      {"rename unknown code", {"rename", "DefaultGroup", "Nope", "X"}, NotFound, "Nope"},
      {"rename to a name with a line break", {"rename", "DefaultGroup", "Unit1", "a\nb"}, Usage, "\"a\\nb\""},
      {"rename to nothing", {"rename", "DefaultGroup", "Unit1", ""}, Usage, "空"},
      {"retag", {"retag", "DefaultGroup", "Unit1", "xe7"}, Ok, "", true},
      {"retag unknown version", {"retag", "DefaultGroup", "Unit1", "Delphi 8"}, Usage, "\"Delphi 8\""},
      {"retag unknown code", {"retag", "DefaultGroup", "Nope", "XE7"}, NotFound, "Nope"},
      {"rm", {"rm", "DefaultGroup", "O'Brien \"q\" 100%"}, Ok, "", true},
      {"rm unknown code", {"rm", "DefaultGroup", "Nope"}, NotFound, "Nope"},
      {"rm ambiguous code", {"rm", "DefaultGroup", "Twin"}, Usage, Id(Fixture().TwinIds[1])},
      {"check", {"check"}, Ok, ""},
      {"compact", {"compact"}, Ok, "", true},
      {"no command", {}, Usage, "用法: snippora-cli"},
      {"unknown command", {"frobnicate"}, Usage, "未知命令 \"frobnicate\""},
      {"unknown option", {"groups", "--frob"}, Usage, "--frob"},
      {"unknown global option", {"--frob", "groups"}, Usage, "--frob"},
      {"option of another command", {"list", "--names"}, Usage, "--names"},
      {"missing argument", {"show", "DefaultGroup"}, Usage, "用法: snippora-cli [全局选项] show"},
      {"extra argument", {"groups", "x"}, Usage, "\"x\""},
      {"store and data folder", {"--data-dir", "/tmp", "groups"}, Usage, "--data-dir"},
      {"empty store value", {"groups", "--store", ""}, Usage, "--store"},
  };
  const QByteArray Original = StoreBytes();
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.What);
    QFile File(StoreFile());
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Original);
    File.close();
    const TCliResult R = Run(C.Arguments);
    EXPECT_EQ(R.Status, C.Status) << R;
    if (C.Err.isEmpty())
      EXPECT_TRUE(R.Err.isEmpty()) << R;
    else
      EXPECT_TRUE(R.Error().contains(C.Err)) << R;
    if (C.Status != Ok) {
      EXPECT_TRUE(R.Out.isEmpty()) << R;
      EXPECT_TRUE(R.Error().startsWith("snippora-cli: ")) << R;
    }
    if (C.Status != Ok && C.Status != Usage) {
      EXPECT_EQ(R.Error().count(u'\n'), 1) << "one line: " << R;
    }
    if (!C.Writes) {
      EXPECT_TRUE(StoreBytes() == Original) << "the store changed";
    }
  }
}

TEST_F(TCliCommandsTest, WritesChangeExactlyWhatTheySay)
{
  const QString Unit1 = Id(Fixture().CodeIds["DefaultGroup/Unit1"]);
  TCliResult R = Run({"--json", "mkgroup", QStringLiteral("它's \"%1\" 100%")});
  ASSERT_EQ(R.Status, 0) << R;
  const int NewId = Json(R)["id"].toInt();
  EXPECT_EQ(Json(R).toObject(),
            (QJsonObject{{"id", NewId}, {"name", QStringLiteral("它's \"%1\" 100%")}, {"codes", 0}}));
  R = Run({"groups", "--json"});
  EXPECT_TRUE(Json(R).toArray().contains(
      QJsonObject{{"id", NewId}, {"name", QStringLiteral("它's \"%1\" 100%")}, {"codes", 0}}))
      << R;

  R = Run({"rename", "DefaultGroup", Unit1, QStringLiteral("单元 \"%1\" 100%")});
  ASSERT_EQ(R.Status, 0) << R;
  EXPECT_TRUE(R.Out.isEmpty()) << R;
  R = Run({"retag", "DefaultGroup", QStringLiteral("单元 \"%1\" 100%"), "Delphi XE7"});
  ASSERT_EQ(R.Status, 0) << R;
  R = Run({"--json", "rm", "DefaultGroup", Id(Fixture().TwinIds[0])});
  ASSERT_EQ(R.Status, 0) << R;
  EXPECT_EQ(Json(R)["name"].toString(), "Twin");
  R = Run({"rmgroup", Id(Fixture().SameWithCode)});
  ASSERT_EQ(R.Status, 0) << R;

  const QStringList Lines = StoreLines();
  EXPECT_TRUE(Lines.contains(QStringLiteral("DefaultGroup/%1 单元 \"%2\" 100% 13").arg(Unit1, "%1")))
      << Lines.join("\n").toStdString();
  EXPECT_FALSE(Lines.join("\n").contains(Id(Fixture().TwinIds[0]) + " Twin"));
  EXPECT_TRUE(Lines.join("\n").contains(Id(Fixture().TwinIds[1]) + " Twin"));
  // The remaining "Same" is now the only one: its name finds it.
  R = Run({"--json", "list", "Same"});
  EXPECT_EQ(R.Status, 0) << R;
  EXPECT_EQ(Json(R).toArray().size(), 0);
  R = Run({"check"});
  EXPECT_EQ(R.Out, "ok\n") << R;
}

TEST_F(TCliCommandsTest, HelpAndVersion)
{
  const TCliResult Program = RunCli({"--help"});
  ASSERT_EQ(Program.Status, 0) << Program;
  EXPECT_TRUE(Program.Err.isEmpty());
  const QStringList Commands{"groups", "list",  "show", "mkgroup", "rmgroup",
                             "rename", "retag", "rm",   "check",   "compact"};
  for (const QString &Command : Commands) {
    EXPECT_TRUE(Program.Text().contains("\n  " + Command + " ")) << Command.toStdString();
    for (const QStringList &Arguments :
         {QStringList{Command, "--help"}, QStringList{"--help", Command}, QStringList{Command, "-h"}}) {
      const TCliResult R = RunCli(Arguments);
      EXPECT_EQ(R.Status, 0) << R;
      EXPECT_TRUE(R.Text().startsWith("用法: snippora-cli [全局选项] " + Command)) << R;
    }
  }
  // Commands of a later version are not offered yet.
  for (const char *Later : {"add", "import", "export", "search", "backup"})
    EXPECT_FALSE(Program.Text().contains(QStringLiteral("\n  %1 ").arg(QLatin1String(Later)))) << Later;

  for (const char *Option : {"--version", "-v"}) {
    const TCliResult Version = RunCli({Option});
    EXPECT_EQ(Version.Status, 0) << Version;
    EXPECT_EQ(Version.Text(), "snippora-cli " + QString::fromLatin1(SNIPPORA_VERSION) + "\n");
  }
}

// A reader that stops early (| head, | true) ends the output quietly: the command finishes,
// nothing is printed on standard error, and the status is the command's.
TEST_F(TCliCommandsTest, ClosedStandardOutputNeitherCrashesNorHangs)
{
  struct Case {
    QString Pipeline;
    int Status;
  };
  const QString Cli = QStringLiteral("\"$CLI\" --store \"$STORE\" ");
  const Case Cases[] = {
      {Cli + QStringLiteral("show '工具 %1' Big | head -c 10 >/dev/null"), 0},
      {Cli + QStringLiteral("show '工具 %1' Big | true"), 0},
      {Cli + QStringLiteral("--json show '工具 %1' Big | head -n 1 >/dev/null"), 0},
      {Cli + QStringLiteral("list | true"), 0},
      {Cli + QStringLiteral("groups | head -n 1 >/dev/null"), 0},
      {Cli + QStringLiteral("list Nope | true"), 1},
      {Cli + QStringLiteral("rm DefaultGroup Unit1 | true"), 0},
  };
  for (const Case &C : Cases) {
    QProcess Shell;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert("CLI", SNIPPORA_CLI);
    Env.insert("STORE", StoreFile());
    Shell.setProcessEnvironment(Env);
    Shell.start("bash", {"-c", C.Pipeline + QStringLiteral("; echo \"status=${PIPESTATUS[0]}\"")});
    ASSERT_TRUE(Shell.waitForFinished(60000)) << C.Pipeline.toStdString();
    const QString Out = QString::fromUtf8(Shell.readAllStandardOutput());
    const QString Err = QString::fromUtf8(Shell.readAllStandardError());
    EXPECT_EQ(Out, QStringLiteral("status=%1\n").arg(C.Status)) << C.Pipeline.toStdString() << "\n"
                                                                << Err.toStdString();
    if (C.Status == 0) {
      EXPECT_TRUE(Err.isEmpty()) << C.Pipeline.toStdString() << "\n" << Err.toStdString();
    }
  }
  // The rm above ran to its end although nobody read its output.
  EXPECT_FALSE(StoreLines().join("\n").contains(" Unit1 "));

  // No standard output at all is a failure to report, not a crash.
  QProcess Shell;
  QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
  Env.insert("CLI", SNIPPORA_CLI);
  Env.insert("STORE", StoreFile());
  Shell.setProcessEnvironment(Env);
  Shell.start("bash", {"-c", Cli + QStringLiteral("groups >&-; echo \"status=$?\"")});
  ASSERT_TRUE(Shell.waitForFinished(60000));
  EXPECT_EQ(QString::fromUtf8(Shell.readAllStandardOutput()), "status=3\n");
  EXPECT_TRUE(QString::fromUtf8(Shell.readAllStandardError()).contains("无法写入标准输出"));
}

// Without --store the tool opens the store the window would open: the one "Config.ini" records,
// else "CodeData.db3" in the data folder, which is the program's folder when it is writable.
TEST_F(TCliCommandsTest, StoreIsFoundAsTheWindowFindsIt)
{
  const QString Program = Folder() + "/bin/snippora-cli";
  ASSERT_TRUE(QDir().mkpath(Folder() + "/bin"));
  ASSERT_TRUE(QFile::copy(SNIPPORA_CLI, Program));
  ASSERT_TRUE(QFile::copy(StoreFile(), Folder() + "/bin/CodeData.db3"));
  QProcess Process;
  Process.start(Program, {"groups", "--names"});
  ASSERT_TRUE(Process.waitForFinished(60000));
  EXPECT_EQ(Process.exitCode(), 0) << Process.readAllStandardError().toStdString();
  EXPECT_TRUE(Process.readAllStandardOutput().startsWith("DefaultGroup\n"));

  const QString Data = Folder() + "/data";
  ASSERT_TRUE(QDir().mkpath(Data));
  const auto Record = [&](const QString &Store) {
    QFile Ini(Data + "/Config.ini");
    ASSERT_TRUE(Ini.open(QIODevice::WriteOnly));
    Ini.write("[Settings]\r\nDB3File=" + Store.toUtf8() + "\r\n");
  };
  Record(StoreFile());
  TCliResult R = RunCli({"--data-dir", Data, "groups", "--names"});
  EXPECT_EQ(R.Status, 0) << R;
  EXPECT_TRUE(R.Text().startsWith("DefaultGroup\n")) << R;
  // A recorded store that is gone: the folder's own "CodeData.db3", here missing too.
  Record(Folder() + "/gone.db3");
  R = RunCli({"--data-dir", Data, "groups"});
  EXPECT_EQ(R.Status, 3) << R;
  EXPECT_TRUE(R.Error().contains(Data + "/CodeData.db3")) << R;
  EXPECT_FALSE(QFile::exists(Data + "/CodeData.db3"));
}

} // namespace
