#pragma once

#include "model/DelphiVersion.h"
#include "store/TCodeInsert.h"
#include "store/TCodeOrigin.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class TCodeLines;

// The engine's row callback of sqlite3_exec: (UserData, ColumnCount, ColumnValues, ColumnNames).
// Returns 0 to go on; anything else stops the query. It runs inside the engine: it must not throw.
using TSQLite3_Callback = int (*)(void *, int, char **, char **);

// One row of a group table as ReadCodeRows hands it over: each value as the engine gives it as
// text (the integers in decimal), null for NULL. Valid only during the call that receives it.
struct TStoredCodeRow {
  qint64 RowId;
  const char *ID;
  const char *CodeName;
  int CodeNameSize;
  const char *Code;
  int CodeSize;
  const char *DelphiVersion;
};

// The code store: the one encrypted SQLite connection holding every group and code, its schema
// and every statement run on it. Values (names, texts, versions, ids) are always bound; table and
// column names are quoted identifiers.
//
// Threads: the user-interface thread owns the object (Open, Close, the properties); any thread
// may run the other operations while it is open (the engine runs serialized, each operation holds
// the connection for its whole run). Close waits until no other thread is inside an operation and
// lets no new one in meanwhile; Interrupt, callable from any thread, cuts a running statement short
// so that Close need not wait for a long read.
class TSQliteStraw {
public:
  // Column names of a group table.
  static constexpr const char *ColumnID = "ID";
  static constexpr const char *ColumnCodeName = "CodeName";
  static constexpr const char *ColumnCode = "Code";
  static constexpr const char *ColumnDelphiVersion = "DelphiVersion";
  // Page cache of the connection, in KiB: room for a few large codes and a whole group's rows.
  static constexpr int CacheSizeKiB = 16384;
  // How long a statement waits for another process's lock on the file before it fails.
  static constexpr int BusyTimeoutMs = 5000;

  TSQliteStraw() = default;
  // Closes the connection when the owner has not (waiting for other threads as Close does).
  ~TSQliteStraw();
  TSQliteStraw(const TSQliteStraw &) = delete;
  TSQliteStraw &operator=(const TSQliteStraw &) = delete;

  // Properties.
  QString FileName() const { return FFileName; }
  void SetFileName(const QString &Value) { FFileName = Value; }
  bool Opened() const { return FOpened.load(); }
  QString Password() const { return FPassword; }
  void SetPassword(const QString &Value) { FPassword = Value; }
  TSQLite3_Callback ReadCallBack() const { return FCallBack.load(); }
  void SetReadCallBack(TSQLite3_Callback Value) { FCallBack.store(Value); }

  // Connection. Open starts the engine, opens (or creates) FileName, applies Password (nothing
  // when empty) and raises ESQLite3 when the file cannot be opened; a wrong key shows at the first
  // statement that reads. An open store is closed first. Close waits for other threads, closes the
  // connection and shuts the engine down; it raises ESQLite3 (misuse) when called from inside one
  // of this store's operations (a row callback), where waiting could never end.
  void Open();
  void Close();
  // True when the open store can only be read: the engine opened the file read-only (no write
  // permission, a read-only disk), or the file's folder does not let the engine make its journal.
  // False when the store is closed.
  bool ReadOnly();
  // Makes the statement running on the connection (another thread's ReadData) stop with
  // ESQLite3 9 (interrupted). Does nothing when the store is closed or nothing runs.
  void Interrupt();

  // Groups and tables. Boolean operations report engine failures as False; the others raise.
  QStringList Tables();
  // The tables that can be read as groups, in name order: ordinary tables (no views, no virtual
  // tables: a store may come from anyone, and their code must never run on the program's reads)
  // whose first four columns are ID, CodeName, Code and DelphiVersion. Empty when closed.
  QStringList GroupTables();
  // True when Table is one of GroupTables (without looking at every other table).
  bool IsGroupTable(const QString &Table);
  bool TableExistsed(const QString &table);
  void CreateTable(const QString &Table);
  // Makes the registry table "TABNames" when missing; raises ESQLite3 when that name is taken by
  // something other than an ordinary table (a view, a virtual table).
  void CreateTabNameTable();
  void InsertTabName(const QString &TabName, int TabID);
  bool TabNameExistsed(const QString &TabName, int &TabID);
  QString ReadTabName(int TabID);
  bool DeleteTabName(int TabID);
  bool DeleteTable(const QString &Table);
  // A group as one change: its table and its registry row are made, or dropped, together (a
  // kill or a failure halfway leaves neither half). CreateGroup raises ESQLite3. DeleteGroup
  // returns False when the table cannot be dropped (nothing is changed) and raises when the
  // registry row cannot be deleted or the change cannot be committed (nothing is changed).
  // Both take part in a transaction already open (TStoreTransaction).
  void CreateGroup(const QString &Table, const QString &TabName, int TabID);
  bool DeleteGroup(const QString &Table, int TabID);
  // An explicit transaction; TStoreTransaction is the scope form that also nests.
  void BeginTransaction();
  void CommitTransaction();
  void Vacuum();

