/*
 * Implements the harness declared in CliTest.h. RunCliAsIs starts the snippora-cli binary as a
 * child process with an adjusted environment and returns its status, stdout and stderr. RunCli
 * adds "--lang zh", and TCliTest::Run also adds this test's store. The fixture store is built once
 * per process by driving a real TMainForm over a temporary data folder, and its bytes are kept in
 * the static inside TFixtureStore::Get. SetUp writes those bytes into a new folder for each test,
 * so a test changes only its own copy; StoreLines reads that copy back through TCodeCatalog.
 */
#include "CliTest.h"

#include "AppTest.h"
#include "app/TDataDir.h"
#include "app/TMainForm.h"
#include "model/TAnsiCodec.h"
#include "store/TCodeCatalog.h"
#include "store/TStoreKey.h"

#include <QDir>
#include <QFile>
#include <QProcess>

// gtest calls this for each "<< R" on a failed check. Each stream is cut to 2000 bytes, so a
// failure that prints the 2 MB fixture code stays readable.
std::ostream &operator<<(std::ostream &Os, const TCliResult &R)
{
  return Os << "status " << R.Status << "\n--- stdout:\n"
            << R.Out.left(2000).toStdString() << "\n--- stderr:\n"
            << R.Err.left(2000).toStdString();
}

TCliResult RunCliAsIs(const QStringList &Arguments, const QHash<QString, QString> &Environment)
{
  QProcess Process;
  QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
  // An empty value removes the variable rather than setting it to empty. For example,
  // {"SNIPPORA_STORE_KEY", ""} makes the child run without that variable even when the test
  // process has it.
  for (auto It = Environment.begin(); It != Environment.end(); ++It) {
    if (It.value().isEmpty())
      Env.remove(It.key());
    else
      Env.insert(It.key(), It.value());
  }
  Process.setProcessEnvironment(Env);
  Process.start(QStringLiteral(SNIPPORA_CLI), Arguments);
  // With stdin closed, a read of standard input in the tool sees end of file at once instead of
  // blocking until the 60 s limit.
  Process.closeWriteChannel();
  TCliResult Result;
  // On timeout the child is killed and reaped, Status keeps its default of -1, and the failure is
  // recorded without stopping the test.
  if (!Process.waitForFinished(60000)) {
    Process.kill();
    Process.waitForFinished();
    ADD_FAILURE() << "snippora-cli did not end: " << Arguments.join(u' ').toStdString();
    return Result;
  }
  Result.Out = Process.readAllStandardOutput();
  Result.Err = Process.readAllStandardError();
  // A crash gives CrashExit, which leaves Status at -1; only a normal exit copies the exit code.
  if (Process.exitStatus() == QProcess::NormalExit) Result.Status = Process.exitCode();
  return Result;
}

TCliResult RunCli(const QStringList &Arguments, const QHash<QString, QString> &Environment)
{
  return RunCliAsIs(QStringList{QStringLiteral("--lang"), QStringLiteral("zh")} + Arguments, Environment);
}

