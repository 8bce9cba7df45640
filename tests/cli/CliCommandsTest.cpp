// Every command of snippora-cli over a store the window made: output, exit status, and the store
// left as it was whenever a command fails.
#include "CliTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

namespace {

// Parses standard output as one JSON document and fails the test on a parse error. An array comes
// back as an array, anything else as an object, which is empty when parsing failed.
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
  // Code points from 0x1100 up count two cells. For example "工具 %1" counts 2+2+1+1+1 = 7.
  int Width = 0;
  for (const QChar C : Text)
    Width += C.unicode() >= 0x1100 ? 2 : 1;
  return Width;
}

// The "#" form, as in "#5", by which the tool takes an id in place of a group or code name.
QString Id(int Value)
{
  return u'#' + QString::number(Value);
}

// Source files with names and texts a folder holds in practice: a UTF-8 unit with Chinese text
// and LF breaks, a CP1252 unit with CR LF, a program in UTF-8 with a mark; a binary file and a
// CP1252 file with a byte no code page decodes, which are refused.
struct TSourceFiles {
  QString Root;
  QString Utf8, Cp1252, Program, Binary, Damaged;
  // The root's name carries quotes, Chinese text and a literal "%1", so any message that
  // substitutes into a path would show it wrong.
  explicit TSourceFiles(const QString &Folder) : Root(Folder + QStringLiteral("/源 'src' %1"))
  {
    Utf8 = Root + QStringLiteral("/单元 \"引号\".pas");
    Cp1252 = Root + QStringLiteral("/lib/Größe.pas");
    Program = Root + "/lib/deep/Prog 100%.dpr";
    Binary = Root + "/bad/Binary.pas";
    Damaged = Root + "/bad/Damaged.pas";
  }
  static QByteArray Utf8Bytes() { return QStringLiteral("unit 单元;\n// 中文注释 FindMe\nend.\n").toUtf8(); }
  // The literals are split after hex escapes because a following "e" or "c" would otherwise be
  // read as one more hex digit of the escape.
  static QByteArray Cp1252Bytes()
  {
    return QByteArray("unit Gr\xF6\xDF"
                      "e;\r\n") +
           QByteArray("// Gr\xF6\xDF"
                      "e der Fl\xE4"
                      "che, \xDC"
                      "bergr\xF6\xDF"
                      "e, sch\xF6n FindMe\r\n")
               .repeated(20) +
           "end.\r\n";
  }
  // No line break after "end.", so an export that matches these bytes has kept the missing final
  // break.
  static QByteArray ProgramBytes() { return "\xEF\xBB\xBFprogram P;\r\nbegin\r\nend."; }
  void WriteGood() const
  {
    WriteFile(Utf8, Utf8Bytes());
    WriteFile(Cp1252, Cp1252Bytes());
    WriteFile(Program, ProgramBytes());
  }
  void WriteBad() const
  {
    // The NUL byte far past the first 8 KB: a NUL anywhere makes a file binary.
    WriteFile(Binary, QByteArray("unit B;\r\n") + QByteArray(9000, 'x') + QByteArray("\r\n\0\0\x01", 5));
    // Exactly one undecodable byte, the count the expected message gives.
    WriteFile(Damaged, Cp1252Bytes() + "// \x81\r\n");
  }
};

using TCliCommandsTest = TCliTest;

TEST_F(TCliCommandsTest, GroupsListsTheWindowsGroupsInItsOrderWithIdsAndCounts)
{
  const TCliResult People = Run({"groups"});
  ASSERT_EQ(People.Status, 0) << People;
  EXPECT_TRUE(People.Err.isEmpty()) << People;
  const QList<QStringList> Rows = Cells(People);
  // One row per group, in the order the window keeps them.
  ASSERT_EQ(Rows.size(), Fixture().GroupOrder.size()) << People;
  // Expected code counts by group name; the two groups named "Same" are settled by id below.
  const QHash<QString, int> Counts{{"DefaultGroup", 5}, {"工具 %1", 2}, {"Line\nBreak", 1}};
  int Same = 0;
  for (qsizetype I = 0; I < Rows.size(); ++I) {
    const QString Name = Fixture().GroupOrder[I];
    // Groups named "Same" cannot be told apart by name, so each takes the next id from SameIds.
    // Only SameWithCode holds a code.
    const int GroupId = Name == "Same" ? Fixture().SameIds[Same++] : Fixture().GroupIds[Name];
    // A line break in a name is printed as "\n" so each group stays on one line.
    const QString Shown = QString(Name).replace(u'\n', QStringLiteral("\\n"));
    EXPECT_EQ(Rows[I],
              (QStringList{Id(GroupId), Shown,
                           QString::number(Name == "Same" ? (GroupId == Fixture().SameWithCode ? 1 : 0)
                                                          : Counts[Name])}))
        << People;
  }
  // Aligned: the counts end in the same terminal column, Chinese text counting two cells a letter.
  const QStringList Lines = People.Text().split(u'\n', Qt::SkipEmptyParts);
  // Every line has the same total width, which holds only if the columns are padded by terminal
  // cells rather than by characters.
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
  // The five codes of DefaultGroup. Size is the stored text in UTF-8 bytes: Unit1's 7 lines of
  // 11+0+9+0+14+0+4 characters plus 7 CR LF pairs give 52.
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
  // Codes of every group: 5 in DefaultGroup, 2 in "工具 %1", 1 in "Line\nBreak" and 1 in
  // SameWithCode.
  EXPECT_EQ(Cells(All).size(), 5 + 2 + 1 + 1) << All;
  // The escaped name followed by the two spaces that end a cell.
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
  // The "Big" code is over 2 MiB; the group's other code has an empty text, size 0.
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
  // Expected standard output byte for byte: CR LF breaks and the final break are kept, and an
  // empty text prints nothing.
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
  // The whole large text is printed, down to its last line.
  EXPECT_GT(Big.Out.size(), 2 * 1024 * 1024);
  EXPECT_TRUE(Big.Out.endsWith("of a big unit\r\n"));

  // --json is also taken after the command's arguments, not only before the command.
  const TCliResult Machine = Run({"show", "DefaultGroup", QStringLiteral("常用代码"), "--json"});
  ASSERT_EQ(Machine.Status, 0) << Machine;
  EXPECT_EQ(Json(Machine)["text"].toString(), QStringLiteral("// 中文注释\r\nunit 常用;\r\n"));
  EXPECT_EQ(Json(Machine)["version"].toString(), "Delphi2010");
}

