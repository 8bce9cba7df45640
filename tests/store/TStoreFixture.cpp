/*
 * Implements the fixture's helpers for store tests. SetUp checks the temporary folder and clears
 * the shared row collector, TearDown closes a store left open, and OpenStore points the store
 * under test at a file and key and creates the registry table. Query and Execute each open their
 * own keyed connection on the store file and close it before returning, so a test can inspect or
 * change the file beside the store. TCollectedRows is one process-wide, mutex-guarded collector:
 * the read callback fills it and tests read it back.
 */
#include "TStoreFixture.h"

#include <QFile>
#include <QProcess>
#include <sqlite3.h>

void TStoreFixture::SetUp()
{
  ASSERT_TRUE(FDir.isValid());
  TCollectedRows::Instance().Clear();
}

void TStoreFixture::TearDown()
{
  if (Store.Opened()) Store.Close();
}

void TStoreFixture::OpenStore(const QString &Key, const QString &File)
{
  // An empty File means the default store path.
  Store.SetFileName(File.isEmpty() ? StorePath() : File);
  Store.SetPassword(Key);
  Store.Open();
  Store.CreateTabNameTable();
}

namespace {

sqlite3 *OpenRaw(const QString &Path, const QString &Key)
{
  sqlite3 *Db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(Path.toUtf8().constData(), &Db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  const QByteArray K = Key.toUtf8();
  // An empty key skips sqlite3_key, leaving the connection unkeyed for plain files.
  if (!K.isEmpty()) sqlite3_key(Db, K.constData(), static_cast<int>(K.size()));
  return Db;
}

} // namespace

QStringList TStoreFixture::Query(const QByteArray &Sql, const QString &Key) const
{
  sqlite3 *Db = OpenRaw(StorePath(), Key);
  QStringList Rows;
  sqlite3_stmt *S = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(Db, Sql.constData(), -1, &S, nullptr), SQLITE_OK) << sqlite3_errmsg(Db);
  // S stays null when prepare fails, so the loop is skipped and finalize receives null.
  while (S && sqlite3_step(S) == SQLITE_ROW) {
    QStringList Cells;
    for (int C = 0; C < sqlite3_column_count(S); ++C) {
      const auto *T = reinterpret_cast<const char *>(sqlite3_column_text(S, C));
      // A NULL cell gives a null pointer from sqlite3_column_text and is written as "NULL".
      // Passing the byte count keeps each cell at its exact stored length.
      Cells.append(T ? QString::fromUtf8(T, sqlite3_column_bytes(S, C)) : QStringLiteral("NULL"));
    }
    Rows.append(Cells.join(u'|'));
  }
  sqlite3_finalize(S);
  sqlite3_close(Db);
  return Rows;
}

void TStoreFixture::Execute(const QByteArray &Sql, const QString &Key) const
{
  sqlite3 *Db = OpenRaw(StorePath(), Key);
  char *Error = nullptr;
  EXPECT_EQ(sqlite3_exec(Db, Sql.constData(), nullptr, nullptr, &Error), SQLITE_OK) << (Error ? Error : "");
  sqlite3_free(Error);
  sqlite3_close(Db);
}

QByteArray TStoreFixture::Shell(const QString &File, const QString &Key, const QByteArray &Sql)
{
  QProcess P;
  QByteArray Text = Sql;
  if (!Key.isEmpty()) Text.prepend("PRAGMA key='" + Key.toUtf8() + "';");
  // The statements go as one argument: the shell would drop carriage returns from input lines.
  P.start(QStringLiteral("sqlcipher"), {File, QString::fromUtf8(Text)});
  EXPECT_TRUE(P.waitForFinished(60000)) << "sqlcipher shell did not finish";
  // Standard output and standard error are returned together, so an engine error becomes part of
  // the text the test compares.
  return P.readAllStandardOutput() + P.readAllStandardError();
}

QByteArray TStoreFixture::FileBytes(const QString &Path)
{
  QFile F(Path);
  return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

void TCollectedRows::Clear()
{
  std::lock_guard Guard(Lock);
  Rows.clear();
  Names.clear();
  Counts.clear();
}

QStringList TCollectedRows::Column(int Index)
{
  std::lock_guard Guard(Lock);
  QStringList Out;
  for (const QByteArrayList &Row : Rows)
    Out.append(Row.value(Index).isNull() ? QStringLiteral("NULL") : QString::fromUtf8(Row.value(Index)));
  return Out;
}

TCollectedRows &TCollectedRows::Instance()
{
  static TCollectedRows Rows;
  return Rows;
}

int TCollectedRows::Collect(void *, int ColumnCount, char **ColumnValues, char **ColumnNames)
{
  TCollectedRows &R = Instance();
  std::lock_guard Guard(R.Lock);
  QByteArrayList Row;
  // Names is replaced on every row, so it holds only the column names of the last row.
  R.Names.clear();
  for (int C = 0; C < ColumnCount; ++C) {
    // A null value is kept as a null QByteArray, which Column later shows as "NULL".
    Row.append(ColumnValues[C] ? QByteArray(ColumnValues[C]) : QByteArray());
    R.Names.append(QByteArray(ColumnNames[C]));
  }
  R.Rows.push_back(Row);
  R.Counts.push_back(ColumnCount);
  return 0;
}