  // Codes.
  void InsertData(const QString &Table, const QString &CodeName, const QString &Code,
                  TDelphiVersion DelphiVersion, qint64 Created, int ID);
  bool UpdateData(const QString &Table, int ID, const QString &Name, const QString &Value);
  bool UpdateCode(const QString &Table, int ID, const QString &Value);
  bool ReadCode(const QString &Table, int ID, TCodeLines &Lines);
  void ReadData(const QString &Table);
  bool DeleteData(const QString &Table, int ID);
  // True when a row of Table has the code id ID (used to draw ids no row has yet); raises for a
  // missing table.
  bool CodeIdExistsed(const QString &Table, int ID);
  // Reads the rows of Table that follow the row AfterRowId (0: from the first), in row order, and
  // hands each to Visit on this thread while the connection is held; stops after MaxRows rows or
  // once MaxBytes of code text have been read, so that a long read of many groups lets other
  // threads in between. True when it stopped at such a limit (rows may remain: read on from the
  // last RowId). Raises ESQLite3, for a missing table too.
  bool ReadCodeRows(const QString &Table, qint64 AfterRowId, int MaxRows, qint64 MaxBytes,
                    const std::function<void(const TStoredCodeRow &)> &Visit);
  // The number of rows of Table; raises ESQLite3, for a missing table too.
  qint64 CountRows(const QString &Table);

  // Checked operations: every engine failure raises ESQLite3 (with the engine's code and message)
  // instead of showing as a False result, so that a caller can say why a step failed.
  struct TCodeInfo {
    int ID = 0;
    QString Name; // decoded from the narrow encoding; a NULL name is ""
    int DelphiVersion = 0;
    qint64 Size = 0; // bytes of the stored text; 0 for NULL
  };
  // Reads the schema: raises when the file is not a readable database under the key (wrong key,
  // damaged, not a database at all).
  void Verify();
  // True when the registry "TABNames" is an ordinary table (a store the window made). Reads only.
  bool HasRegistry();
  // The codes of a group table in the engine's row order, without their texts. Rows whose ID or
  // DelphiVersion is not a 32-bit integer are skipped, as the tree skips them.
  QList<TCodeInfo> ReadCodeInfos(const QString &Table);
  // The stored bytes of the first row with ID; Found tells whether there is one (a NULL text
  // gives empty bytes).
  QByteArray ReadCodeBytes(const QString &Table, int ID, bool &Found);
  // True when a table, view, index or trigger is named Name (letter case aside, as the engine
  // compares names).
  bool SchemaNameTaken(const QString &Name);
  // UpdateData and DeleteData that raise; they give the number of rows changed.
  int UpdateDataChecked(const QString &Table, int ID, const QString &Name, const QString &Value);
  int DeleteDataChecked(const QString &Table, int ID);
  // The lines of PRAGMA integrity_check ("ok" alone for a sound file).
  QStringList IntegrityCheck();
  // VACUUM that raises.
  void VacuumChecked();

  // Codes in batches: Rows go into Target.Table in one transaction, all of them or none, each with
  // its origin row when it has one. A missing table is created (and registered under
  // Target.GroupName) in the same transaction, unless Target.MayCreate is false: then nothing is
  // inserted and the result is false. Ids are drawn as for single codes (at random below
  // 999,999, again while a row of the group has the id) and written to each row's ID. Raises
  // ESQLite3 when the engine fails; nothing of the batch is left then.
  bool InsertDataBatch(const TBatchTarget &Target, std::vector<TCodeInsert> &Rows);
  // Size in bytes of the first code with the id, -1 without a row.
  qint64 CodeSize(const QString &Table, int ID);
  // Every code of Table in row order, with its stored bytes when WantText(id, name) says so.
  std::vector<TStoredCode> ReadCodes(const QString &Table,
                                     const std::function<bool(int ID, const QString &Name)> &WantText = {});

  // Origins (see TCodeOriginTable). Reading a store without the table gives none.
  std::optional<TCodeOrigin> ReadOrigin(int GroupID, int CodeID);
  std::vector<TCodeOrigin> ReadOrigins(int GroupID);
  // Writes Origin (the table created when missing), replacing the code's row.
  void WriteOrigin(const TCodeOrigin &Origin);

private:
  friend class TStoreTransaction;
  class TUse;

  static int CheckResult(sqlite3 *Db, int Code);
  static void ExecuteAll(sqlite3 *Db, const QByteArray &Text);
  static sqlite3_stmt *PrepareStatement(sqlite3 *Db, const QByteArray &Text);
  static void FinishStatement(sqlite3_stmt *&Statement);
  static bool ExecuteBoolean(sqlite3 *Db, const QByteArray &Text, const QByteArray *Value, int ID);
  static QStringList ListTables(sqlite3 *Db);
  static QStringList OrdinaryTables(sqlite3 *Db);
  // True when the first four columns of Table are those of a group table.
  static bool HasGroupColumns(sqlite3 *Db, const QString &Table);
  // The group id of Table when its codes may have origin rows (a group table, and a store whose
  // origin table is an ordinary table); none otherwise.
  static std::optional<int> OriginGroup(sqlite3 *Db, const QString &Table);
  static void CommitOrRollBack(sqlite3 *Db);
  static int ExecuteChanges(sqlite3 *Db, const QByteArray &Text, const QByteArray *Value, int ID);
  template <typename TTake> static bool WithCodeBytes(sqlite3 *Db, const QString &Table, int ID, TTake Take);

  sqlite3 *FDataBase = nullptr;
  std::atomic<bool> FOpened{false};
  QString FFileName;
  QString FPassword;
  std::atomic<TSQLite3_Callback> FCallBack{nullptr};

  // Operations in flight: one entry per operation, the thread running it.
  std::mutex FUseLock;
  std::condition_variable FIdle;
  std::vector<std::thread::id> FUsers;
  bool FClosing = false;
};
