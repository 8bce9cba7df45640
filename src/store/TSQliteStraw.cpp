#include "TSQliteStraw.h"

#include "ESQLite3.h"
#include "TSetCodeStream.h"
#include "model/TAnsiCodec.h"
#include "model/TCodeLines.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// A table or column name as a double-quoted identifier (inner quotes doubled), in UTF-8.
QByteArray Quoted(const QString &Name)
{
  QByteArray Out = Name.toUtf8();
  Out.replace('"', "\"\"");
  return '"' + Out + '"';
}

QByteArray Quoted(const char *Name)
{
  return Quoted(QString::fromLatin1(Name));
}

// True for a group table name: "_" and decimal digits. Those go bare into CREATE TABLE so the
// stored schema text stays the one every store has; any other name is quoted there too.
bool IsGroupTableName(const QString &Name)
{
  if (Name.size() < 2 || Name[0] != u'_') return false;
  return std::all_of(Name.begin() + 1, Name.end(), [](QChar C) { return C >= u'0' && C <= u'9'; });
}

// Zero-terminated text of a result table cell, or of a column, decoded from UTF-8.
QString FromUtf8(const char *Text)
{
  return Text ? QString::fromUtf8(Text) : QString();
}

} // namespace

// One operation in flight: registers the calling thread with the store (Close waits for it) and
// holds the connection's mutex for the whole operation, so the steps of one operation and the
// engine's message of a failure are not interleaved with another thread's. Db() is null when the
// store is closed or closing (a thread already inside may still nest calls from a row callback).
class TSQliteStraw::TUse {
public:
  explicit TUse(TSQliteStraw &Store) : FStore(Store)
  {
    {
      std::lock_guard Guard(Store.FUseLock);
      const auto Self = std::this_thread::get_id();
      const bool Inside = std::find(Store.FUsers.begin(), Store.FUsers.end(), Self) != Store.FUsers.end();
      if (!Store.FDataBase || (Store.FClosing && !Inside)) return;
      Store.FUsers.push_back(Self);
      FDb = Store.FDataBase;
    }
    // Taken outside FUseLock: the thread holding the connection may need FUseLock to finish.
    sqlite3_mutex_enter(sqlite3_db_mutex(FDb));
  }
  ~TUse()
  {
    if (!FDb) return;
    sqlite3_mutex_leave(sqlite3_db_mutex(FDb));
    std::lock_guard Guard(FStore.FUseLock);
    auto &Users = FStore.FUsers;
    Users.erase(std::find(Users.begin(), Users.end(), std::this_thread::get_id()));
    if (Users.empty()) FStore.FIdle.notify_all();
  }
  TUse(const TUse &) = delete;
  TUse &operator=(const TUse &) = delete;

  sqlite3 *Db() const { return FDb; }
  // The connection, or ESQLite3 (misuse) when the store is not open.
  sqlite3 *OpenDb() const
  {
    if (!FDb) throw ESQLite3(SQLITE_MISUSE);
    return FDb;
  }

private:
  TSQliteStraw &FStore;
  sqlite3 *FDb = nullptr;
};

namespace {

// Finalizes a prepared statement on every path.
struct TFinalizer {
  void operator()(sqlite3_stmt *Statement) const { sqlite3_finalize(Statement); }
};
using TStatement = std::unique_ptr<sqlite3_stmt, TFinalizer>;

} // namespace

TSQliteStraw::~TSQliteStraw()
{
  if (FOpened.load()) {
    try {
      Close();
    } catch (...) {
    }
  }
}

int TSQliteStraw::CheckResult(sqlite3 *Db, int Code)
{
  const int Primary = Code & 0xFF;
  if (Primary == SQLITE_OK || Primary == SQLITE_ROW || Primary == SQLITE_DONE) return Code;
  if (!Db) throw ESQLite3(Code);
  throw ESQLite3(Code, QString::fromUtf8(sqlite3_errmsg(Db)));
}

void TSQliteStraw::ExecuteAll(sqlite3 *Db, const QByteArray &Text)
{
  const char *Rest = Text.constData();
  const char *End = Rest + Text.size();
  while (Rest < End) {
    sqlite3_stmt *Statement = nullptr;
    const char *Tail = nullptr;
    CheckResult(Db, sqlite3_prepare_v2(Db, Rest, static_cast<int>(End - Rest) + 1, &Statement, &Tail));
    if (Statement) {
      int Result;
      do {
        Result = sqlite3_step(Statement);
      } while ((Result & 0xFF) == SQLITE_ROW);
      const int Finish = sqlite3_finalize(Statement);
      if ((Result & 0xFF) < 2 && Finish != SQLITE_OK) Result = Finish;
      CheckResult(Db, Result);
    }
    if (!Tail || Tail <= Rest) break;
    Rest = Tail;
  }
}

