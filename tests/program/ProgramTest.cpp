// The program as a whole, started as a user starts it: its command line, and SIGTERM and SIGINT
// in every state (idle, a box before the event loop runs, a box inside it, a reload, shutdown).
#include "store/TStoreKey.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <functional>

namespace {

const QString Program = QStringLiteral(SNIPPORA_PROGRAM);

// A store file made with the program's key: a registry and Groups groups "_1" ... of one code
// each.
void MakeStore(const QString &File, int Groups)
{
  sqlite3 *Db = nullptr;
  ASSERT_EQ(sqlite3_open(File.toUtf8().constData(), &Db), SQLITE_OK);
  const QByteArray Key = TStoreKey::Default().toUtf8();
  sqlite3_key(Db, Key.constData(), static_cast<int>(Key.size()));
  QByteArray Sql = "BEGIN; CREATE TABLE TABNames (ID INTEGER, TABNAME STRING);";
  for (int Id = 1; Id <= Groups; ++Id)
    Sql += QStringLiteral(
               "CREATE TABLE _%1 (ID INTEGER, CodeName STRING, Code BLOB, DelphiVersion INTEGER);"
               "INSERT INTO TABNames VALUES (%1, 'G%1'); INSERT INTO _%1 VALUES (1, 'C', 'unit C;', 1);")
               .arg(Id)
               .toUtf8();
  Sql += "COMMIT;";
  EXPECT_EQ(sqlite3_exec(Db, Sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(Db);
  sqlite3_close(Db);
}

// Overwrites the middle of the page that holds table Table, so that reading it fails.
void DamageTable(const QString &File, const QString &Table)
{
  sqlite3 *Db = nullptr;
  ASSERT_EQ(sqlite3_open(File.toUtf8().constData(), &Db), SQLITE_OK);
  const QByteArray Key = TStoreKey::Default().toUtf8();
  sqlite3_key(Db, Key.constData(), static_cast<int>(Key.size()));
  int PageSize = 0, RootPage = 0;
  sqlite3_stmt *S = nullptr;
  sqlite3_prepare_v2(Db, "PRAGMA page_size", -1, &S, nullptr);
  if (sqlite3_step(S) == SQLITE_ROW) PageSize = sqlite3_column_int(S, 0);
  sqlite3_finalize(S);
  sqlite3_prepare_v2(Db, "SELECT rootpage FROM sqlite_master WHERE name=?", -1, &S, nullptr);
  const QByteArray Name = Table.toUtf8();
  sqlite3_bind_text(S, 1, Name.constData(), static_cast<int>(Name.size()), SQLITE_STATIC);
  if (sqlite3_step(S) == SQLITE_ROW) RootPage = sqlite3_column_int(S, 0);
  sqlite3_finalize(S);
  sqlite3_close(Db);
  ASSERT_GT(PageSize, 0);
  ASSERT_GT(RootPage, 1);
  QFile F(File);
  ASSERT_TRUE(F.open(QIODevice::ReadWrite));
  ASSERT_TRUE(F.seek(qint64(RootPage - 1) * PageSize + PageSize / 2));
  F.write(QByteArray(64, '\x5A'));
}

void WriteFile(const QString &Path, const QByteArray &Bytes)
{
  QFile F(Path);
  ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  F.write(Bytes);
}

// The program run in a data folder of its own, its standard error gathered.
class TRun {
public:
  // ConfigHome: the user's configuration folder (XDG_CONFIG_HOME), when the test gives one.
  TRun(const QString &DataDir, const QStringList &Extra = {}, const QString &ConfigHome = {})
  {
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    Env.insert(QStringLiteral("SNIPPORA_LOG_DIALOGS"), QStringLiteral("1"));
    if (!ConfigHome.isEmpty()) Env.insert(QStringLiteral("XDG_CONFIG_HOME"), ConfigHome);
    FProcess.setProcessEnvironment(Env);
    FProcess.start(Program, QStringList{QStringLiteral("--data-dir"), DataDir} + Extra);
    EXPECT_TRUE(FProcess.waitForStarted(10000));
  }
  ~TRun()
  {
    if (FProcess.state() != QProcess::NotRunning) {
      FProcess.kill();
      FProcess.waitForFinished(5000);
    }
  }
  // Waits up to 20 s for Condition (checked every 20 ms); false when it never held.
  bool WaitFor(const std::function<bool()> &Condition)
  {
    QElapsedTimer Timer;
    Timer.start();
    while (!Condition()) {
      if (Timer.elapsed() > 20000 || FProcess.state() == QProcess::NotRunning) return Condition();
      FProcess.waitForReadyRead(20);
      FStderr += QString::fromUtf8(FProcess.readAllStandardError());
    }
    return true;
  }
  // Waits until the program has its own handlers of SIGTERM and SIGINT (a slow start, as under
  // the sanitizers, may take longer than any fixed pause): before, either signal ends it at once.
  bool WaitForSignalHandlers()
  {
    const QString Status = QStringLiteral("/proc/%1/status").arg(FProcess.processId());
    const quint64 Wanted = (quint64(1) << (SIGTERM - 1)) | (quint64(1) << (SIGINT - 1));
    return WaitFor([&] {
      QFile F(Status);
      if (!F.open(QIODevice::ReadOnly)) return false;
      for (const QByteArray &Line : F.readAll().split('\n'))
        if (Line.startsWith("SigCgt:"))
          return (Line.mid(7).trimmed().toULongLong(nullptr, 16) & Wanted) == Wanted;
      return false;
    });
  }
  bool WaitForDialog(const QString &Kind)
  {
    return WaitFor([&] { return FStderr.contains("snippora: dialog shown: " + Kind); });
  }
  // Sends Signal and waits (5 s at most) for the program to end; true when it ended with status 0.
  ::testing::AssertionResult EndsPromptlyOn(int Signal)
  {
    QElapsedTimer Timer;
    Timer.start();
    ::kill(static_cast<pid_t>(FProcess.processId()), Signal);
    if (!FProcess.waitForFinished(5000))
      return ::testing::AssertionFailure() << "still running 5 s after the signal";
    FStderr += QString::fromUtf8(FProcess.readAllStandardError());
    if (FProcess.exitStatus() != QProcess::NormalExit)
      return ::testing::AssertionFailure() << "ended by signal " << FProcess.exitCode() << "; stderr:\n"
                                           << FStderr.toStdString();
    if (FProcess.exitCode() != 0)
      return ::testing::AssertionFailure() << "exit status " << FProcess.exitCode() << "; stderr:\n"
                                           << FStderr.toStdString();
    return ::testing::AssertionSuccess() << "ended after " << Timer.elapsed() << " ms";
  }
  const QString &Stderr() const { return FStderr; }
  qint64 Pid() const { return FProcess.processId(); }

private:
  QProcess FProcess;
  QString FStderr;
};

class TTerminationTest : public ::testing::TestWithParam<int> {
protected:
  QTemporaryDir Dir;
  QString Data() const { return Dir.filePath(QStringLiteral("data")); }
  QString Store() const { return Dir.filePath(QStringLiteral("data/CodeData.db3")); }
  QString Config() const { return Dir.filePath(QStringLiteral("data/Config.ini")); }
  void SetUp() override
  {
    ASSERT_TRUE(Dir.isValid());
    ASSERT_TRUE(QDir().mkpath(Data()));
  }
};

TEST_P(TTerminationTest, Idle)
{
  TRun Run(Data());
  ASSERT_TRUE(Run.WaitFor([&] { return QFileInfo(Store()).size() > 0; }));
  QThread::msleep(300);
  EXPECT_TRUE(Run.EndsPromptlyOn(GetParam()));
  // The window closed as with its close button: the settings were written.
  EXPECT_TRUE(QFileInfo::exists(Config()));
}

// The window's placement is kept in the user's configuration folder, which every run of the
// program shares: a lock file there that a killed program left empty, or another program closing
// at the same moment, neither holds the closing window nor loses its placement.
TEST_P(TTerminationTest, WithAPlacementLockLeftByAKilledProgram)
{
  const QString ConfigHome = Dir.filePath(QStringLiteral("config"));
  ASSERT_TRUE(QDir().mkpath(ConfigHome + QStringLiteral("/Snippora")));
  WriteFile(ConfigHome + QStringLiteral("/Snippora/Window.ini.lock"), {});
  TRun Run(Data(), {}, ConfigHome);
  ASSERT_TRUE(Run.WaitForSignalHandlers());
  ASSERT_TRUE(Run.WaitFor([&] { return QFileInfo(Store()).size() > 0; }));
  QThread::msleep(300);
  EXPECT_TRUE(Run.EndsPromptlyOn(GetParam()));
  QFile Placement(ConfigHome + QStringLiteral("/Snippora/Window.ini"));
  ASSERT_TRUE(Placement.open(QIODevice::ReadOnly));
  EXPECT_TRUE(Placement.readAll().contains("Geometry=@ByteArray("));
  // Nothing but the placement is left in the folder.
  EXPECT_EQ(QDir(ConfigHome + QStringLiteral("/Snippora")).entryList(QDir::Files),
            (QStringList{QStringLiteral("Window.ini"), QStringLiteral("Window.ini.lock")}));
}

TEST_P(TTerminationTest, InABadSettingsBoxBeforeTheEventLoopRuns)
{
  WriteFile(Config(), "[Settings]\r\nMemoBKColor=abc\r\n");
  TRun Run(Data());
  ASSERT_TRUE(Run.WaitForDialog("message box")) << Run.Stderr().toStdString();
  QThread::msleep(200);
  EXPECT_TRUE(Run.EndsPromptlyOn(GetParam()));
}

TEST_P(TTerminationTest, InTheErrorBoxOfADamagedStoreBeforeTheEventLoopRuns)
{
  WriteFile(Store(), QByteArray(8192, 'd'));
  TRun Run(Data());
  ASSERT_TRUE(Run.WaitForDialog("message box")) << Run.Stderr().toStdString();
  QThread::msleep(200);
  EXPECT_TRUE(Run.EndsPromptlyOn(GetParam()));
  EXPECT_EQ(QFileInfo(Store()).size(), 8192);
}

TEST_P(TTerminationTest, InABoxInsideTheEventLoop)
{
  // The reload fails at the last group, whose page is damaged: its error box opens while the
  // window's event loop runs.
  MakeStore(Store(), 8);
  DamageTable(Store(), QStringLiteral("_8"));
  TRun Run(Data());
  ASSERT_TRUE(Run.WaitForDialog("message box")) << Run.Stderr().toStdString();
  QThread::msleep(200);
  EXPECT_TRUE(Run.EndsPromptlyOn(GetParam()));
}

TEST_P(TTerminationTest, DuringAReload)
{
  MakeStore(Store(), 100); // about 10 s of reload
  TRun Run(Data());
  ASSERT_TRUE(Run.WaitForSignalHandlers());
  // The window comes up and its reload runs right after; a second later is well inside the reload.
  QThread::msleep(1000);
  EXPECT_TRUE(Run.EndsPromptlyOn(GetParam()));
}

TEST_P(TTerminationTest, DuringAShutdownWhoseSettingsCannotBeWritten)
{
  // "Config.ini" cannot be written (a folder of that name): the failure goes to standard error.
  ASSERT_TRUE(QDir().mkpath(Config()));
  TRun Run(Data());
  ASSERT_TRUE(Run.WaitFor([&] { return QFileInfo(Store()).size() > 0; }));
  QThread::msleep(300);
  EXPECT_TRUE(Run.EndsPromptlyOn(GetParam()));
  EXPECT_TRUE(Run.Stderr().contains("Cannot create file")) << Run.Stderr().toStdString();
  EXPECT_FALSE(Run.Stderr().contains("dialog shown")) << Run.Stderr().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Signals, TTerminationTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int> &Info) {
                           return std::string(Info.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

// The command line: --help and --version print and touch no file; a wrong option or argument
// prints the usage to standard error and exits 2.
TEST(CommandLine, HelpVersionAndUnknownOptions)
{
  struct Case {
    QStringList Arguments;
    int Status;
    QString Stdout; // text the standard output starts with
    QString Stderr; // text the standard error contains
  };
  const Case Cases[] = {
      {{"--help"}, 0, "Usage: snippora [options]", ""},
      {{"-h"}, 0, "Usage: snippora [options]", ""},
      {{"--version"}, 0, "Snippora ", ""},
      {{"--bogus"}, 2, "", "Unknown option 'bogus'."},
      {{"--data-dir"}, 2, "", "Missing value after '--data-dir'."},
      {{"one.db3", "two.db3"}, 2, "", "two.db3"}, // one store file at most
      {{"--lang", "fr"}, 2, "", "\"fr\""},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Arguments.join(' ').toStdString());
    QTemporaryDir Dir;
    // A copy of the program in an empty writable folder: without --data-dir it would make its
    // files beside itself.
    const QString Copy = Dir.filePath(QStringLiteral("snippora"));
    ASSERT_TRUE(QFile::copy(Program, Copy));
    QProcess P;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.remove(QStringLiteral("DISPLAY"));
    Env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    Env.remove(QStringLiteral("QT_QPA_PLATFORM")); // no display is needed
    P.setProcessEnvironment(Env);
    P.start(Copy, C.Arguments);
    ASSERT_TRUE(P.waitForFinished(10000));
    EXPECT_EQ(P.exitCode(), C.Status);
    const QString Out = QString::fromLocal8Bit(P.readAllStandardOutput());
    const QString Err = QString::fromLocal8Bit(P.readAllStandardError());
    if (C.Stdout.isEmpty())
      EXPECT_TRUE(Out.isEmpty()) << Out.toStdString();
    else
      EXPECT_TRUE(Out.startsWith(C.Stdout)) << Out.toStdString();
    if (!C.Stderr.isEmpty()) {
      EXPECT_TRUE(Err.contains(C.Stderr)) << Err.toStdString();
      EXPECT_TRUE(Err.contains("Usage: snippora [options]")) << Err.toStdString();
    }
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"snippora"});
  }
}

// The usage in the language asked for: English descriptions with "--lang en", the program's own
// Chinese ones with "--lang zh", whatever the desktop's locale.
TEST(CommandLine, TheUsageIsInTheLanguageAskedFor)
{
  for (const auto &[Language, Text] : {std::pair{"en", "A notebook for Delphi (Object Pascal) source code."},
                                       std::pair{"zh", "Delphi (Object Pascal) 源代码笔记本."}}) {
    SCOPED_TRACE(Language);
    QTemporaryDir Dir;
    QProcess P;
    P.start(Program, {"--data-dir", Dir.path(), "--lang", Language, "--help"});
    ASSERT_TRUE(P.waitForFinished(10000));
    EXPECT_EQ(P.exitCode(), 0);
    const QString Out = QString::fromUtf8(P.readAllStandardOutput());
    EXPECT_TRUE(Out.contains(QString::fromUtf8(Text))) << Out.toStdString();
    EXPECT_TRUE(Out.contains("--lang <LANG>")) << Out.toStdString();
  }
  // A wrong option beside it: the usage on standard error is English too.
  QTemporaryDir Dir;
  QProcess P;
  P.start(Program, {"--data-dir", Dir.path(), "--lang", "en", "--bogus"});
  ASSERT_TRUE(P.waitForFinished(10000));
  EXPECT_EQ(P.exitCode(), 2);
  const QString Err = QString::fromUtf8(P.readAllStandardError());
  EXPECT_TRUE(Err.contains("A notebook for Delphi (Object Pascal) source code.")) << Err.toStdString();
}

// True when process Pid holds File open.
bool HoldsOpen(qint64 Pid, const QString &File)
{
  const QString Wanted = QFileInfo(File).canonicalFilePath();
  const QDir Fds(QStringLiteral("/proc/%1/fd").arg(Pid));
  for (const QFileInfo &Fd : Fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
    if (Fd.symLinkTarget() == Wanted) return true;
  return false;
}

// "snippora FILE" opens that store, as "Open Store" does, and records it in "Config.ini" for the
// next start; the usual store is not made. A file that is no store is told in a box.
TEST(CommandLine, AStoreFileGivenIsOpenedAndRecorded)
{
  QTemporaryDir Dir;
  const QString Data = Dir.filePath(QStringLiteral("data"));
  ASSERT_TRUE(QDir().mkpath(Data));
  ASSERT_TRUE(QDir().mkpath(Dir.filePath(QStringLiteral("elsewhere"))));
  const QString Store = Dir.filePath(QStringLiteral("elsewhere/Other.db3"));
  MakeStore(Store, 2);
  {
    TRun Run(Data, {Store});
    ASSERT_TRUE(Run.WaitFor([&] { return HoldsOpen(Run.Pid(), Store); })) << Run.Stderr().toStdString();
    EXPECT_TRUE(Run.EndsPromptlyOn(SIGTERM));
  }
  QFile Config(Data + QStringLiteral("/Config.ini"));
  ASSERT_TRUE(Config.open(QIODevice::ReadOnly));
  EXPECT_TRUE(Config.readAll().contains("DB3File=" + Store.toUtf8()));
  EXPECT_FALSE(QFileInfo::exists(Data + QStringLiteral("/CodeData.db3")));

  const QString Text = Dir.filePath(QStringLiteral("notes.txt"));
  WriteFile(Text, QByteArray(2048, 't'));
  TRun Run(Data, {QStringLiteral("--lang"), QStringLiteral("en"), Text});
  ASSERT_TRUE(Run.WaitForDialog(QStringLiteral("message box \"Snippora\""))) << Run.Stderr().toStdString();
  EXPECT_TRUE(Run.EndsPromptlyOn(SIGTERM));
}

} // namespace
