/*
 * Opens a separate engine connection to a store file and applies the key. A first read then proves
 * the key, and the handle is closed on any failure, so a constructor that raises leaves nothing
 * open. Check, Execute and IntegrityCheck then run statements on the connection and raise
 * ESQLite3.
 */
#include "TKeyedDataBase.h"

#include "ESQLite3.h"
#include "TSQliteStraw.h"
#include "model/TAnsiCodec.h"

#include <sqlite3.h>

TKeyedDataBase::TKeyedDataBase(const QString &FileName, const QString &Key, TMode Mode)
{
  const int Flags = Mode == ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  const int Result =
      sqlite3_open_v2(FileName.toUtf8().constData(), &FDb, Flags | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (Result != SQLITE_OK) {
    const QString Message = FDb ? QString::fromUtf8(sqlite3_errmsg(FDb)) : QString();
    // The open can hand back a handle even when it fails, so its message is taken before the
    // handle is closed.
    sqlite3_close(FDb);
    FDb = nullptr;
    throw ESQLite3(Result, Message);
  }
  // The key is applied exactly as the store applies it.
  QByteArray Bytes = TAnsiCodec::Encode(Key);
  if (!Bytes.isEmpty()) {
    sqlite3_key(FDb, Bytes.constData(), static_cast<int>(Bytes.size()));
    // The encoded key is overwritten once the engine has it.
    Bytes.fill('\0');
  }
  sqlite3_busy_timeout(FDb, TSQliteStraw::BusyTimeoutMs);
  try {
    // The first read shows a wrong key or a file that is no store.
    Execute("SELECT count(*) FROM sqlite_master;");
  } catch (...) {
    sqlite3_close(FDb);
    FDb = nullptr;
    throw;
  }
}

TKeyedDataBase::~TKeyedDataBase()
{
  sqlite3_close(FDb);
}

void TKeyedDataBase::Check(int Code) const
{
  const int Primary = Code & 0xFF;
  if (Primary == SQLITE_OK || Primary == SQLITE_ROW || Primary == SQLITE_DONE) return;
  throw ESQLite3(Code, QString::fromUtf8(sqlite3_errmsg(FDb)));
}

void TKeyedDataBase::Execute(const char *Sql)
{
  char *Error = nullptr;
  const int Result = sqlite3_exec(FDb, Sql, nullptr, nullptr, &Error);
  const QString Message = Error ? QString::fromUtf8(Error) : QString();
  sqlite3_free(Error);
  if (Result != SQLITE_OK) throw ESQLite3(Result, Message);
}

QStringList TKeyedDataBase::IntegrityCheck()
{
  sqlite3_stmt *Statement = nullptr;
  Check(sqlite3_prepare_v2(FDb, "PRAGMA integrity_check;", -1, &Statement, nullptr));
  QStringList Findings;
  int Result;
  while ((Result = sqlite3_step(Statement)) == SQLITE_ROW) {
    const auto *Text = reinterpret_cast<const char *>(sqlite3_column_text(Statement, 0));
    const QString Line = QString::fromUtf8(Text ? Text : "");
    // A sound file gives the single row "ok"; every other row is a finding.
    if (Line != QLatin1String("ok")) Findings.append(Line);
  }
  // A file damaged beyond what the check can walk fails the statement itself: that is a finding.
  if (Result != SQLITE_DONE) Findings.append(QString::fromUtf8(sqlite3_errmsg(FDb)));
  // Finalized after the loop, so a failed step's message was read first.
  sqlite3_finalize(Statement);
  return Findings;
}
