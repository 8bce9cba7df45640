// The language of snippora-cli's texts: "--lang", else the choice the window recorded in the data
// folder's "Config.ini", else the locale; what programs read never changes with it.
#include "CliTest.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace {

// Chinese text left in an English help or message.
bool HasHan(const QString &Text)
{
  static const QRegularExpression Han(QStringLiteral("\\p{Han}"));
  return Text.contains(Han);
}

// The environment of a child whose locale is exactly Locale ("LANG=en_US.UTF-8 LC_ALL=C"): every
// locale variable the machine has set is removed first.
QHash<QString, QString> Locale(const QString &Settings)
{
  QHash<QString, QString> Environment{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", ""}};
  for (const QString &Setting : Settings.split(u' ', Qt::SkipEmptyParts))
    Environment.insert(Setting.section(u'=', 0, 0), Setting.section(u'=', 1));
  return Environment;
}

void RecordLanguage(const QString &Folder, const QByteArray &Code)
{
  WriteFile(Folder + "/Config.ini", "[Settings]\r\nDB3File=\r\n[Language]\r\nLanguage=" + Code + "\r\n");
}

} // namespace

using TCliLanguageTest = TCliTest;

// Help, usage errors, failures and reports in both languages; "--lang" stands anywhere a global
// option may.
TEST_F(TCliLanguageTest, LangChoosesTheTextsOfHelpErrorsAndReports)
{
  enum class TStream { Out, Err };
  struct Case {
    const char *What;
    QStringList Arguments; // "--lang X" goes first unless the arguments hold "LANG"
    int Status;
    TStream Stream;
    QString English, Chinese; // the start of the stream in each language
  };
  const QString Missing = Folder() + "/missing.db3";
  // Stands for a new backup file, one per run.
  const QString Backup = QStringLiteral("@BACKUP@");
  const Case Cases[] = {
      {"program help",
       {"--help"},
       0,
       TStream::Out,
       "Usage: snippora-cli [global options] COMMAND [ARGUMENTS...]\n",
       "用法: snippora-cli [全局选项] 命令 [参数...]\n"},
      {"command help",
       {"list", "--help"},
       0,
       TStream::Out,
       "Usage: snippora-cli [global options] list [GROUP]\n\nList codes: ",
       "用法: snippora-cli [全局选项] list [组]\n\n列出代码: "},
      {"unknown command",
       {"frobnicate"},
       2,
       TStream::Err,
       "snippora-cli: unknown command \"frobnicate\"\n\nUsage: snippora-cli [global options] COMMAND",
       "snippora-cli: 未知命令 \"frobnicate\"\n\n用法: snippora-cli [全局选项] 命令"},
      {"missing argument, --lang after the command",
       {"--store", StoreFile(), "show", "LANG", "DefaultGroup"},
       2,
       TStream::Err,
       "snippora-cli: missing arguments\n\nUsage: snippora-cli [global options] show GROUP NAME|#ID\n",
       "snippora-cli: 缺少参数\n\n用法: snippora-cli [全局选项] show 组 代码名|#ID\n"},
      {"unknown group",
       {"--store", StoreFile(), "list", "Nope"},
       1,
       TStream::Err,
       "snippora-cli: no group \"Nope\"\n",
       "snippora-cli: 没有组 \"Nope\"\n"},
      {"missing store",
       {"--store", Missing, "groups"},
       3,
       TStream::Err,
       "snippora-cli: " + Missing + ": no such store file\n",
       "snippora-cli: " + Missing + ": 数据库文件不存在\n"},
      {"report on standard output",
       {"--store", StoreFile(), "backup", Backup, "LANG"},
       0,
       TStream::Out,
       StoreFile() + ": backed up to " + Backup + " (",
       StoreFile() + ": 已备份到 " + Backup + " ("},
  };
  int Copies = 0;
  for (const Case &C : Cases) {
    for (const QString Code : {"en", "zh"}) {
      SCOPED_TRACE(std::string(C.What) + ", " + Code.toStdString());
      const QString Copy = Folder() + "/copy-" + QString::number(++Copies) + ".db3";
      QStringList Arguments = C.Arguments;
      Arguments.replaceInStrings(Backup, Copy);
      const qsizetype At = Arguments.indexOf("LANG");
      if (At < 0)
        Arguments = QStringList{"--lang", Code} + Arguments;
      else
        Arguments.replace(At, "--lang=" + Code);
      const TCliResult R = RunCliAsIs(Arguments);
      EXPECT_EQ(R.Status, C.Status) << R;
      const QString Text = C.Stream == TStream::Out ? R.Text() : R.Error();
      const QString Want = QString(Code == "en" ? C.English : C.Chinese).replace(Backup, Copy);
      EXPECT_TRUE(Text.startsWith(Want)) << R;
      if (Code == "en") {
        // Names of files in this test's folder hold Chinese text; nothing else may.
        EXPECT_FALSE(HasHan(QString(Text).remove(Folder()))) << R;
      }
    }
  }

  // The core's texts in a command's report: the summary of an import and why a file was skipped.
  WriteFile(Folder() + "/src/A.pas", "unit A;\r\nend.\r\n");
  WriteFile(Folder() + "/src/Bin.pas", QByteArray("unit B;\r\n\0\0", 11));
  for (const QString Code : {"en", "zh"}) {
    const TCliResult R = RunCliAsIs(
        {"--lang", Code, "--store", StoreFile(), "import", Folder() + "/src", "--group", "Imported " + Code});
    EXPECT_EQ(R.Status, 0) << R;
    const QString Skipped = Folder() + "/src/Bin.pas: ";
    EXPECT_TRUE(R.Text().contains(Code == "en"
                                      ? Skipped + "binary file (a NUL byte on line 2)\n"
                                      : Skipped + QStringLiteral("二进制文件 (第 2 行有 NUL 字节)\n")))
        << R;
    if (Code == "en") {
      EXPECT_TRUE(R.Text().startsWith("Imported folder: ")) << R;
      EXPECT_FALSE(HasHan(QString(R.Text()).remove(Folder()))) << R;
    }
  }

  // Every command's help is English through and through.
  for (const QString Command : {"groups", "list", "show", "search", "add", "import", "export", "mkgroup",
                                "rmgroup", "rename", "retag", "rm", "backup", "check", "compact"}) {
    const TCliResult R = RunCliAsIs({"--lang", "en", Command, "--help"});
    EXPECT_EQ(R.Status, 0) << R;
    EXPECT_TRUE(R.Text().startsWith("Usage: snippora-cli [global options] " + Command)) << R;
    EXPECT_FALSE(HasHan(R.Text())) << R;
  }
}