// Exit statuses and messages; a failed command leaves the file byte for byte as it was and
// prints nothing on standard output.
TEST_F(TCliCommandsTest, EveryCommandGivesTheRightStatusAndLeavesTheStoreAloneOnFailure)
{
  // The exit statuses the tool uses: found/done, nothing found, wrong use, and failure to carry a
  // command out.
  enum { Ok = 0, NotFound = 1, Usage = 2, Failure = 3 };
  struct Case {
    const char *What;
    QStringList Arguments;
    int Status;
    QString Err; // part of standard error ("" for none at all)
    // Set for commands that may change the store, which exempts them from the unchanged-bytes
    // check.
    bool Writes = false;
  };
  const QString Same1 = Id(Fixture().SameIds[0]);
  const TSourceFiles Files(Folder());
  Files.WriteGood();
  Files.WriteBad();
  // Taken already holds Unit1.pas, so exporting Unit1 there collides. exists.db3 stands where a
  // backup is asked to go.
  const QString Taken = Folder() + "/taken";
  WriteFile(Taken + "/Unit1.pas", "mine");
  WriteFile(Folder() + "/exists.db3", "mine");
  int Export = 0;
  // Each call gives a new folder ("export 1", "export 2", …), numbered while the case table is
  // built, so no export meets an earlier one's files.
  const auto To = [&] { return Folder() + QStringLiteral("/export %1").arg(++Export); };
  const Case Cases[] = {
      {"search", {"search", "unit", "--group", "DefaultGroup"}, Ok, ""},
      {"search finds nothing", {"search", "nothing like this"}, NotFound, ""},
      {"search names", {"search", "--names-only", "100%"}, Ok, ""},
      {"search names finds nothing", {"search", "--names-only", "nothing like this"}, NotFound, ""},
      {"search bad regular expression", {"search", "-E", "(unit"}, Usage, "\"(unit\""},
      {"search empty query", {"search", ""}, Usage, "空"},
      {"search unknown group", {"search", "unit", "--group", "Nope"}, NotFound, "没有组 \"Nope\""},
      {"search option of another command", {"search", "unit", "--all"}, Usage, "--all"},
      {"add", {"add", Files.Utf8, Files.Cp1252, "--group", QStringLiteral("工具 %1")}, Ok, "", true},
      {"add with version",
       {"add", Files.Program, "--group", "DefaultGroup", "--version", "XE2"},
       Ok,
       "",
       true},
      {"add without group", {"add", Files.Utf8}, Usage, "--group"},
      {"add to unknown group", {"add", Files.Utf8, "--group", "Nope"}, NotFound, "Nope"},
      {"add to ambiguous group", {"add", Files.Utf8, "--group", "Same"}, Usage, Same1},
      {"add missing file",
       {"add", Files.Utf8, Folder() + "/none.pas", "--group", "DefaultGroup"},
       Failure,
       Folder() + "/none.pas: "},
      {"add folder", {"add", Files.Root, "--group", "DefaultGroup"}, Failure, Files.Root + ": "},
      {"add binary file",
       {"add", Files.Utf8, Files.Binary, "--group", "DefaultGroup"},
       Failure,
       QStringLiteral("Binary.pas: 看起来是二进制文件 (第 3 行有 NUL 字节); 用 --encoding")},
      {"add undecodable file",
       {"add", Files.Damaged, "--group", "DefaultGroup"},
       Failure,
       Files.Damaged + QStringLiteral(": 1 个字节无法按 CP1252 解码")},
      {"add undecodable file in a chosen encoding",
       {"add", Files.Damaged, "--group", "DefaultGroup", "--encoding", "cp1252"},
       Ok,
       "U+FFFD",
       true},
      {"add unknown encoding",
       {"add", Files.Utf8, "--group", "DefaultGroup", "--encoding", "EBCDIC-XY"},
       Usage,
       "EBCDIC-XY"},
      {"add unknown version",
       {"add", Files.Utf8, "--group", "DefaultGroup", "--version", "8"},
       Usage,
       "\"8\""},
      {"import", {"import", Files.Root, "--group", QStringLiteral("新 \"组\" %1")}, Ok, "", true},
      {"import per folder", {"import", Files.Root, "--group-per-folder", "--ext", ".dpr"}, Ok, "", true},
      {"import both ways", {"import", Files.Root, "--group", "G", "--group-per-folder"}, Usage, "--group"},
      {"import neither way", {"import", Files.Root}, Usage, "用法: snippora-cli [全局选项] import"},
      {"import missing folder",
       {"import", Folder() + "/none", "--group", "G"},
       Failure,
       Folder() + "/none: "},
      {"import a file", {"import", Files.Utf8, "--group", "G"}, Failure, Files.Utf8 + ": "},
      {"import unknown group id", {"import", Files.Root, "--group", "#1"}, NotFound, "#1"},
      {"import group name with a line break", {"import", Files.Root, "--group", "a\nb"}, Usage, "\"a\\nb\""},
      {"import no extension", {"import", Files.Root, "--group", "G", "--ext", ","}, Usage, "--ext"},
      {"export group", {"export", "DefaultGroup", "--to", To()}, Ok, ""},
      {"export code", {"export", "DefaultGroup", "O'Brien \"q\" 100%", "--to", To()}, Ok, ""},
      {"export all", {"export", "--all", "--to", To(), "--encoding", "utf-8", "--line-break", "lf"}, Ok, ""},
      {"export over a file",
       {"export", "DefaultGroup", "Unit1", "--to", Taken},
       Failure,
       Taken + QStringLiteral(": 1 个文件已经存在, 未覆盖 (写出了 0 个); 用 --force")},
      {"export over a file, forced", {"export", "DefaultGroup", "Unit1", "--to", Taken, "--force"}, Ok, ""},
      {"export unknown code", {"export", "DefaultGroup", "Nope", "--to", To()}, NotFound, "Nope"},
      {"export without a folder", {"export", "DefaultGroup"}, Usage, "用法: snippora-cli [全局选项] export"},
      {"export neither group nor all", {"export", "--to", To()}, Usage, "--all"},
      {"export group and all", {"export", "DefaultGroup", "--all", "--to", To()}, Usage, "--all"},
      {"export unknown encoding", {"export", "--all", "--to", To(), "--encoding", "UTF-9"}, Usage, "UTF-9"},
      {"export unknown line break", {"export", "--all", "--to", To(), "--line-break", "cr"}, Usage, "\"cr\""},
      {"export into a file", {"export", "--all", "--to", Files.Utf8}, Failure, Files.Utf8},
      {"show as exported", {"show", "DefaultGroup", "Unit1", "--as-exported"}, Ok, ""},
      {"backup", {"backup", Folder() + QStringLiteral("/备份 %1.db3")}, Ok, ""},
      {"backup over a file", {"backup", Folder() + "/exists.db3"}, Failure, Folder() + "/exists.db3: "},
      {"backup over the store", {"backup", StoreFile()}, Failure, StoreFile() + ": "},
      {"backup into a missing folder",
       {"backup", Folder() + "/none/b.db3"},
       Failure,
       Folder() + "/none/b.db3"},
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
  // Taken once; every case starts from these bytes, so cases that write do not affect the ones
  // after them.
  const QByteArray Original = StoreBytes();
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.What);
    QFile File(StoreFile());
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    // Rewritten before each case, which undoes the writes of the case before.
    File.write(Original);
    File.close();
    const TCliResult R = Run(C.Arguments);
    EXPECT_EQ(R.Status, C.Status) << R;
    // Cases with no expected message require standard error to be completely empty.
    if (C.Err.isEmpty())
      EXPECT_TRUE(R.Err.isEmpty()) << R;
    else
      EXPECT_TRUE(R.Error().contains(C.Err)) << R;
    // (A search that finds nothing is silent, as grep is.)
    if (C.Status != Ok) {
      // Any status other than Ok goes with empty standard output, including status 1.
      EXPECT_TRUE(R.Out.isEmpty()) << R;
    }
    if (C.Status != Ok && !C.Err.isEmpty()) {
      // Every error message starts with the program's name.
      EXPECT_TRUE(R.Error().startsWith("snippora-cli: ")) << R;
    }
    if (C.Status != Ok && C.Status != Usage && !C.Err.isEmpty()) {
      // NotFound and Failure messages are a single line; usage errors are not held to this.
      EXPECT_EQ(R.Error().count(u'\n'), 1) << "one line: " << R;
    }
    if (!C.Writes) {
      // Compared byte for byte, so even a rewrite with the same content would count as a change.
      EXPECT_TRUE(StoreBytes() == Original) << "the store changed";
    }
  }
  // Neither "backup" nor any other case replaced the existing file.
  EXPECT_EQ(FileBytes(Folder() + "/exists.db3"), "mine");
  // No failing case created the missing folder it was pointed at.
  EXPECT_FALSE(QFile::exists(Folder() + "/none"));
}

