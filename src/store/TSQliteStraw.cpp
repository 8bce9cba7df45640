#include "TSQliteStraw.h"

#include "ESQLite3.h"
#include "TSQliteStrawUse.h"
#include "TSetCodeStream.h"
#include "TStoreTransaction.h"
#include "model/GroupNames.h"
#include "model/TAnsiCodec.h"
#include "model/TCodeLines.h"
#include "store/TCodeOriginTable.h"
#include "textcodec/TSourceText.h"

#include <QDateTime>
#include <QSet>

#include <QFileInfo>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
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

// The words of a schema row's SQL text: white space and comments are skipped, a quoted name
// ("..", [..], `..`, '..') is one word without its quotes, any other character a word of its own.
class TSchemaWords {
public:
  explicit TSchemaWords(const QByteArray &Text) : FText(Text) {}

  // The next word; empty at the end.
  QByteArray Next()
  {
    SkipSpace();
    if (FAt >= FText.size()) return QByteArray();
    const char C = FText[FAt];
    if (C == '"' || C == '`' || C == '\'' || C == '[') return Quoted(C == '[' ? ']' : C);
    const qsizetype Start = FAt;
    while (FAt < FText.size() && IsWordByte(FText[FAt]))
      ++FAt;
    if (FAt == Start) ++FAt;
    return FText.mid(Start, FAt - Start);
  }
  // True when the next word is Word (ASCII letters in any case); it is then taken.
  bool Take(const char *Word)
  {
    const qsizetype At = FAt;
    if (Next().compare(Word, Qt::CaseInsensitive) == 0) return true;
    FAt = At;
    return false;
  }

private:
  static bool IsWordByte(char C)
  {
    const auto U = static_cast<unsigned char>(C);
    return U >= 0x80 || std::isalnum(U) || C == '_' || C == '$';
  }
  void SkipSpace()
  {
    while (FAt < FText.size()) {
      if (std::isspace(static_cast<unsigned char>(FText[FAt]))) {
        ++FAt;
      } else if (QByteArrayView(FText).sliced(FAt).startsWith("--")) {
        const qsizetype End = FText.indexOf('\n', FAt);
        FAt = End < 0 ? FText.size() : End + 1;
      } else if (QByteArrayView(FText).sliced(FAt).startsWith("/*")) {
        const qsizetype End = FText.indexOf("*/", FAt + 2);
        FAt = End < 0 ? FText.size() : End + 2;
      } else {
        return;
      }
    }
  }
  QByteArray Quoted(char Close)
  {
    QByteArray Word;
    for (++FAt; FAt < FText.size(); ++FAt) {
      if (FText[FAt] != Close) {
        Word += FText[FAt];
      } else if (Close != ']' && FAt + 1 < FText.size() && FText[FAt + 1] == Close) {
        Word += Close; // a doubled quote stands for itself
        ++FAt;
      } else {
        ++FAt;
        break;
      }
    }
    return Word;
  }

  const QByteArray &FText;
  qsizetype FAt = 0;
};

// True when a schema row named Name with the SQL text Sql is an ordinary table of that name:
// "CREATE TABLE [IF NOT EXISTS] [main.]Name ...". Views, virtual tables and rows whose text
// names another table are not (the engine builds a table from the text, not from the row's name).
bool DeclaresOrdinaryTable(const QByteArray &Sql, const QByteArray &Name)
{
  TSchemaWords Words(Sql);
  if (!Words.Take("CREATE") || !Words.Take("TABLE")) return false;
  if (Words.Take("IF") && !(Words.Take("NOT") && Words.Take("EXISTS"))) return false;
  QByteArray Declared = Words.Next();
  if (Words.Take(".")) {
    if (Declared.compare("main", Qt::CaseInsensitive) != 0) return false;
    Declared = Words.Next();
  }
  return !Declared.isEmpty() && Declared.compare(Name, Qt::CaseInsensitive) == 0;
}

