/*
 * Supplies material for the benchmarks. A singleton, built on its first Get call, gathers Pascal
 * sources of 2 to 8 KB from /usr/share/fpcsrc, or falls back to 1,000 generated units when fewer
 * than 100 qualify. Text and WriteStore read that material. WriteStore, AddCode and DefaultTable
 * each open their own TRawDb connection on the store file and write or read its tables directly.
 * Any SQLite failure aborts the process instead of returning an error.
 */
#include "TBenchStore.h"

#include "model/TAnsiCodec.h"
#include "store/TStoreKey.h"

#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>

namespace {

// A source file is kept as a unit only if its size in bytes lies within these bounds; Text also
// reserves MaxUnit bytes of slack beyond the requested size.
constexpr qsizetype MinUnit = 2 * 1024;
constexpr qsizetype MaxUnit = 8 * 1024;

// A connection of its own to a store file; closing it leaves the engine up.
class TRawDb {
public:
  explicit TRawDb(const QString &FileName)
  {
    // A missing file is created; a failed open aborts.
    if (sqlite3_open_v2(FileName.toUtf8().constData(), &FDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
      std::abort();
    // The key is applied straight after opening and before any statement, so every later statement
    // runs against the keyed database.
    const QByteArray Key = TAnsiCodec::Encode(TStoreKey::Default());
    sqlite3_key(FDb, Key.constData(), static_cast<int>(Key.size()));
  }
  ~TRawDb() { sqlite3_close(FDb); }
  void Exec(const QByteArray &Sql)
  {
    if (sqlite3_exec(FDb, Sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
  }
  sqlite3_stmt *Prepare(const QByteArray &Sql)
  {
    sqlite3_stmt *S = nullptr;
    if (sqlite3_prepare_v2(FDb, Sql.constData(), -1, &S, nullptr) != SQLITE_OK) std::abort();
    return S;
  }
  // Binds the four columns in table order (ID, CodeName, Code, DelphiVersion) and resets the
  // statement, so the same statement can take the next row.
  void InsertCode(sqlite3_stmt *S, int Id, const QByteArray &Name, const QByteArray &Text, int Version)
  {
    sqlite3_bind_int(S, 1, Id);
    sqlite3_bind_text(S, 2, Name.constData(), static_cast<int>(Name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(S, 3, Text.constData(), static_cast<int>(Text.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(S, 4, Version);
    if (sqlite3_step(S) != SQLITE_DONE) std::abort();
    sqlite3_reset(S);
  }

private:
  sqlite3 *FDb = nullptr;
};

// The table name is pasted in unquoted, so Table must be a plain identifier such as "_123".
QByteArray GroupSchema(const QString &Table)
{
  return "CREATE TABLE IF NOT EXISTS " + Table.toUtf8() +
         " (\r\n  ID INTEGER,\r\n  CodeName STRING,\r\n  Code BLOB,\r\n  DelphiVersion INTEGER);";
}

// A unit of a few KB when the Pascal sources are missing.
QByteArray GeneratedUnit(int N)
{
  QByteArray S = "unit Generated" + QByteArray::number(N) + ";\r\n\r\ninterface\r\n\r\nuses SysUtils, Classes;\r\n\r\n";
  S += "type\r\n  TWorker" + QByteArray::number(N) + " = class(TObject)\r\n  private\r\n    FCount: Integer;\r\n"
       "  public\r\n    procedure Run(const Name: string);\r\n  end;\r\n\r\nimplementation\r\n\r\n";
  S += "procedure TWorker" + QByteArray::number(N) + ".Run(const Name: string);\r\nvar\r\n  I: Integer;\r\nbegin\r\n";
  // Adds numbered lines until the text reaches 3 KB, which keeps each generated unit within
  // MinUnit and MaxUnit.
  for (int I = 0; S.size() < 3 * 1024; ++I)
    S += "  if (FCount > $" + QByteArray::number(I, 16) + ") and (Name <> 'it''s') then { count }\r\n    Inc(FCount, " +
         QByteArray::number(I) + "); // step\r\n";
  return S + "end;\r\n\r\nend.\r\n";
}

} // namespace

TBenchStore::TBenchStore()
{
  QDirIterator It(QStringLiteral("/usr/share/fpcsrc"), {QStringLiteral("*.pas"), QStringLiteral("*.pp")},
                  QDir::Files, QDirIterator::Subdirectories);
  while (It.hasNext()) FAllFiles << It.next();
  // Sorting fixes the order, so every run reads the same files.
  std::sort(FAllFiles.begin(), FAllFiles.end());
  for (const QString &Path : FAllFiles) {
    QFile F(Path);
    // Files outside the size bounds, or unreadable ones, are skipped as units but stay in
    // FAllFiles.
    if (F.size() < MinUnit || F.size() > MaxUnit || !F.open(QIODevice::ReadOnly)) continue;
    FUnits << F.readAll();
  }
  FOrigin = QStringLiteral("fpc-source");
  // With too little real material, FAllFiles is emptied as well, so Text then draws on the
  // generated units.
  if (FUnits.size() < 100) {
    FUnits.clear();
    FAllFiles.clear();
    FOrigin = QStringLiteral("generated");
    for (int I = 0; I < 1000; ++I) FUnits << GeneratedUnit(I);
  }
}

const TBenchStore &TBenchStore::Get()
{
  static const TBenchStore Store;
  return Store;
}

// Cycles through FAllFiles, rereading each file from disk, or through FUnits when there are no
// files, until at least Size bytes are gathered. FAllFiles holds every matched file, whatever its
// size.
QByteArray TBenchStore::Text(qsizetype Size) const
{
  QByteArray Out;
  Out.reserve(Size + MaxUnit);
  for (int I = 0; Out.size() < Size; ++I) {
    if (FAllFiles.isEmpty()) {
      Out += FUnits[I % FUnits.size()];
      continue;
    }
    QFile F(FAllFiles[I % FAllFiles.size()]);
    if (F.open(QIODevice::ReadOnly)) Out += F.readAll();
  }
  const qsizetype End = Out.lastIndexOf('\n', Size - 1);
  // Cuts after the last line end before Size. For example, with Size 100 and the last line end at
  // index 90, 91 bytes are kept. With no line end past index 0, the text is cut at exactly Size.
  Out.truncate(End > 0 ? End + 1 : Size);
  return Out;
}

void TBenchStore::WriteStore(const QString &FileName, int GroupCount, int CodesPerGroup)
{
  const TBenchStore &Material = Get();
  // The fixed seed gives the same group and code ids on every run.
  QRandomGenerator Random(20261212);
  TRawDb Db(FileName);
  Db.Exec("CREATE TABLE IF NOT EXISTS TABNames (\r\n  ID INTEGER,\r\n  TABNAME STRING);");
  Db.Exec("BEGIN;");
  sqlite3_stmt *Name = Db.Prepare("INSERT INTO \"TABNames\" VALUES (?,?);");
  QSet<int> GroupIds;
  int Unit = 0;
  for (int G = 0; G < GroupCount; ++G) {
    int GroupId = 0;
    do GroupId = static_cast<int>(Random.bounded(99999999u));
    while (GroupIds.contains(GroupId));
    GroupIds.insert(GroupId);
    // Tables are named "_" plus the group id, which is the form DefaultTable rebuilds.
    const QString Table = QStringLiteral("_%1").arg(GroupId);
    const QByteArray GroupName = G == 0 ? QByteArray("DefaultGroup") : QStringLiteral("分组 %1").arg(G).toUtf8();
    sqlite3_bind_int(Name, 1, GroupId);
    sqlite3_bind_text(Name, 2, GroupName.constData(), static_cast<int>(GroupName.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(Name) != SQLITE_DONE) std::abort();
    sqlite3_reset(Name);
    Db.Exec(GroupSchema(Table));
    sqlite3_stmt *Insert = Db.Prepare("INSERT INTO " + Table.toUtf8() + " VALUES (?,?,?,?);");
    QSet<int> CodeIds;
    for (int C = 0; C < CodesPerGroup; ++C) {
      int CodeId = 0;
      // Code ids are unique only within their group.
      do CodeId = static_cast<int>(Random.bounded(999999u));
      while (CodeIds.contains(CodeId));
      CodeIds.insert(CodeId);
      // Unit runs across all groups, so codes take units in turn and wrap to the first unit after
      // the last.
      const QByteArray Code = Material.Units()[Unit++ % Material.Units().size()];
      Db.InsertCode(Insert, CodeId, TAnsiCodec::Encode(QStringLiteral("代码单元 %1-%2").arg(G).arg(C)), Code,
                    C % 14);
    }
    sqlite3_finalize(Insert);
  }
  sqlite3_finalize(Name);
  Db.Exec("COMMIT;");
}

// Inserts one row with version 1 outside any explicit transaction. The table must already exist.
void TBenchStore::AddCode(const QString &FileName, const QString &Table, int Id, const QString &Name,
                          const QByteArray &Text)
{
  TRawDb Db(FileName);
  sqlite3_stmt *Insert = Db.Prepare("INSERT INTO " + Table.toUtf8() + " VALUES (?,?,?,?);");
  Db.InsertCode(Insert, Id, TAnsiCodec::Encode(Name), Text, 1);
  sqlite3_finalize(Insert);
}

QString TBenchStore::DefaultTable(const QString &FileName)
{
  TRawDb Db(FileName);
  sqlite3_stmt *S = Db.Prepare("SELECT ID FROM TABNames WHERE TABNAME='DefaultGroup';");
  QString Table;
  // Returns an empty string when no "DefaultGroup" row exists.
  if (sqlite3_step(S) == SQLITE_ROW) Table = QStringLiteral("_%1").arg(sqlite3_column_int(S, 0));
  sqlite3_finalize(S);
  return Table;
}