TEST_F(TCliCommandsTest, WritesChangeExactlyWhatTheySay)
{
  const QString Unit1 = Id(Fixture().CodeIds["DefaultGroup/Unit1"]);
  // A name with an apostrophe, quotes, "%1" and "100%" must come through unchanged in the output
  // and in the store.
  TCliResult R = Run({"--json", "mkgroup", QStringLiteral("它's \"%1\" 100%")});
  ASSERT_EQ(R.Status, 0) << R;
  const int NewId = Json(R)["id"].toInt();
  EXPECT_EQ(Json(R).toObject(),
            (QJsonObject{{"id", NewId}, {"name", QStringLiteral("它's \"%1\" 100%")}, {"codes", 0}}));
  R = Run({"groups", "--json"});
  EXPECT_TRUE(Json(R).toArray().contains(
      QJsonObject{{"id", NewId}, {"name", QStringLiteral("它's \"%1\" 100%")}, {"codes", 0}}))
      << R;

  // The code is addressed by its "#" id, and its new name holds "%1" and "%".
  R = Run({"rename", "DefaultGroup", Unit1, QStringLiteral("单元 \"%1\" 100%")});
  ASSERT_EQ(R.Status, 0) << R;
  EXPECT_TRUE(R.Out.isEmpty()) << R;
  // The version is given with a space and mixed case, as a user might type it.
  R = Run({"retag", "DefaultGroup", QStringLiteral("单元 \"%1\" 100%"), "Delphi XE7"});
  ASSERT_EQ(R.Status, 0) << R;
  R = Run({"--json", "rm", "DefaultGroup", Id(Fixture().TwinIds[0])});
  ASSERT_EQ(R.Status, 0) << R;
  EXPECT_EQ(Json(R)["name"].toString(), "Twin");
  // Removes the "Same" group that holds a code, leaving one group of that name.
  R = Run({"rmgroup", Id(Fixture().SameWithCode)});
  ASSERT_EQ(R.Status, 0) << R;

  const QStringList Lines = StoreLines();
  // arg(Unit1, "%1") fills %1 with the id and %2 with a literal "%1" in one pass, so the expected
  // line keeps "%1" in the new name.
  EXPECT_TRUE(Lines.contains(QStringLiteral("DefaultGroup/%1 单元 \"%2\" 100% 13").arg(Unit1, "%1")))
      << Lines.join("\n").toStdString();
  // Only the first twin is gone; the second keeps its id and name.
  EXPECT_FALSE(Lines.join("\n").contains(Id(Fixture().TwinIds[0]) + " Twin"));
  EXPECT_TRUE(Lines.join("\n").contains(Id(Fixture().TwinIds[1]) + " Twin"));
  // The remaining "Same" is now the only one: its name finds it.
  R = Run({"--json", "list", "Same"});
  EXPECT_EQ(R.Status, 0) << R;
  EXPECT_EQ(Json(R).toArray().size(), 0);
  R = Run({"check"});
  // The store passes its check after all these writes.
  EXPECT_EQ(R.Out, "ok\n") << R;
}

