#pragma once

#include "model/DelphiVersion.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class TCodeLines;

// The engine's row callback of sqlite3_exec: (UserData, ColumnCount, ColumnValues, ColumnNames).
// Returns 0 to go on; anything else stops the query. It runs inside the engine: it must not throw.
using TSQLite3_Callback = int (*)(void *, int, char **, char **);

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
  // Makes the statement running on the connection (another thread's ReadData) stop with
  // ESQLite3 9 (interrupted). Does nothing when the store is closed or nothing runs.
  void Interrupt();

  // Groups and tables. Boolean operations report engine failures as False; the others raise.
  QStringList Tables();
  // The tables that can be read as groups, in name order: ordinary tables (no views, no virtual
  // tables: a store may come from anyone, and their code must never run on the program's reads)
  // whose first four columns are ID, CodeName, Code and DelphiVersion. Empty when closed.
  QStringList GroupTables();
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