sqlite3_stmt *TSQliteStraw::PrepareStatement(sqlite3 *Db, const QByteArray &Text)
{
  sqlite3_stmt *Statement = nullptr;
  const int Result =
      sqlite3_prepare_v2(Db, Text.constData(), static_cast<int>(Text.size()), &Statement, nullptr);
  if ((Result & 0xFF) != SQLITE_OK) {
    sqlite3_finalize(Statement);
    CheckResult(Db, Result);
  }
  return Statement;
}

void TSQliteStraw::FinishStatement(sqlite3_stmt *&Statement)
{
  sqlite3_finalize(Statement);
  Statement = nullptr;
}

// Runs one statement whose parameters are Value (text, when not null) and then ID; True exactly
// when it ran to its end. Never raises.
bool TSQliteStraw::ExecuteBoolean(sqlite3 *Db, const QByteArray &Text, const QByteArray *Value, int ID)
{
  if (!Db) return false;
  sqlite3_stmt *Raw = nullptr;
  if (sqlite3_prepare_v2(Db, Text.constData(), static_cast<int>(Text.size()), &Raw, nullptr) != SQLITE_OK) {
    sqlite3_finalize(Raw);
    return false;
  }
  TStatement Statement(Raw);
  int Index = 1;
  if (Value && sqlite3_bind_text(Raw, Index++, Value->constData(), static_cast<int>(Value->size()),
                                 SQLITE_STATIC) != SQLITE_OK)
    return false;
  if (sqlite3_bind_int(Raw, Index, ID) != SQLITE_OK) return false;
  if (sqlite3_step(Raw) != SQLITE_DONE) return false;
  return sqlite3_finalize(Statement.release()) == SQLITE_OK;
}

QStringList TSQliteStraw::ListTables(sqlite3 *Db)
{
  QStringList List;
  if (!Db) return List;
  char **Result = nullptr;
  int Rows = 0;
  int Columns = 0;
  char *Error = nullptr;
  const int Code = sqlite3_get_table(Db, "select name from sqlite_master where type='table' order by name;",
                                     &Result, &Rows, &Columns, &Error);
  if (Code == SQLITE_OK) {
    for (int I = Columns; I < (Rows + 1) * Columns; ++I)
      List.append(FromUtf8(Result[I]));
  }
  sqlite3_free_table(Result);
  sqlite3_free(Error);
  return List;
}

// Commits the open transaction; when that fails, rolls it back (so no later write is left
// waiting in a transaction nobody will commit) and raises.
void TSQliteStraw::CommitOrRollBack(sqlite3 *Db)
{
  try {
    ExecuteAll(Db, "COMMIT TRANSACTION;");
  } catch (const ESQLite3 &) {
    if (!sqlite3_get_autocommit(Db)) sqlite3_exec(Db, "ROLLBACK TRANSACTION;", nullptr, nullptr, nullptr);
    throw;
  }
}

