// Writes that survive a kill: the window's commands run in a child process that is killed at
// every step of their writes in turn; each time the files must hold the state before the command
// or the state after it, never a mix.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>

namespace {

const QByteArray DefaultKey = "_QuorbaxMelvint_";

struct TRun {
  bool Completed = false;
  bool Killed = false;
  QString Output;
};

TRun RunChild(const QStringList &Arguments)
{
  QProcess P;
  P.setProcessChannelMode(QProcess::MergedChannels);
  P.start(QStringLiteral(WRITE_KILL_CHILD), Arguments);
  TRun Run;
  if (!P.waitForFinished(120000)) {
    P.kill();
    P.waitForFinished();
    Run.Output = QStringLiteral("timed out");
    return Run;
  }
  Run.Output = QString::fromUtf8(P.readAll());
  Run.Completed = P.exitStatus() == QProcess::NormalExit && P.exitCode() == 0 &&
                  Run.Output.contains(QLatin1String("completed"));
  Run.Killed = P.exitStatus() == QProcess::CrashExit;
  return Run;
}

// Group ids of the registry rows, and of the group tables, of a store (opened as the next start
// opens it, which rolls back what a kill left unfinished).
struct TGroups {
  QMap<int, QString> Registry;
  QSet<int> Tables;
};

std::optional<TGroups> ReadGroups(const QString &Store)
{
  sqlite3 *Db = nullptr;
  if (sqlite3_open_v2(Store.toUtf8().constData(), &Db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(Db);
    return std::nullopt;
  }
  sqlite3_key(Db, DefaultKey.constData(), static_cast<int>(DefaultKey.size()));
  TGroups Groups;
  bool Ok = true;
  auto Each = [&](const char *Sql, auto &&Row) {
    sqlite3_stmt *S = nullptr;
    if (sqlite3_prepare_v2(Db, Sql, -1, &S, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(Db);
      Ok = false;
    }
    while (S && sqlite3_step(S) == SQLITE_ROW)
      Row(S);
    sqlite3_finalize(S);
  };
  Each("SELECT ID, TABNAME FROM TABNames", [&](sqlite3_stmt *S) {
    Groups.Registry.insert(sqlite3_column_int(S, 0),
                           QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(S, 1))));
  });
  Each("SELECT name FROM sqlite_master WHERE type='table' AND name LIKE '\\_%' ESCAPE '\\'",
       [&](sqlite3_stmt *S) {
         Groups.Tables.insert(
             QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(S, 0))).mid(1).toInt());
       });
  sqlite3_close(Db);
  if (!Ok) return std::nullopt;
  return Groups;
}

QString Describe(const TGroups &G)
{
  QStringList Rows;
  for (auto I = G.Registry.begin(); I != G.Registry.end(); ++I)
    Rows.append(QStringLiteral("%1=%2").arg(I.key()).arg(I.value()));
  QStringList Tables;
  for (int Id : G.Tables)
    Tables.append(QString::number(Id));
  Tables.sort();
  return QStringLiteral("registry {%1}, tables {%2}").arg(Rows.join(u','), Tables.join(u','));
}

// Runs the command with a kill at its 1st, 2nd, ... change until it completes; Check looks at
// what each kill left. Returns how many runs were killed.
template <typename TCheck> int KillAtEveryStep(const char *Mode, TCheck Check)
{
  int Kills = 0;
  for (int At = 1; At <= 200; ++At) {
    QTemporaryDir Dir;
    const TRun Run = RunChild({QString::fromLatin1(Mode), Dir.path(), QString::number(At)});
    const QString Store = Dir.filePath(QStringLiteral("CodeData.db3"));
    const std::optional<TGroups> Groups = ReadGroups(Store);
    if (!Groups) {
      ADD_FAILURE() << "kill at change " << At << ": store unreadable; " << Run.Output.toStdString();
      return Kills;
    }
    SCOPED_TRACE(QStringLiteral("kill at change %1: %2").arg(At).arg(Describe(*Groups)).toStdString());
    // Every group table has its registry row and every registry row its table.
    EXPECT_EQ(QSet<int>(Groups->Registry.keyBegin(), Groups->Registry.keyEnd()), Groups->Tables);
    Check(*Groups, Run.Completed);
    if (Run.Completed) return Kills;
    if (!Run.Killed) {
      ADD_FAILURE() << "the child failed: " << Run.Output.toStdString();
      return Kills;
    }
    ++Kills;
  }
  ADD_FAILURE() << "the command never completed";
  return Kills;
}

QList<QString> Names(const TGroups &G)
{
  return G.Registry.values();
}

TEST(WriteKill, ANewGroupIsMadeWholeOrNotAtAll)
{
  const int Kills = KillAtEveryStep("newgroup", [](const TGroups &G, bool Completed) {
    const QList<QString> N = Names(G);
    EXPECT_EQ(N.count(QStringLiteral("DefaultGroup")), 1);
    EXPECT_EQ(N.count(QStringLiteral("Killed")), Completed ? 1 : N.count(QStringLiteral("Killed")));
  });
  EXPECT_GE(Kills, 2);
}

TEST(WriteKill, ADeletedGroupGoesWholeOrNotAtAll)
{
  const int Kills = KillAtEveryStep("deletegroup", [](const TGroups &G, bool Completed) {
    const QList<QString> N = Names(G);
    EXPECT_EQ(N.count(QStringLiteral("DefaultGroup")), 1);
    EXPECT_EQ(N.count(QStringLiteral("Victim")), Completed ? 0 : 1);
  });
  EXPECT_GE(Kills, 2);
}

QByteArray ReadAll(const QString &Path)
{
  QFile F(Path);
  return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

// "Config.ini" is replaced whole: a kill while it is written (here: at a file size limit the
// write passes) leaves the previous file byte for byte.
TEST(WriteKill, ConfigIniIsTheOldFileOrTheNewOneAfterAKillWhileItIsWritten)
{
  QTemporaryDir Dir;
  const QString Config = Dir.filePath(QStringLiteral("Config.ini"));
  const QString Old = QString(3000, u'o');
  ASSERT_TRUE(RunChild({"config", Dir.path(), "-1", Old}).Completed);
  const QByteArray OldBytes = ReadAll(Config);
  ASSERT_TRUE(OldBytes.contains(Old.toUtf8()));

  const QString New = QString(4000, u'n');
  for (const qsizetype Limit :
       {qsizetype{0}, qsizetype{1}, qsizetype{100}, OldBytes.size() / 2, OldBytes.size() + 10}) {
    const TRun Run = RunChild({"config", Dir.path(), QString::number(Limit), New});
    EXPECT_FALSE(Run.Completed) << "limit " << Limit << ": the write was not cut";
    const QByteArray Left = ReadAll(Config);
    EXPECT_TRUE(Left == OldBytes) << "limit " << Limit << ": " << Left.size() << " bytes left of "
                                  << OldBytes.size();
  }
  ASSERT_TRUE(RunChild({"config", Dir.path(), "-1", New}).Completed);
  const QByteArray NewBytes = ReadAll(Config);
  EXPECT_TRUE(NewBytes.contains(New.toUtf8()));
  // The new value took the old one's place.
  EXPECT_EQ(NewBytes.size(), OldBytes.size() + 1000);
}

} // namespace