namespace {

QString BigText()
{
  QString Text;
  // Lines are appended until the text holds at least 2 * 1024 * 1024 QChars. The last line may go
  // past that, so the code is never shorter than 2 MB of UTF-16 units.
  for (int I = 0; Text.size() < 2 * 1024 * 1024; ++I)
    Text += QStringLiteral("// line %1 of a big unit\r\n").arg(I);
  return Text;
}

// Runs the window over a fresh data folder, makes the fixture's groups and codes with the
// window's own operations, closes it and keeps the file.
TFixtureStore MakeWithWindow()
{
  TFixtureStore Fixture;
  QTemporaryDir Dir;
  // (Made on first use, perhaps inside a test that has set its own data folder: put it back.)
  const QString Caller = TDataDir::Current();
  TDataDir::SetCurrent(Dir.path());
  {
    TMainForm Form;
    Form.show();
    const auto Settle = [&Form] {
      // Polls Reloading at most 2000 times, each with 5 ms of event processing and a 2 ms sleep,
      // about 14 s in all. A final processEvents then runs whatever work is still queued.
      for (int I = 0; I < 2000 && Form.Reloading(); ++I) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
      }
      QCoreApplication::processEvents();
    };
    Settle();
    const auto Group = [&](const QString &Name) {
      // The default group is not created: it is taken as the first node of the tree, which the
      // window already has.
      if (Name == QLatin1String(TCodeCatalog::DefaultGroupName)) return Form.FNodes.first();
      PVirtualNode Node = nullptr;
      EXPECT_TRUE(Form.CreateGroup(Name, Node));
      Form.FNodes.append(Node);
      return Node;
    };
    const auto Add = [&](PVirtualNode Group, const QString &Name, const QString &Text,
                         TDelphiVersion Version) {
      // A group's codes live in a table named "_" plus the group's TabID, so TabID 7 gives the
      // table "_7".
      const QString Table = QStringLiteral("_%1").arg(Form.NodeData(Group)->TabID);
      return Form.NodeData(Form.AddMemberTreeNode(Table, Name, Text, Version, Group))->ID;
    };
    const PVirtualNode Default = Group("DefaultGroup");
    const PVirtualNode Tools = Group(QStringLiteral("工具 %1"));
    const PVirtualNode Same1 = Group("Same");
    // The second "Same" group keeps no node and gets no code. The two same-named groups then
    // differ only in whether they hold a code, and SameWithCode records the first one.
    Group("Same");
    Fixture.SameWithCode = Form.NodeData(Same1)->TabID;
    const PVirtualNode Broken = Group("Line\nBreak");
    Fixture.CodeIds["DefaultGroup/Unit1"] =
        Add(Default, "Unit1", "unit Unit1;\r\n\r\ninterface\r\n\r\nimplementation\r\n\r\nend.\r\n", Delphi7);
    Fixture.CodeIds["DefaultGroup/O'Brien \"q\" 100%"] =
        Add(Default, "O'Brien \"q\" 100%", "// 100% 'quoted' \"text\"\r\n", DelphiXE2);
    Fixture.CodeIds[QStringLiteral("DefaultGroup/常用代码")] =
        Add(Default, QStringLiteral("常用代码"), QStringLiteral("// 中文注释\r\nunit 常用;\r\n"), Delphi2010);
    // Two codes with the same name in one group. A "group/code" key in CodeIds would collide, so
    // their IDs go to TwinIds in the order they were added.
    Fixture.TwinIds = {Add(Default, "Twin", "a", Delphi7), Add(Default, "Twin", "b", Delphi7)};
    Fixture.CodeIds[QStringLiteral("工具 %1/Big")] = Add(Tools, "Big", BigText(), VersionUnknown);
    Fixture.CodeIds[QStringLiteral("工具 %1/Empty")] = Add(Tools, "Empty", "", VersionUnknown);
    Add(Same1, "x", "x", Delphi7);
    Fixture.CodeIds["Line\nBreak/x"] = Add(Broken, "x", "y", Delphi7);
    Form.close();
    Settle();
  }
  {
    // The groups as the window shows them when it opens the store.
    TMainForm Form;
    Form.show();
    // Waits for the reopened window to finish loading before FNodes is read, with the same limits
    // as Settle.
    for (int I = 0; I < 2000 && Form.Reloading(); ++I) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      QThread::msleep(2);
    }
    // GroupOrder keeps the tree's order. IDs of groups named "Same" go to SameIds, because the
    // name-keyed GroupIds could hold only one of them.
    for (const PVirtualNode Node : Form.FNodes) {
      const TNodeData *Data = Form.NodeData(Node);
      const QString Name = Data->Name.ToString();
      Fixture.GroupOrder.append(Name);
      if (Name == QLatin1String("Same"))
        Fixture.SameIds.append(Data->TabID);
      else
        Fixture.GroupIds[Name] = Data->TabID;
    }
    EXPECT_EQ(Fixture.SameIds.size(), 2);
    Form.close();
    for (int I = 0; I < 2000 && Form.Reloading(); ++I) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      QThread::msleep(2);
    }
  }
  TDataDir::SetCurrent(Caller);
  QFile File(Dir.filePath("CodeData.db3"));
  EXPECT_TRUE(File.open(QIODevice::ReadOnly));
  Fixture.Bytes = File.readAll();
  // The store must be larger than the 2 MB code; this confirms that code reached the file.
  EXPECT_GT(Fixture.Bytes.size(), 2 * 1024 * 1024);
  // Failures the window reported while the fixture was being built would leave every test starting
  // from a wrong store, so they fail here.
  EXPECT_TRUE(ReportedFailures.isEmpty()) << ReportedFailures.join("\n").toStdString();
  return Fixture;
}

} // namespace

const TFixtureStore &TFixtureStore::Get()
{
  // A function-local static: it is built on the first call and then shared by every test in the
  // process. C++ makes its initialization thread-safe.
  static const TFixtureStore Fixture = MakeWithWindow();
  return Fixture;
}

void TCliTest::SetUp()
{
  ASSERT_TRUE(FDir.isValid());
  // The folder name holds spaces, quotes and "%1", so store paths passed to the tool and echoed in
  // its messages take that form.
  FFolder = FDir.filePath(QStringLiteral("数据 %1 '%2' \"x\""));
  ASSERT_TRUE(QDir().mkpath(FFolder));
  QFile File(StoreFile());
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  // A short write would give every later check in the test a truncated store, so the size written
  // is checked.
  ASSERT_EQ(File.write(Fixture().Bytes), Fixture().Bytes.size());
}

QByteArray TCliTest::StoreBytes() const
{
  QFile File(StoreFile());
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

TCliResult TCliTest::Run(const QStringList &Arguments, const QHash<QString, QString> &Environment) const
{
  return RunCli(QStringList{QStringLiteral("--store"), StoreFile()} + Arguments, Environment);
}

QStringList TCliTest::StoreLines() const
{
  TSQliteStraw Store;
  Store.SetFileName(StoreFile());
  // Opens the store with TStoreKey::Default, so StoreLines fails to read a store whose key a test
  // has changed.
  Store.SetPassword(TStoreKey::Default());
  Store.Open();
  TCodeCatalog Catalog(Store);
  QStringList Lines;
  for (const TCodeCatalog::TGroup &Group : Catalog.Groups())
    for (const TCodeCatalog::TCode &Code : Catalog.Codes(Group))
      Lines.append(
          QStringLiteral("%1/#%2 %3 %4")
              .arg(Group.Name, QString::number(Code.ID), Code.Name, QString::number(Code.DelphiVersion)));
  Store.Close();
  return Lines;
}