TEST_F(TCliCommandsTest, HelpAndVersion)
{
  const TCliResult Program = RunCli({"--help"});
  ASSERT_EQ(Program.Status, 0) << Program;
  EXPECT_TRUE(Program.Err.isEmpty());
  const QStringList Commands{"groups",  "list",   "show",  "search", "add",    "import", "export", "mkgroup",
                             "rmgroup", "rename", "retag", "rm",     "backup", "check",  "compact"};
  for (const QString &Command : Commands) {
    // The program's help lists each command on a line indented by two spaces, with a space after
    // the name.
    EXPECT_TRUE(Program.Text().contains("\n  " + Command + " ")) << Command.toStdString();
    // Command-specific help is reached by three spellings, each exiting with status 0.
    for (const QStringList &Arguments :
         {QStringList{Command, "--help"}, QStringList{"--help", Command}, QStringList{Command, "-h"}}) {
      const TCliResult R = RunCli(Arguments);
      EXPECT_EQ(R.Status, 0) << R;
      EXPECT_TRUE(R.Text().startsWith("用法: snippora-cli [全局选项] " + Command)) << R;
    }
  }
  // A command's own --version (a Delphi version) is not the program's.
  const TCliResult AddHelp = RunCli({"add", "--help"});
  // Inside "add", "--version" takes a value, while the global "--version" prints the program's
  // version.
  EXPECT_TRUE(AddHelp.Text().contains("--version <")) << AddHelp;
  const TCliResult SearchHelp = RunCli({"search", "--help"});
  for (const char *Option :
       {"-i, --ignore-case", "-w, --word-regexp", "-E, --extended-regexp", "--names-only"})
    EXPECT_TRUE(SearchHelp.Text().contains(QLatin1String(Option))) << Option;

  for (const char *Option : {"--version", "-v"}) {
    const TCliResult Version = RunCli({Option});
    EXPECT_EQ(Version.Status, 0) << Version;
    // The version line is the program's name, the build's version and a newline, nothing more.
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
  // The CLI and store paths come from the environment, so the pipelines need no escaping for them
  // inside the bash line.
  const QString Cli = QStringLiteral("\"$CLI\" --lang zh --store \"$STORE\" ");
  const Case Cases[] = {
      {Cli + QStringLiteral("show '工具 %1' Big | head -c 10 >/dev/null"), 0},
      {Cli + QStringLiteral("show '工具 %1' Big | true"), 0},
      {Cli + QStringLiteral("--json show '工具 %1' Big | head -n 1 >/dev/null"), 0},
      {Cli + QStringLiteral("list | true"), 0},
      {Cli + QStringLiteral("groups | head -n 1 >/dev/null"), 0},
      {Cli + QStringLiteral("list Nope | true"), 1},
      {Cli + QStringLiteral("search -i line '--group=工具 %1' | head -n 1 >/dev/null"), 0},
      {Cli + QStringLiteral("--json search line | head -n 1 >/dev/null"), 0},
      {Cli + QStringLiteral("search 'nothing like this' | true"), 1},
      {Cli + QStringLiteral("show '工具 %1' Big --as-exported | head -c 10 >/dev/null"), 0},
      {Cli + QStringLiteral("rm DefaultGroup Unit1 | true"), 0},
  };
  for (const Case &C : Cases) {
    QProcess Shell;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert("CLI", SNIPPORA_CLI);
    Env.insert("STORE", StoreFile());
    Shell.setProcessEnvironment(Env);
    // PIPESTATUS[0] is the CLI's own status rather than that of head or true at the end of the
    // pipe.
    Shell.start("bash", {"-c", C.Pipeline + QStringLiteral("; echo \"status=${PIPESTATUS[0]}\"")});
    // A command that hangs on a reader that went away fails after 60 seconds instead of blocking
    // the run.
    ASSERT_TRUE(Shell.waitForFinished(60000)) << C.Pipeline.toStdString();
    const QString Out = QString::fromUtf8(Shell.readAllStandardOutput());
    const QString Err = QString::fromUtf8(Shell.readAllStandardError());
    EXPECT_EQ(Out, QStringLiteral("status=%1\n").arg(C.Status)) << C.Pipeline.toStdString() << "\n"
                                                                << Err.toStdString();
    // Only successful cases must keep standard error empty; "list Nope" prints its not-found
    // message.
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
  // ">&-" starts the command with standard output closed; $? is the CLI's status, which must be 3
  // with a message on standard error.
  Shell.start("bash", {"-c", Cli + QStringLiteral("groups >&-; echo \"status=$?\"")});
  ASSERT_TRUE(Shell.waitForFinished(60000));
  EXPECT_EQ(QString::fromUtf8(Shell.readAllStandardOutput()), "status=3\n");
  EXPECT_TRUE(QString::fromUtf8(Shell.readAllStandardError()).contains("无法写入标准输出"));
}

// Without --store the tool opens the store the window would open: the one "Config.ini" records,
// else "CodeData.db3" in the data folder, which is the program's folder when it is writable.
TEST_F(TCliCommandsTest, StoreIsFoundAsTheWindowFindsIt)
{
  // A copy of the CLI in a folder of its own with CodeData.db3 beside it; with no --store, the
  // program folder serves as data folder.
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
  // Writes a Config.ini naming the store under [Settings] DB3File, with CR LF breaks.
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
  // The error names the fallback path in the data folder.
  EXPECT_TRUE(R.Error().contains(Data + "/CodeData.db3")) << R;
  // The missing store is reported and not created.
  EXPECT_FALSE(QFile::exists(Data + "/CodeData.db3"));
}

// Hits as grep -n prints them: one line per line with a hit, lines counted from 1, letter case
// matched unless -i, words as grep -w sees them, regular expressions with -E.
TEST_F(TCliCommandsTest, SearchPrintsMatchingLinesLikeGrep)
{
  struct Case {
    QStringList Arguments;
    QString Out;
    int Status = 0;
  };
  // Hits are prefixed "group/code:line:" as grep -n prefixes file names.
  const QString Default = "DefaultGroup/";
  const Case Cases[] = {
      {{"search", "unit", "--group", "DefaultGroup"},
       Default + "Unit1:1:unit Unit1;\n" + Default + QStringLiteral("常用代码:2:unit 常用;\n")},
      // Two hits in one line ("unit", "Unit"): the line once.
      {{"search", "-i", "UNIT", "--group", "DefaultGroup"},
       Default + "Unit1:1:unit Unit1;\n" + Default + QStringLiteral("常用代码:2:unit 常用;\n")},
      {{"search", "-w", "Unit", "--group", "DefaultGroup"}, "", 1},
      {{"search", "-iw", "unit1"}, Default + "Unit1:1:unit Unit1;\n"},
      {{"search", "-w", "unit1"}, "", 1},
      {{"search", "-E", "^end\\.$", "--group", "DefaultGroup"}, Default + "Unit1:7:end.\n"},
      {{"search", "-E", "-i", "^IMPL|^inter"},
       Default + "Unit1:3:interface\n" + Default + "Unit1:5:implementation\n"},
      {{"search", "100%"}, Default + "O'Brien \"q\" 100%:1:// 100% 'quoted' \"text\"\n"},
      {{"search", "'quoted' \"text\""}, Default + "O'Brien \"q\" 100%:1:// 100% 'quoted' \"text\"\n"},
      {{"search", QStringLiteral("中文")}, Default + QStringLiteral("常用代码:1:// 中文注释\n")},
      {{"search", "y", "--group", "Line\nBreak"}, "Line\\nBreak/x:1:y\n"},
      {{"search", "line 5000 of", "--group", QStringLiteral("工具 %1")},
       QStringLiteral("工具 %1/Big:5001:// line 5000 of a big unit\n")},
      {{"search", "--", "// line 7 of"}, QStringLiteral("工具 %1/Big:8:// line 7 of a big unit\n")},
      {{"search", "\n"}, "", 1},
      {{"search", "--names-only", "-i", "twin"}, Default + "Twin\n" + Default + "Twin\n"},
      {{"search", "--names-only", "100%"}, Default + "O'Brien \"q\" 100%\n"},
      {{"search", "--names-only", "unit"}, "", 1},
  };
  // Every case leaves standard error empty, including those that find nothing.
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Arguments.join(u' ').toStdString());
    const TCliResult R = Run(C.Arguments);
    EXPECT_EQ(R.Status, C.Status) << R;
    EXPECT_EQ(R.Text(), C.Out) << R;
    EXPECT_TRUE(R.Err.isEmpty()) << R;
  }

  // "^x$" matches the codes named "x" in two groups. The list is sorted before comparing, so the
  // order in which they print does not matter.
  QStringList Named = Run({"search", "--names-only", "-E", "^x$"}).Text().split(u'\n', Qt::SkipEmptyParts);
  Named.sort();
  EXPECT_EQ(Named, (QStringList{"Line\\nBreak/x", "Same/x"}));

  const TCliResult Every = Run({"search", "-i", "line"});
  EXPECT_EQ(Every.Status, 0);
  // Every line containing "line" in any case belongs to "Big", and it has over 50000 of them.
  EXPECT_EQ(Every.Text().count(u'\n'), Every.Text().count(QStringLiteral("工具 %1/Big:")));
  EXPECT_GT(Every.Text().count(u'\n'), 50000);

  // In JSON each hit of a line is listed with a 1-based column. In "unit Unit1;", -i finds "unit"
  // at 1 and "Unit" at 6, after the five characters "unit ".
  const TCliResult Machine = Run({"--json", "search", "-i", "unit", "--group", "DefaultGroup"});
  ASSERT_EQ(Machine.Status, 0) << Machine;
  const QJsonArray Lines = Json(Machine).toArray();
  ASSERT_EQ(Lines.size(), 2);
  EXPECT_EQ(Lines[0].toObject(),
            (QJsonObject{{"group", "DefaultGroup"},
                         {"groupId", Fixture().GroupIds["DefaultGroup"]},
                         {"id", Fixture().CodeIds["DefaultGroup/Unit1"]},
                         {"name", "Unit1"},
                         {"line", 1},
                         {"text", "unit Unit1;"},
                         {"hits", QJsonArray{QJsonObject{{"column", 1}, {"length", 4}},
                                             QJsonObject{{"column", 6}, {"length", 4}}}}}));
  // "unit 常用;" holds one hit, at column 1.
  EXPECT_EQ(Lines[1]["hits"], (QJsonArray{QJsonObject{{"column", 1}, {"length", 4}}}));
  // Nothing found still prints a parseable empty array, with status 1.
  const TCliResult None = Run({"--json", "search", "nothing like this"});
  EXPECT_EQ(None.Status, 1);
  EXPECT_EQ(Json(None).toArray().size(), 0);
}