void TSQliteStraw::Open()
{
  if (FOpened.load() || FDataBase) Close();
  sqlite3_initialize();
  sqlite3 *Db = nullptr;
  const int Result =
      sqlite3_open_v2(FFileName.toUtf8().constData(), &Db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (Result != SQLITE_OK) {
    // Take the message before the failed handle goes: nothing is left open.
    const QString Message = Db ? QString::fromUtf8(sqlite3_errmsg(Db)) : QString();
    sqlite3_close(Db);
    if (Message.isEmpty()) throw ESQLite3(Result);
    throw ESQLite3(Result, Message);
  }
  QByteArray Key = TAnsiCodec::Encode(FPassword);
  if (!Key.isEmpty()) {
    sqlite3_key(Db, Key.constData(), static_cast<int>(Key.size()));
    Key.fill('\0');
  }
  // Fails harmlessly (and is retried by the first real statement) when the key is wrong.
  const QByteArray Cache = "PRAGMA cache_size=-" + QByteArray::number(CacheSizeKiB) + ";";
  sqlite3_exec(Db, Cache.constData(), nullptr, nullptr, nullptr);
  // Another process reading the file (a backup, the sqlcipher shell) holds its lock only briefly:
  // wait for it rather than fail a save at once.
  sqlite3_busy_timeout(Db, BusyTimeoutMs);
  {
    std::lock_guard Guard(FUseLock);
    FDataBase = Db;
    FClosing = false;
  }
  FOpened.store(true);
}

void TSQliteStraw::Close()
{
  sqlite3 *Db = nullptr;
  {
    std::unique_lock Guard(FUseLock);
    if (std::find(FUsers.begin(), FUsers.end(), std::this_thread::get_id()) != FUsers.end())
      throw ESQLite3(SQLITE_MISUSE);
    if (FDataBase) {
      FClosing = true;
      FIdle.wait(Guard, [this] { return FUsers.empty(); });
    }
    // Once the handle is gone from the store no thread can reach it; it is closed outside the
    // lock, which threads take while they hold the connection's mutex.
    Db = FDataBase;
    FDataBase = nullptr;
    FClosing = false;
  }
  sqlite3_close(Db);
  FOpened.store(false);
  sqlite3_shutdown();
}

void TSQliteStraw::Interrupt()
{
  std::lock_guard Guard(FUseLock);
  if (FDataBase) sqlite3_interrupt(FDataBase);
}

QStringList TSQliteStraw::Tables()
{
  TUse Use(*this);
  return ListTables(Use.Db());
}

bool TSQliteStraw::TableExistsed(const QString &table)
{
  return Tables().contains(table, Qt::CaseSensitive);
}

void TSQliteStraw::CreateTable(const QString &Table)
{
  TUse Use(*this);
  const QByteArray Name = IsGroupTableName(Table) ? Table.toUtf8() : Quoted(Table);
  const QByteArray Text = "CREATE TABLE IF NOT EXISTS " + Name + " (" + "\r\n  " + ColumnID + " INTEGER," +
                          "\r\n  " + ColumnCodeName + " STRING," + "\r\n  " + ColumnCode + " BLOB," +
                          "\r\n  " + ColumnDelphiVersion + " INTEGER);";
  ExecuteAll(Use.OpenDb(), Text);
}

void TSQliteStraw::CreateTabNameTable()
{
  TUse Use(*this);
  ExecuteAll(Use.OpenDb(), "CREATE TABLE IF NOT EXISTS TABNames (\r\n  ID INTEGER,\r\n  TABNAME STRING);");
}

void TSQliteStraw::InsertTabName(const QString &TabName, int TabID)
{
  TUse Use(*this);
  sqlite3 *Db = Use.OpenDb();
  // The name is text of a numeric-affinity column: a well-formed number is stored as that number.
  const QByteArray Name = TabName.toUtf8();
  TStatement Statement(PrepareStatement(Db, "INSERT INTO \"TABNames\" VALUES (?,?);"));
  CheckResult(Db, sqlite3_bind_int(Statement.get(), 1, TabID));
  CheckResult(Db, sqlite3_bind_text(Statement.get(), 2, Name.constData(), static_cast<int>(Name.size()),
                                    SQLITE_STATIC));
  CheckResult(Db, sqlite3_step(Statement.get()));
}

bool TSQliteStraw::TabNameExistsed(const QString &TabName, int &TabID)
{
  TUse Use(*this);
  sqlite3 *Db = Use.Db();
  if (!Db) return false;
  const QByteArray Name = TabName.toUtf8();
  sqlite3_stmt *Raw = nullptr;
  if (sqlite3_prepare_v2(Db, "SELECT * FROM \"TABNames\" WHERE \"TABNAME\"=?;", -1, &Raw, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(Raw);
    return false;
  }
  TStatement Statement(Raw);
  if (sqlite3_bind_text(Raw, 1, Name.constData(), static_cast<int>(Name.size()), SQLITE_STATIC) != SQLITE_OK)
    return false;
  // With several matching rows the last one counts.
  QString Cells[2];
  int Result;
  while ((Result = sqlite3_step(Raw)) == SQLITE_ROW) {
    const int Count = std::min(sqlite3_column_count(Raw), 2);
    for (int C = 0; C < Count; ++C)
      Cells[C] = FromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(Raw, C)));
  }
  if (Result != SQLITE_DONE) return false;
  if (Cells[0].isEmpty() && Cells[1].isEmpty()) return false;
  bool IsNumber = false;
  const int Found = Cells[0].toInt(&IsNumber, 10);
  if (!IsNumber) return false; // a registry row without a usable id names no group table
  TabID = Found;
  return true;
}

QString TSQliteStraw::ReadTabName(int TabID)
{
  TUse Use(*this);
  sqlite3 *Db = Use.OpenDb();
  TStatement Statement(PrepareStatement(Db, "SELECT \"TABNAME\" FROM \"TABNames\" WHERE \"ID\"=?"));
  CheckResult(Db, sqlite3_bind_int(Statement.get(), 1, TabID));
  QString Name;
  if (CheckResult(Db, sqlite3_step(Statement.get())) == SQLITE_ROW) {
    const auto *Text = reinterpret_cast<const char *>(sqlite3_column_text(Statement.get(), 0));
    Name = QString::fromUtf8(Text, sqlite3_column_bytes(Statement.get(), 0));
    CheckResult(Db, sqlite3_reset(Statement.get()));
  }
  return Name;
}