// Zero-terminated text of a result table cell, or of a column, decoded from UTF-8.
QString FromUtf8(const char *Text)
{
  return Text ? QString::fromUtf8(Text) : QString();
}

} // namespace

namespace {

qint64 Now() { return QDateTime::currentMSecsSinceEpoch(); }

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

std::optional<int> TSQliteStraw::OriginGroup(sqlite3 *Db, const QString &Table)
{
  // Codes of group tables have origin rows, in a store whose origin table is an ordinary table.
  const std::optional<int> Group = GroupIdOfTable(Table);
  if (!Group || !Db || !OrdinaryTables(Db).contains(QLatin1String(TCodeOriginTable::TableName))) return std::nullopt;
  return Group;
}

int TSQliteStraw::CheckResult(sqlite3 *Db, int Code)
{
  const int Primary = Code & 0xFF;
  if (Primary == SQLITE_OK || Primary == SQLITE_ROW || Primary == SQLITE_DONE) return Code;
  if (!Db) throw ESQLite3(Code);
  const char *File = sqlite3_db_filename(Db, "main");
  throw ESQLite3(Code, QString::fromUtf8(sqlite3_errmsg(Db)), File ? QString::fromUtf8(File) : QString());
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
    throw ESQLite3(Result, Message, FFileName);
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

bool TSQliteStraw::ReadOnly()
{
  TUse Use(*this);
  if (!Use.Db()) return false;
  if (sqlite3_db_readonly(Use.Db(), "main") == 1) return true;
  // The engine writes a journal beside the file: a folder it cannot create one in makes every
  // write fail as surely as a read-only file.
  const char *File = sqlite3_db_filename(Use.Db(), "main");
  if (!File || !*File) return false;
  const QByteArray Folder = QFileInfo(QString::fromUtf8(File)).absolutePath().toUtf8();
  return ::access(Folder.constData(), W_OK) != 0;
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

QStringList TSQliteStraw::OrdinaryTables(sqlite3 *Db)
{
  QStringList List;
  // Rows of the schema table are plain data: reading them runs no code of the store's tables.
  sqlite3_stmt *Raw = nullptr;
  if (sqlite3_prepare_v2(Db,
                         "SELECT name, sql, rootpage FROM sqlite_master WHERE type='table' ORDER BY name;",
                         -1, &Raw, nullptr) != SQLITE_OK) {
    sqlite3_finalize(Raw);
    return List;
  }
  TStatement Statement(Raw);
  while (sqlite3_step(Raw) == SQLITE_ROW) {
    const QByteArray Name(reinterpret_cast<const char *>(sqlite3_column_text(Raw, 0)),
                          sqlite3_column_bytes(Raw, 0));
    const QByteArray Sql(reinterpret_cast<const char *>(sqlite3_column_text(Raw, 1)),
                         sqlite3_column_bytes(Raw, 1));
    // Views and virtual tables have no pages of their own.
    if (sqlite3_column_int64(Raw, 2) > 0 && DeclaresOrdinaryTable(Sql, Name))
      List.append(QString::fromUtf8(Name));
  }
  return List;
}

bool TSQliteStraw::HasGroupColumns(sqlite3 *Db, const QString &Table)
{
  static constexpr const char *Columns[] = {ColumnID, ColumnCodeName, ColumnCode, ColumnDelphiVersion};
  sqlite3_stmt *Raw = nullptr;
  if (sqlite3_prepare_v2(Db, "PRAGMA table_info(" + Quoted(Table) + ");", -1, &Raw, nullptr) != SQLITE_OK) {
    sqlite3_finalize(Raw);
    return false;
  }
  TStatement Statement(Raw);
  // The first four columns, by name (column 1 of the pragma's rows), are the group columns.
  int Matched = 0;
  while (Matched < 4 && sqlite3_step(Raw) == SQLITE_ROW &&
         qstricmp(reinterpret_cast<const char *>(sqlite3_column_text(Raw, 1)), Columns[Matched]) == 0)
    ++Matched;
  return Matched == 4;
}

QStringList TSQliteStraw::GroupTables()
{
  TUse Use(*this);
  sqlite3 *Db = Use.Db();
  if (!Db) return {};
  QStringList Groups;
  for (const QString &Table : OrdinaryTables(Db))
    if (HasGroupColumns(Db, Table)) Groups.append(Table);
  return Groups;
}

bool TSQliteStraw::IsGroupTable(const QString &Table)
{
  TUse Use(*this);
  sqlite3 *Db = Use.Db();
  return Db && OrdinaryTables(Db).contains(Table) && HasGroupColumns(Db, Table);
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
  sqlite3 *Db = Use.OpenDb();
  ExecuteAll(Db, "CREATE TABLE IF NOT EXISTS TABNames (\r\n  ID INTEGER,\r\n  TABNAME STRING);");
  // A store from elsewhere may hold a view or a virtual table of that name: the registry is read
  // at every start, and no such code may run on the program's reads.
  if (!OrdinaryTables(Db).contains(QStringLiteral("TABNames")))
    throw ESQLite3(SQLITE_CORRUPT, QStringLiteral("\"TABNames\" is not an ordinary table"));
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
  // A store that cannot be written (read-only, not a store) fails already when the transaction
  // takes the write lock: the table was not dropped.
  std::optional<TStoreTransaction> Transaction;
  try {
    Transaction.emplace(*this);
  } catch (const ESQLite3 &) {
    return false;
  }
  const QByteArray Text = "DROP TABLE " + Quoted(Table) + ";";
  const bool Dropped = sqlite3_exec(Db, Text.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
  // The group's origin rows go with it.
  if (const std::optional<int> Group = Dropped ? OriginGroup(Db, Table) : std::nullopt)
    TCodeOriginTable::ForgetGroup(Db, *Group);
  Transaction->Commit();
  return Dropped;
}

void TSQliteStraw::CreateGroup(const QString &Table, const QString &TabName, int TabID)
{
  TStoreTransaction Transaction(*this);
  CreateTable(Table);
  InsertTabName(TabName, TabID);
  Transaction.Commit();
}

bool TSQliteStraw::DeleteGroup(const QString &Table, int TabID)
{
  TUse Use(*this);
  sqlite3 *Db = Use.OpenDb();
  std::optional<TStoreTransaction> Transaction;
  try {
    Transaction.emplace(*this);
  } catch (const ESQLite3 &) {
    return false; // the store cannot be written: nothing was dropped
  }
  const QByteArray Drop = "DROP TABLE " + Quoted(Table) + ";";
  if (sqlite3_exec(Db, Drop.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  if (const std::optional<int> Group = OriginGroup(Db, Table)) TCodeOriginTable::ForgetGroup(Db, *Group);
  {
    TStatement Statement(PrepareStatement(Db, "DELETE FROM \"TABNames\" WHERE \"ID\"=?"));
    CheckResult(Db, sqlite3_bind_int(Statement.get(), 1, TabID));
    CheckResult(Db, sqlite3_step(Statement.get()));
  }
  Transaction->Commit();
  return true;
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
  sqlite3 *Db = Use.Db();
  try {
    const std::optional<int> Group = OriginGroup(Db, Table);
    if (!Group) return ExecuteBoolean(Db, Text, &Bytes, ID);
    // The code's origin row records the write, in the same transaction.
    TStoreTransaction Transaction(*this);
    if (!ExecuteBoolean(Db, Text, &Bytes, ID)) return false;
    TCodeOriginTable::RowTouched(Db, *Group, ID, Now());
    Transaction.Commit();
    return true;
  } catch (const ESQLite3 &) {
    return false;
  }
}

bool TSQliteStraw::UpdateCode(const QString &Table, int ID, const QString &Value)
{
  TUse Use(*this);
  sqlite3 *Db = Use.OpenDb();
  TStatement Statement(PrepareStatement(Db, "UPDATE " + Quoted(Table) + " SET " + Quoted(ColumnCode) +
                                                "=? WHERE " + Quoted(ColumnID) + "=?"));
  sqlite3_stmt *S = Statement.get();
  // Bound without a copy: Bytes outlives the statement's run. An empty text binds NULL. Stored as
  // a code read from a file is: text the narrow code page cannot hold goes in as UTF-8 behind a
  // byte-order mark, and a leading U+FEFF survives the read (which takes a first mark off).
  const QByteArray Bytes = TSourceText::StoredBytes(Value);
  CheckResult(Db, sqlite3_bind_blob(S, 1, Bytes.isEmpty() ? nullptr : Bytes.constData(),
                                    static_cast<int>(Bytes.size()), SQLITE_STATIC));
  CheckResult(Db, sqlite3_bind_int(S, 2, ID));
  // The code's origin row gets its new checksum in the same transaction; a code of a group
  // without one gets a checksum-only row (the origin table made when the store has none).
  std::optional<int> Group = GroupIdOfTable(Table);
  std::optional<TStoreTransaction> Transaction;
  if (Group) {
    Transaction.emplace(*this);
    try {
      TCodeOriginTable::Create(Db);
    } catch (const ESQLite3 &) {
      // The name is taken by something else (an index): the code is saved without a row.
    }
    if (!OriginGroup(Db, Table)) Group.reset(); // a view of that name: no rows either
  }
  const int Result = sqlite3_step(S);
  sqlite3_reset(S);
  CheckResult(Db, Result);
  if (Group && sqlite3_changes(Db) > 0) {
    TCodeOriginTable::TextSaved(Db, *Group, ID, TCodeOriginTable::Checksum(Bytes), Now());
    Transaction->Commit();
  }
  return true;
}

// Runs Take on the stored bytes of the first row of Table with ID while the engine still holds
// them (no copy); False, without calling it, when there is no such row.
template <typename TTake>
bool TSQliteStraw::WithCodeBytes(sqlite3 *Db, const QString &Table, int ID, TTake Take)
{
  TStatement Statement(PrepareStatement(Db, "SELECT " + Quoted(ColumnCode) + " FROM " + Quoted(Table) +
                                                " WHERE " + Quoted(ColumnID) + "=?"));
  sqlite3_stmt *S = Statement.get();
  CheckResult(Db, sqlite3_bind_int(S, 1, ID));
  if (CheckResult(Db, sqlite3_step(S)) != SQLITE_ROW) return false;
  Take(sqlite3_column_blob(S, 0), sqlite3_column_bytes(S, 0));
  CheckResult(Db, sqlite3_reset(S));
  return true;
}

bool TSQliteStraw::ReadCode(const QString &Table, int ID, TCodeLines &Lines)
{
  TUse Use(*this);
  bool Loaded = false;
  WithCodeBytes(Use.OpenDb(), Table, ID, [&](const void *Bytes, int Count) {
    // Decoded straight from the engine's buffer, before the statement lets go of it.
    if (Count <= 0 || !Bytes) return;
    TSetCodeStream Stream;
    Stream.SetPointer(Bytes, Count);
    Lines.LoadFromStream(Stream);
    Loaded = true;
  });
  return Loaded;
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
  sqlite3 *Db = Use.Db();
  try {
    const std::optional<int> Group = OriginGroup(Db, Table);
    if (!Group) return ExecuteBoolean(Db, Text, nullptr, ID);
    // The code's origin row goes with it, in the same transaction.
    TStoreTransaction Transaction(*this);
    if (!ExecuteBoolean(Db, Text, nullptr, ID)) return false;
    TCodeOriginTable::Forget(Db, *Group, ID);
    Transaction.Commit();
    return true;
  } catch (const ESQLite3 &) {
    return false;
  }
}

bool TSQliteStraw::CodeIdExistsed(const QString &Table, int ID)
{
  TUse Use(*this);
  sqlite3 *Db = Use.OpenDb();
  TStatement Statement(PrepareStatement(Db, "SELECT 1 FROM " + Quoted(Table) + " WHERE \"ID\"=? LIMIT 1"));
  CheckResult(Db, sqlite3_bind_int(Statement.get(), 1, ID));
  return CheckResult(Db, sqlite3_step(Statement.get())) == SQLITE_ROW;
}

// Runs one statement whose parameters are Value (text, when not null) and then ID; raises for any
// failure and gives the number of rows changed.
int TSQliteStraw::ExecuteChanges(sqlite3 *Db, const QByteArray &Text, const QByteArray *Value, int ID)
{
  TStatement Statement(PrepareStatement(Db, Text));
  sqlite3_stmt *S = Statement.get();
  int Index = 1;
  if (Value)
    CheckResult(Db, sqlite3_bind_text(S, Index++, Value->constData(), static_cast<int>(Value->size()),
                                      SQLITE_STATIC));
  CheckResult(Db, sqlite3_bind_int(S, Index, ID));
  CheckResult(Db, sqlite3_step(S));
  return sqlite3_changes(Db);
}

void TSQliteStraw::Verify()
{
  TUse Use(*this);
  ExecuteAll(Use.OpenDb(), "SELECT count(*) FROM sqlite_master;");
}

bool TSQliteStraw::HasRegistry()
{
  TUse Use(*this);
  return OrdinaryTables(Use.OpenDb()).contains(QStringLiteral("TABNames"));
}

QList<TSQliteStraw::TCodeInfo> TSQliteStraw::ReadCodeInfos(const QString &Table)
{
  TUse Use(*this);
  sqlite3 *Db = Use.OpenDb();
  // length() of a blob takes its size without reading it; a text is measured in bytes.
  const QByteArray Text = "SELECT " + Quoted(ColumnID) + "," + Quoted(ColumnCodeName) + "," +
                          Quoted(ColumnDelphiVersion) + ",CASE typeof(" + Quoted(ColumnCode) +
                          ") WHEN 'blob' THEN length(" + Quoted(ColumnCode) + ") ELSE length(CAST(" +
                          Quoted(ColumnCode) + " AS BLOB)) END FROM " + Quoted(Table) + ";";
  TStatement Statement(PrepareStatement(Db, Text));
  sqlite3_stmt *S = Statement.get();
  const auto IsInt32 = [S](int Column) {
    if (sqlite3_column_type(S, Column) != SQLITE_INTEGER) return false;
    const sqlite3_int64 Value = sqlite3_column_int64(S, Column);
    return Value >= INT32_MIN && Value <= INT32_MAX;
  };
  QList<TCodeInfo> Codes;
  while (CheckResult(Db, sqlite3_step(S)) == SQLITE_ROW) {
    if (!IsInt32(0) || !IsInt32(2)) continue;
    TCodeInfo Code;
    Code.ID = sqlite3_column_int(S, 0);
    const auto *Name = reinterpret_cast<const char *>(sqlite3_column_text(S, 1));
    if (Name) Code.Name = TAnsiCodec::Decode(Name, sqlite3_column_bytes(S, 1));
    Code.DelphiVersion = sqlite3_column_int(S, 2);
    Code.Size = sqlite3_column_int64(S, 3);
    Codes.append(std::move(Code));
  }
  return Codes;
}

QByteArray TSQliteStraw::ReadCodeBytes(const QString &Table, int ID, bool &Found)
{
  TUse Use(*this);
  QByteArray Bytes;
  Found = WithCodeBytes(Use.OpenDb(), Table, ID, [&](const void *Data, int Count) {
    if (Data) Bytes = QByteArray(static_cast<const char *>(Data), Count);
  });
  return Bytes;
}

bool TSQliteStraw::SchemaNameTaken(const QString &Name)
{
  TUse Use(*this);
  sqlite3 *Db = Use.OpenDb();
  TStatement Statement(PrepareStatement(Db, "SELECT 1 FROM sqlite_master WHERE name=? COLLATE NOCASE;"));
  const QByteArray Bytes = Name.toUtf8();
  CheckResult(Db, sqlite3_bind_text(Statement.get(), 1, Bytes.constData(), static_cast<int>(Bytes.size()),
                                    SQLITE_STATIC));
  return CheckResult(Db, sqlite3_step(Statement.get())) == SQLITE_ROW;
}

int TSQliteStraw::UpdateDataChecked(const QString &Table, int ID, const QString &Name, const QString &Value)
{
  TUse Use(*this);
  sqlite3 *Db = Use.OpenDb();
  const QByteArray Bytes = TAnsiCodec::Encode(Value);
  // With the code's origin row, in one transaction (as UpdateData).
  const std::optional<int> Group = OriginGroup(Db, Table);
  std::optional<TStoreTransaction> Transaction;
  if (Group) Transaction.emplace(*this);
  const int Changed = ExecuteChanges(
      Db, "UPDATE " + Quoted(Table) + " SET " + Quoted(Name) + "=? WHERE " + Quoted(ColumnID) + "=?", &Bytes, ID);
  if (Group) {
    TCodeOriginTable::RowTouched(Db, *Group, ID, Now());
    Transaction->Commit();
  }
  return Changed;
}

int TSQliteStraw::DeleteDataChecked(const QString &Table, int ID)
{
  TUse Use(*this);
  sqlite3 *Db = Use.OpenDb();
  const std::optional<int> Group = OriginGroup(Db, Table);
  std::optional<TStoreTransaction> Transaction;
  if (Group) Transaction.emplace(*this);
  const int Changed =
      ExecuteChanges(Db, "DELETE FROM " + Quoted(Table) + " WHERE " + Quoted(ColumnID) + "=?", nullptr, ID);
  if (Group) {
    TCodeOriginTable::Forget(Db, *Group, ID);
    Transaction->Commit();
  }
  return Changed;
}

QStringList TSQliteStraw::IntegrityCheck()
{
  TUse Use(*this);
  sqlite3 *Db = Use.OpenDb();
  TStatement Statement(PrepareStatement(Db, "PRAGMA integrity_check;"));
  QStringList Lines;
  while (CheckResult(Db, sqlite3_step(Statement.get())) == SQLITE_ROW) {
    const auto *Text = reinterpret_cast<const char *>(sqlite3_column_text(Statement.get(), 0));
    Lines.append(QString::fromUtf8(Text, sqlite3_column_bytes(Statement.get(), 0)));
  }
  return Lines;
}

void TSQliteStraw::VacuumChecked()
{
  TUse Use(*this);
  ExecuteAll(Use.OpenDb(), "VACUUM;");
}

bool TSQliteStraw::InsertDataBatch(const TBatchTarget &Target, std::vector<TCodeInsert> &Rows)
{
  TUse Use(*this);
  sqlite3 *Db = Use.OpenDb();
  const std::optional<int> Group = GroupIdOfTable(Target.Table);
  TStoreTransaction Transaction(*this);
  if (!ListTables(Db).contains(Target.Table, Qt::CaseSensitive)) {
    if (!Target.MayCreate) return false;
    CreateTable(Target.Table);
  }
  if (!Target.GroupName.isEmpty() && Group) {
    ExecuteAll(Db, "CREATE TABLE IF NOT EXISTS TABNames (\r\n  ID INTEGER,\r\n  TABNAME STRING);");
    TStatement Find(PrepareStatement(Db, "SELECT 1 FROM \"TABNames\" WHERE \"ID\"=? LIMIT 1"));
    CheckResult(Db, sqlite3_bind_int(Find.get(), 1, *Group));
    if (CheckResult(Db, sqlite3_step(Find.get())) != SQLITE_ROW) InsertTabName(Target.GroupName, *Group);
  }

  // The ids the group has, read once for the batch: each row gets one none of them has.
  QSet<int> Taken;
  {
    TStatement Ids(PrepareStatement(Db, "SELECT " + Quoted(ColumnID) + " FROM " + Quoted(Target.Table)));
    int Result;
    while ((Result = sqlite3_step(Ids.get())) == SQLITE_ROW)
      Taken.insert(sqlite3_column_int(Ids.get(), 0));
    CheckResult(Db, Result);
  }
  const bool Origins =
      std::any_of(Rows.begin(), Rows.end(), [](const TCodeInsert &R) { return R.Origin.has_value(); });
  if (Origins && Group) TCodeOriginTable::Create(Db);

  const QByteArray Statement = "INSERT INTO " + Quoted(Target.Table) + "(" + Quoted(ColumnID) + "," +
                               Quoted(ColumnCodeName) + "," + Quoted(ColumnCode) + "," +
                               Quoted(ColumnDelphiVersion) + ")VALUES(?,?,?,?);";
  TStatement Insert(PrepareStatement(Db, Statement));
  sqlite3_stmt *S = Insert.get();
  TStatement Origin; // the origin rows' statement, prepared for the first
  const qint64 Time = Now();
  for (TCodeInsert &Row : Rows) {
    int Id = NewCodeId();
    for (int Tries = 0; Tries < 1000 && Taken.contains(Id); ++Tries)
      Id = NewCodeId();
    Taken.insert(Id);
    const QByteArray Name = TAnsiCodec::Encode(Row.CodeName);
    CheckResult(Db, sqlite3_reset(S));
    CheckResult(Db, sqlite3_bind_int(S, 1, Id));
    CheckResult(Db, sqlite3_bind_text(S, 2, Name.constData(), static_cast<int>(Name.size()), SQLITE_STATIC));
    if (Row.Code.isEmpty())
      CheckResult(Db, sqlite3_bind_null(S, 3));
    else
      CheckResult(Db, sqlite3_bind_blob(S, 3, Row.Code.constData(), static_cast<int>(Row.Code.size()),
                                        SQLITE_STATIC));
    CheckResult(Db, sqlite3_bind_int(S, 4, static_cast<int>(Row.DelphiVersion)));
    CheckResult(Db, sqlite3_step(S));
    if (Row.Origin && Group) {
      TCodeOrigin &O = *Row.Origin;
      O.GroupID = *Group;
      O.CodeID = Id;
      O.Added = O.Saved = Time;
      if (O.Checksum.isEmpty()) O.Checksum = TCodeOriginTable::Checksum(Row.Code);
      if (!Origin) Origin.reset(TCodeOriginTable::PrepareWrite(Db));
      TCodeOriginTable::Write(Db, O, Origin.get());
    }
    Row.ID = Id;
  }
  Insert.reset();
  Origin.reset();
  Transaction.Commit();
  return true;
}

qint64 TSQliteStraw::CodeSize(const QString &Table, int ID)
{
  TUse Use(*this);
  sqlite3 *Db = Use.OpenDb();
  TStatement Statement(PrepareStatement(Db, "SELECT length(CAST(" + Quoted(ColumnCode) + " AS BLOB)) FROM " +
                                                Quoted(Table) + " WHERE " + Quoted(ColumnID) + "=? LIMIT 1"));
  CheckResult(Db, sqlite3_bind_int(Statement.get(), 1, ID));
  if (CheckResult(Db, sqlite3_step(Statement.get())) != SQLITE_ROW) return -1;
  return sqlite3_column_int64(Statement.get(), 0);
}

std::vector<TStoredCode>
TSQliteStraw::ReadCodes(const QString &Table,
                        const std::function<bool(int ID, const QString &Name)> &WantText)
{
  TUse Use(*this);
  sqlite3 *Db = Use.OpenDb();
  TStatement Statement(PrepareStatement(Db, "SELECT " + Quoted(ColumnID) + "," + Quoted(ColumnCodeName) +
                                                "," + Quoted(ColumnCode) + " FROM " + Quoted(Table)));
  sqlite3_stmt *S = Statement.get();
  std::vector<TStoredCode> Codes;
  int Result;
  while ((Result = sqlite3_step(S)) == SQLITE_ROW) {
    TStoredCode C;
    C.ID = sqlite3_column_int(S, 0);
    const auto *Name = reinterpret_cast<const char *>(sqlite3_column_text(S, 1));
    C.Name = Name ? TAnsiCodec::Decode(Name, sqlite3_column_bytes(S, 1)) : QString();
    // The code column is read only when asked for: its bytes are not loaded otherwise.
    if (WantText && WantText(C.ID, C.Name)) {
      const auto *Bytes = static_cast<const char *>(sqlite3_column_blob(S, 2));
      C.Code = QByteArray(Bytes, sqlite3_column_bytes(S, 2));
      C.HasCode = true;
    }
    Codes.push_back(std::move(C));
  }
  CheckResult(Db, Result);
  return Codes;
}

std::optional<TCodeOrigin> TSQliteStraw::ReadOrigin(int GroupID, int CodeID)
{
  TUse Use(*this);
  sqlite3 *Db = Use.OpenDb();
  if (!OrdinaryTables(Db).contains(QLatin1String(TCodeOriginTable::TableName))) return std::nullopt;
  return TCodeOriginTable::Read(Db, GroupID, CodeID);
}

std::vector<TCodeOrigin> TSQliteStraw::ReadOrigins(int GroupID)
{
  TUse Use(*this);
  sqlite3 *Db = Use.OpenDb();
  if (!OrdinaryTables(Db).contains(QLatin1String(TCodeOriginTable::TableName))) return {};
  return TCodeOriginTable::ReadGroup(Db, GroupID);
}

void TSQliteStraw::WriteOrigin(const TCodeOrigin &Origin)
{
  TUse Use(*this);
  sqlite3 *Db = Use.OpenDb();
  TStoreTransaction Transaction(*this);
  TCodeOriginTable::Create(Db);
  TCodeOriginTable::Write(Db, Origin);
  Transaction.Commit();
}

bool TSQliteStraw::ReadCodeRows(const QString &Table, qint64 AfterRowId, int MaxRows, qint64 MaxBytes,
                                const std::function<void(const TStoredCodeRow &)> &Visit)
{
  TUse Use(*this);
  sqlite3 *Db = Use.OpenDb();
  TStatement Statement(PrepareStatement(Db, "SELECT rowid," + Quoted(ColumnID) + "," + Quoted(ColumnCodeName) +
                                                "," + Quoted(ColumnCode) + "," + Quoted(ColumnDelphiVersion) +
                                                " FROM " + Quoted(Table) + " WHERE rowid>? ORDER BY rowid LIMIT ?"));
  sqlite3_stmt *S = Statement.get();
  CheckResult(Db, sqlite3_bind_int64(S, 1, AfterRowId));
  CheckResult(Db, sqlite3_bind_int(S, 2, MaxRows));
  int Rows = 0;
  qint64 Bytes = 0;
  while (CheckResult(Db, sqlite3_step(S)) == SQLITE_ROW) {
    TStoredCodeRow Row;
    Row.RowId = sqlite3_column_int64(S, 0);
    Row.ID = reinterpret_cast<const char *>(sqlite3_column_text(S, 1));
    Row.CodeName = reinterpret_cast<const char *>(sqlite3_column_text(S, 2));
    Row.CodeNameSize = sqlite3_column_bytes(S, 2);
    Row.Code = static_cast<const char *>(sqlite3_column_blob(S, 3));
    Row.CodeSize = sqlite3_column_bytes(S, 3);
    Row.DelphiVersion = reinterpret_cast<const char *>(sqlite3_column_text(S, 4));
    Visit(Row);
    ++Rows;
    Bytes += Row.CodeSize;
    if (Bytes >= MaxBytes) return true;
  }
  return Rows >= MaxRows;
}

qint64 TSQliteStraw::CountRows(const QString &Table)
{
  TUse Use(*this);
  sqlite3 *Db = Use.OpenDb();
  TStatement Statement(PrepareStatement(Db, "SELECT count(*) FROM " + Quoted(Table)));
  CheckResult(Db, sqlite3_step(Statement.get()));
  return sqlite3_column_int64(Statement.get(), 0);
}