// Files in, as the window takes them in (encoding detected, origin recorded), and out again
// byte for byte: add, import and export over real files.
TEST_F(TCliCommandsTest, FilesGoInAndComeBackOutByteForByte)
{
  const TSourceFiles Files(Folder());
  Files.WriteGood();
  // "Delphi 7" is accepted and stored as "Delphi7".
  TCliResult R = Run({"--json", "add", Files.Utf8, Files.Cp1252, "--group", QStringLiteral("工具 %1"),
                      "--version", "Delphi 7"});
  ASSERT_EQ(R.Status, 0) << R;
  const QJsonArray Added = Json(R).toArray();
  ASSERT_EQ(Added.size(), 2);
  // A code's name is its file's name without the extension, quotes included.
  EXPECT_EQ(Added[0]["name"].toString(), QStringLiteral("单元 \"引号\""));
  EXPECT_EQ(Added[0]["encoding"].toString(), "UTF-8");
  EXPECT_EQ(Added[1]["name"].toString(), QStringLiteral("Größe"));
  EXPECT_EQ(Added[1]["encoding"].toString(), "CP1252");
  EXPECT_EQ(Added[1]["version"].toString(), "Delphi7");
  EXPECT_EQ(Added[1]["file"].toString(), Files.Cp1252);
  // The text as the window shows it; the bytes of the file as export writes them.
  R = Run({"show", QStringLiteral("工具 %1"), QStringLiteral("Größe")});
  EXPECT_TRUE(R.Text().startsWith(QStringLiteral("unit Größe;\r\n// Größe der Fläche"))) << R;
  R = Run({"show", QStringLiteral("工具 %1"), QStringLiteral("Größe"), "--as-exported"});
  EXPECT_EQ(R.Out, TSourceFiles::Cp1252Bytes());
  R = Run({"show", QStringLiteral("工具 %1"), QStringLiteral("单元 \"引号\""), "--as-exported"});
  EXPECT_EQ(R.Out, TSourceFiles::Utf8Bytes());
  // A code the window made has no source: the narrow encoding, CR LF, no break after the last line.
  R = Run({"show", "DefaultGroup", "Unit1", "--as-exported"});
  EXPECT_EQ(R.Out, "unit Unit1;\r\n\r\ninterface\r\n\r\nimplementation\r\n\r\nend.");

  // A folder: one group per folder, named by its path below the folder (its own files: its name).
  R = Run({"--json", "import", Files.Root, "--group-per-folder"});
  ASSERT_EQ(R.Status, 0) << R;
  EXPECT_EQ(Json(R)["imported"].toInt(), 3) << R;
  EXPECT_EQ(Json(R)["groupsCreated"].toInt(), 3) << R;
  // The change in bulk made a safety copy first, in the Backups folder beside the store, and it
  // passes the check as a store.
  const QString Copy = Json(R)["safetyCopy"].toString();
  EXPECT_TRUE(Copy.startsWith(Folder() + "/Backups/CodeData ")) << R;
  EXPECT_EQ(RunCli({"--store", Copy, "check"}).Out, "ok\n");
  R = Run({"groups", "--names"});
  for (const QString &Group :
       {QStringLiteral("源 'src' %1"), QStringLiteral("lib"), QStringLiteral("lib/deep")})
    EXPECT_TRUE(R.Text().split(u'\n').contains(Group)) << Group.toStdString() << R;
  // Again: the same names and texts are skipped.
  R = Run({"import", Files.Root, "--group-per-folder"});
  ASSERT_EQ(R.Status, 0) << R;
  EXPECT_TRUE(R.Text().contains(QStringLiteral("已跳过 (同名同文本已存在): 3 个文件"))) << R;
  // Into one group, made for it, only the extensions asked for.
  R = Run({"--json", "import", Files.Root, "--group", QStringLiteral("新 \"组\" %1"), "--ext", "dpr"});
  ASSERT_EQ(R.Status, 0) << R;
  EXPECT_EQ(Json(R)["imported"].toInt(), 1) << R;
  R = Run({"list", QStringLiteral("新 \"组\" %1")});
  EXPECT_TRUE(R.Text().contains("Prog 100%")) << R;

  // Out: every file as it came in, under its own extension.
  const QString Out = Folder() + QStringLiteral("/导出 out");
  R = Run({"export", "--all", "--to", Out});
  ASSERT_EQ(R.Status, 0) << R;
  // The folder named as it is, though its name holds "%2".
  EXPECT_TRUE(R.Text().contains(QStringLiteral("个代码到 ") + Out + QStringLiteral(" (其中覆盖 0 个)"))) << R;
  // Quotes in a code name become "_" in the file name: 单元 "引号" is written as 单元 _引号_.pas.
  EXPECT_EQ(FileBytes(Out + QStringLiteral("/源 'src' %1/单元 _引号_.pas")), TSourceFiles::Utf8Bytes());
  EXPECT_EQ(FileBytes(Out + QStringLiteral("/lib/Größe.pas")), TSourceFiles::Cp1252Bytes());
  EXPECT_EQ(FileBytes(Out + "/lib/deep/Prog 100%.dpr"), TSourceFiles::ProgramBytes());
  // Größe was also added to "工具 %1" earlier, so it comes out there too, with the same bytes.
  EXPECT_EQ(FileBytes(Out + QStringLiteral("/工具 %1/Größe.pas")), TSourceFiles::Cp1252Bytes());
  // Nothing replaced without --force; with it, the files as asked for.
  R = Run({"export", "lib", "--to", Out + "/lib", "--line-break", "lf", "--encoding", "UTF-8"});
  EXPECT_EQ(R.Status, 3) << R;
  EXPECT_EQ(FileBytes(Out + QStringLiteral("/lib/Größe.pas")), TSourceFiles::Cp1252Bytes());
  R = Run({"export", "lib", "--to", Out + "/lib", "--line-break", "lf", "--encoding", "UTF-8", "--force"});
  EXPECT_EQ(R.Status, 0) << R;
  // fromLatin1 gives the expected text because every non-ASCII byte here is at or above 0xA0,
  // where CP1252 and Latin-1 agree.
  EXPECT_EQ(FileBytes(Out + QStringLiteral("/lib/Größe.pas")),
            QString::fromLatin1(TSourceFiles::Cp1252Bytes()).replace("\r\n", "\n").toUtf8());
  // A text the chosen encoding cannot hold is not written in another.
  R = Run({"export", QStringLiteral("工具 %1"), QStringLiteral("单元 \"引号\""), "--to", Out + "/gbk",
           "--encoding", "CP1252"});
  EXPECT_EQ(R.Status, 3) << R;
  EXPECT_FALSE(QFile::exists(Out + QStringLiteral("/gbk/单元 \"引号\".pas")));
  EXPECT_EQ(Run({"check"}).Out, "ok\n");
}