// What programs read is the same in both languages: JSON, search lines, exit statuses.
TEST_F(TCliLanguageTest, MachineReadableOutputDoesNotChangeWithTheLanguage)
{
  const QStringList Commands[] = {
      {"--json", "groups"},
      {"--json", "list"},
      {"--json", "show", "DefaultGroup", QStringLiteral("常用代码")},
      {"--json", "search", "-i", "unit"},
      {"search", "-i", "unit"},
      {"search", "--names-only", "Twin"},
      {"groups", "--names"},
      {"--json", "check"},
      {"search", "nothing like this"},
  };
  for (const QStringList &Command : Commands) {
    SCOPED_TRACE(Command.join(u' ').toStdString());
    const TCliResult English = RunCliAsIs(QStringList{"--lang", "en", "--store", StoreFile()} + Command);
    const TCliResult Chinese = RunCliAsIs(QStringList{"--lang", "zh", "--store", StoreFile()} + Command);
    EXPECT_EQ(English.Status, Chinese.Status) << English << Chinese;
    EXPECT_EQ(English.Out, Chinese.Out) << English << Chinese;
    EXPECT_TRUE(English.Err.isEmpty()) << English;
  }
}

// Without "--lang" the window's recorded choice decides, then the locale: Chinese for Chinese
// locales and for C/POSIX, English for any other. "--lang" wins over both; a language the program
// does not have is a usage error, told in the language the rest would give.
TEST_F(TCliLanguageTest, RecordedChoiceThenLocaleDecideWithoutLang)
{
  struct Case {
    QByteArray Recorded; // the data folder's [Language] entry; none when empty
    QString Locale;
    QStringList Lang; // "--lang X" or nothing
    bool English;
    int Status = 2;
  };
  const Case Cases[] = {
      {"", "LANG=en_US.UTF-8", {}, true},
      {"", "LANG=de_DE.UTF-8", {}, true},
      {"", "LANG=zh_CN.UTF-8", {}, false},
      {"", "LANG=zh_TW.UTF-8", {}, false},
      {"", "LC_ALL=C", {}, false},
      {"", "LANG=POSIX", {}, false},
      {"", "LANG=C.UTF-8", {}, false},
      {"", "LANG=en_US.UTF-8 LC_ALL=C.UTF-8", {}, false},
      {"", "LANG=C.UTF-8 LC_MESSAGES=en_GB.UTF-8", {}, true},
      {"", "", {}, false},
      {"en", "LC_ALL=C", {}, true},
      {"zh", "LANG=en_US.UTF-8", {}, false},
      {"EN", "LANG=zh_CN.UTF-8", {}, true},
      {"fr", "LANG=en_US.UTF-8", {}, true}, // not a language of the program: the locale decides
      {"en", "LC_ALL=C", {"--lang", "zh"}, false},
      {"zh", "LANG=en_US.UTF-8", {"--lang", "en"}, true},
      {"", "LANG=en_US.UTF-8", {"--lang", "fr"}, true},
      {"", "LC_ALL=C", {"--lang", "fr"}, false},
      {"en", "LC_ALL=C", {"--lang", ""}, true},
  };
  const QString Data = Folder() + "/data";
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Recorded.toStdString() + " | " + C.Locale.toStdString() + " | " +
                 C.Lang.join(u' ').toStdString());
    QDir(Data).removeRecursively();
    QDir().mkpath(Data);
    if (!C.Recorded.isEmpty()) RecordLanguage(Data, C.Recorded);
    const TCliResult R = RunCliAsIs(C.Lang + QStringList{"--data-dir", Data, "frobnicate"}, Locale(C.Locale));
    EXPECT_EQ(R.Status, C.Status) << R;
    const bool BadLang = !C.Lang.isEmpty() && C.Lang[1] != "en" && C.Lang[1] != "zh";
    const QString Message =
        BadLang ? (C.English ? "unknown language \"" : QStringLiteral("未知的语言 \"")) + C.Lang[1] + '"'
                : (C.English ? QStringLiteral("unknown command") : QStringLiteral("未知命令"));
    EXPECT_TRUE(R.Error().startsWith("snippora-cli: " + Message)) << R;
  }
}

// With "--store FILE" and no "--data-dir" the language is recorded in the usual data folder:
// here the program's own folder (a writable one, as for portable use).
TEST_F(TCliLanguageTest, StoreFileAloneReadsTheLanguageOfTheUsualDataFolder)
{
  const QString Bin = Folder() + "/bin";
  ASSERT_TRUE(QDir().mkpath(Bin));
  ASSERT_TRUE(QFile::copy(SNIPPORA_CLI, Bin + "/snippora-cli"));
  QProcess Process;
  QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
  Env.insert("LC_ALL", "C");
  Env.remove("LANGUAGE");
  Process.setProcessEnvironment(Env);
  for (const QByteArray Code : {"en", "zh"}) {
    RecordLanguage(Bin, Code);
    Process.start(Bin + "/snippora-cli", {"--store", StoreFile(), "list", "Nope"});
    ASSERT_TRUE(Process.waitForFinished(60000));
    EXPECT_EQ(Process.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(Process.readAllStandardError()),
              Code == "en" ? QString("snippora-cli: no group \"Nope\"\n")
                           : QStringLiteral("snippora-cli: 没有组 \"Nope\"\n"));
  }
}