bool TSQliteStraw::DeleteTabName(int TabID)
{
  TUse Use(*this);
  return ExecuteBoolean(Use.Db(), "DELETE FROM \"TABNames\" WHERE \"ID\"=?", nullptr, TabID);
}

bool TSQliteStraw::DeleteTable(const QString &Table)
{
  TUse Use(*this);
  sqlite3 *Db = Use.OpenDb();
  ExecuteAll(Db, "BEGIN TRANSACTION;");
  const QByteArray Text = "DROP TABLE " + Quoted(Table) + ";";
  const bool Dropped = sqlite3_exec(Db, Text.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
  CommitOrRollBack(Db);
  return Dropped;
}

void TSQliteStraw::BeginTransaction()
{
  TUse Use(*this);
  ExecuteAll(Use.OpenDb(), "BEGIN TRANSACTION;");
}

void TSQliteStraw::CommitTransaction()
{
  TUse Use(*this);
  CommitOrRollBack(Use.OpenDb());
}

void TSQliteStraw::Vacuum()
{
  TUse Use(*this);
  if (Use.Db()) sqlite3_exec(Use.Db(), "VACUUM;", nullptr, nullptr, nullptr);
}

void TSQliteStraw::InsertData(const QString &Table, const QString &CodeName, const QString &Code,
                              TDelphiVersion DelphiVersion, qint64 Created, int ID)
{
  Q_UNUSED(Created) // accepted for the callers' sake; nothing stores it
  TUse Use(*this);
  sqlite3 *Db = Use.OpenDb();
  if (!TableExistsed(Table)) CreateTable(Table);
  // One statement, so a failure leaves no partial row. The name is narrow text of a
  // numeric-affinity column (a well-formed number is stored as that number); an empty text is NULL.
  const QByteArray Name = TAnsiCodec::Encode(CodeName);
  const QByteArray Text = TAnsiCodec::Encode(Code);
  const QByteArray Statement = "INSERT INTO " + Quoted(Table) + "(" + Quoted(ColumnID) + "," +
                               Quoted(ColumnCodeName) + "," + Quoted(ColumnCode) + "," +
                               Quoted(ColumnDelphiVersion) + ")VALUES(?,?,?,?);";
  TStatement Insert(PrepareStatement(Db, Statement));
  sqlite3_stmt *S = Insert.get();
  CheckResult(Db, sqlite3_bind_int(S, 1, ID));
  CheckResult(Db, sqlite3_bind_text(S, 2, Name.constData(), static_cast<int>(Name.size()), SQLITE_STATIC));
  if (Text.isEmpty())
    CheckResult(Db, sqlite3_bind_null(S, 3));
  else
    CheckResult(Db, sqlite3_bind_blob(S, 3, Text.constData(), static_cast<int>(Text.size()), SQLITE_STATIC));
  CheckResult(Db, sqlite3_bind_int(S, 4, static_cast<int>(DelphiVersion)));
  CheckResult(Db, sqlite3_step(S));
}

bool TSQliteStraw::UpdateData(const QString &Table, int ID, const QString &Name, const QString &Value)
{
  TUse Use(*this);
  // The value is narrow text; through the column's affinity a version "5" is stored as 5.
  const QByteArray Bytes = TAnsiCodec::Encode(Value);
  const QByteArray Text =
      "UPDATE " + Quoted(Table) + " SET " + Quoted(Name) + "=? WHERE " + Quoted(ColumnID) + "=?";
  return ExecuteBoolean(Use.Db(), Text, &Bytes, ID);
}

bool TSQliteStraw::UpdateCode(const QString &Table, int ID, const QString &Value)
{
  TUse Use(*this);
  sqlite3 *Db = Use.OpenDb();
  TStatement Statement(PrepareStatement(Db, "UPDATE " + Quoted(Table) + " SET " + Quoted(ColumnCode) +
                                                "=? WHERE " + Quoted(ColumnID) + "=?"));
  sqlite3_stmt *S = Statement.get();
  // Bound without a copy: Bytes outlives the statement's run. An empty text binds NULL.
  const QByteArray Bytes = TAnsiCodec::Encode(Value);
  CheckResult(Db, sqlite3_bind_blob(S, 1, Bytes.isEmpty() ? nullptr : Bytes.constData(),
                                    static_cast<int>(Bytes.size()), SQLITE_STATIC));
  CheckResult(Db, sqlite3_bind_int(S, 2, ID));
  const int Result = sqlite3_step(S);
  sqlite3_reset(S);
  CheckResult(Db, Result);
  return true;
}

bool TSQliteStraw::ReadCode(const QString &Table, int ID, TCodeLines &Lines)
{
  TUse Use(*this);
  sqlite3 *Db = Use.OpenDb();
  TStatement Statement(PrepareStatement(Db, "SELECT " + Quoted(ColumnCode) + " FROM " + Quoted(Table) +
                                                " WHERE " + Quoted(ColumnID) + "=?"));
  sqlite3_stmt *S = Statement.get();
  CheckResult(Db, sqlite3_bind_int(S, 1, ID));
  if (CheckResult(Db, sqlite3_step(S)) != SQLITE_ROW) return false;
  // Decoded straight from the engine's buffer, before the statement lets go of it.
  const void *Bytes = sqlite3_column_blob(S, 0);
  const int Count = sqlite3_column_bytes(S, 0);
  if (Count <= 0 || !Bytes) return false;
  {
    TSetCodeStream Stream;
    Stream.SetPointer(Bytes, Count);
    Lines.LoadFromStream(Stream);
  }
  CheckResult(Db, sqlite3_reset(S));
  return true;
}

void TSQliteStraw::ReadData(const QString &Table)
{
  const TSQLite3_Callback CallBack = FCallBack.load();
  if (!CallBack) return;
  TUse Use(*this);
  sqlite3 *Db = Use.OpenDb();
  const QByteArray Text = "SELECT * from " + Quoted(Table) + ";";
  CheckResult(Db, sqlite3_exec(Db, Text.constData(), CallBack, nullptr, nullptr));
}

bool TSQliteStraw::DeleteData(const QString &Table, int ID)
{
  TUse Use(*this);
  const QByteArray Text = "DELETE FROM " + Quoted(Table) + " WHERE " + Quoted(ColumnID) + "=?";
  return ExecuteBoolean(Use.Db(), Text, nullptr, ID);
}

bool TSQliteStraw::CodeIdExistsed(const QString &Table, int ID)
{
  TUse Use(*this);
  sqlite3 *Db = Use.OpenDb();
  TStatement Statement(PrepareStatement(Db, "SELECT 1 FROM " + Quoted(Table) + " WHERE \"ID\"=? LIMIT 1"));
  CheckResult(Db, sqlite3_bind_int(Statement.get(), 1, ID));
  return CheckResult(Db, sqlite3_step(Statement.get())) == SQLITE_ROW;
}

std::vector<TCodeEntry> TSQliteStraw::ReadCodeList(const QString &Table)
{
  TUse Use(*this);
  sqlite3 *Db = Use.OpenDb();
  TStatement Statement(PrepareStatement(Db, "SELECT " + Quoted(ColumnID) + "," + Quoted(ColumnCodeName) +
                                                "," + Quoted(ColumnDelphiVersion) + " FROM " + Quoted(Table) +
                                                ";"));
  sqlite3_stmt *S = Statement.get();
  std::vector<TCodeEntry> Codes;
  int Result;
  while ((Result = sqlite3_step(S)) == SQLITE_ROW) {
    bool IsNumber = false;
    const int ID = FromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(S, 0))).toInt(&IsNumber, 10);
    if (!IsNumber) continue;
    const auto *Name = reinterpret_cast<const char *>(sqlite3_column_text(S, 1));
    Codes.push_back(
        {ID, TAnsiCodec::Decode(Name ? Name : "", sqlite3_column_bytes(S, 1)), sqlite3_column_int(S, 2)});
  }
  CheckResult(Db, Result);
  return Codes;
}

bool TSQliteStraw::ReadCodeText(const QString &Table, int ID, QString &Text)
{
  TUse Use(*this);
  sqlite3 *Db = Use.OpenDb();
  TStatement Statement(PrepareStatement(Db, "SELECT " + Quoted(ColumnCode) + " FROM " + Quoted(Table) +
                                                " WHERE " + Quoted(ColumnID) + "=?"));
  sqlite3_stmt *S = Statement.get();
  CheckResult(Db, sqlite3_bind_int(S, 1, ID));
  if (CheckResult(Db, sqlite3_step(S)) != SQLITE_ROW) return false;
  const auto *Bytes = static_cast<const char *>(sqlite3_column_blob(S, 0));
  Text = TAnsiCodec::DecodeText(Bytes ? Bytes : "", sqlite3_column_bytes(S, 0));
  return true;
}