// Backups and the safety copies made before changes in bulk: checked copies that open as
// stores under the same key, never over an existing file.
TEST_F(TCliCommandsTest, BackupAndSafetyCopiesOpenAsStores)
{
  // The backup's path holds a quote, Chinese text and "%1".
  const QString Backup = Folder() + QStringLiteral("/备份 'b' %1.db3");
  const QString Names = Run({"groups", "--names"}).Text();
  TCliResult R = Run({"--json", "backup", Backup});
  ASSERT_EQ(R.Status, 0) << R;
  EXPECT_EQ(Json(R)["backup"].toString(), Backup);
  // The backup opens as a store of its own and lists the same groups.
  R = RunCli({"--store", Backup, "groups", "--names"});
  EXPECT_EQ(R.Status, 0) << R;
  EXPECT_EQ(R.Text(), Names);

  // Both rmgroup and compact make a safety copy before they change the store.
  ASSERT_EQ(Run({"rmgroup", QStringLiteral("工具 %1")}).Status, 0);
  R = Run({"--json", "compact"});
  ASSERT_EQ(R.Status, 0) << R;
  const QString CompactCopy = Json(R)["safetyCopy"].toString();
  EXPECT_TRUE(CompactCopy.startsWith(Folder() + "/Backups/CodeData ")) << R;
  // Two copies (numbered when made in the same second); the one made before the group went still
  // has it.
  const QStringList Copies = QDir(Folder() + "/Backups").entryList({"*.db3"}, QDir::Files);
  ASSERT_EQ(Copies.size(), 2) << Copies.join(", ").toStdString();
  // The copy that is not CompactCopy is the one made before the group was removed.
  const QString RmGroupCopy =
      Folder() + "/Backups/" + (Folder() + "/Backups/" + Copies[0] == CompactCopy ? Copies[1] : Copies[0]);
  R = RunCli({"--store", RmGroupCopy, "list", QStringLiteral("工具 %1")});
  EXPECT_EQ(R.Status, 0) << R;
  EXPECT_TRUE(R.Text().contains("Big")) << R;
  // The compact's copy was made after the removal, so it no longer has the group.
  EXPECT_EQ(RunCli({"--store", CompactCopy, "list", QStringLiteral("工具 %1")}).Status, 1);
  EXPECT_EQ(Run({"list", QStringLiteral("工具 %1")}).Status, 1);
}

// A change in bulk waits for its safety copy: when none can be made, nothing is changed.
TEST_F(TCliCommandsTest, NoSafetyCopyNoChange)
{
  const TSourceFiles Files(Folder());
  Files.WriteGood();
  // A plain file where the Backups folder would go, so no safety copy can be made.
  WriteFile(Folder() + "/Backups", "a file where the backup folder goes");
  const QByteArray Before = StoreBytes();
  const QList<QStringList> Commands{
      {"rmgroup", "DefaultGroup"}, {"compact"}, {"import", Files.Root, "--group-per-folder"}};
  for (const QStringList &Command : Commands) {
    SCOPED_TRACE(Command.join(u' ').toStdString());
    const TCliResult R = Run(Command);
    EXPECT_EQ(R.Status, 3) << R;
    // The single-line error starts with the program's name and the store's path.
    EXPECT_TRUE(R.Error().startsWith("snippora-cli: " + StoreFile() + ": ")) << R;
    EXPECT_TRUE(R.Error().contains(QStringLiteral("安全副本"))) << R;
    EXPECT_EQ(R.Error().count(u'\n'), 1) << R;
    // All three bulk commands leave the store byte for byte as it was.
    EXPECT_TRUE(StoreBytes() == Before) << "the store changed";
  }
}

} // namespace
