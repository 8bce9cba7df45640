/*
 * Runs the origin table's SQL on a connection it is handed. Small helpers prepare statements held
 * by a finalizing unique_ptr, bind parameters, and turn any result other than OK, ROW or DONE into
 * ESQLite3 with the connection's message. The public methods create the table; write, read and
 * delete rows; and compute the SHA-256 checksum that Verify compares. Columns and RowOf share one
 * column order, so the twelve SELECT and INSERT positions line up. TextSaved falls back on Write
 * when its UPDATE changes no row.
 */
#include "TCodeOriginTable.h"

#include "store/ESQLite3.h"

#include <openssl/evp.h>
#include <sqlite3.h>

#include <memory>

namespace {

struct TFinalizer {
  void operator()(sqlite3_stmt *Statement) const { sqlite3_finalize(Statement); }
};
using TStatement = std::unique_ptr<sqlite3_stmt, TFinalizer>;

void Check(sqlite3 *Db, int Code)
{
  // Extended result codes carry the primary code in the low byte: SQLITE_IOERR_READ (266) masks to
  // SQLITE_IOERR (10) and raises, SQLITE_ROW passes.
  const int Primary = Code & 0xFF;
  if (Primary == SQLITE_OK || Primary == SQLITE_ROW || Primary == SQLITE_DONE) return;
  throw ESQLite3(Code, QString::fromUtf8(sqlite3_errmsg(Db)));
}

TStatement Prepare(sqlite3 *Db, const char *Sql)
{
  sqlite3_stmt *Raw = nullptr;
  const int Result = sqlite3_prepare_v2(Db, Sql, -1, &Raw, nullptr);
  // Wrapped before the check, so a statement handed back together with an error is still finalized
  // when Check raises.
  TStatement Statement(Raw);
  Check(Db, Result);
  return Statement;
}

void BindText(sqlite3 *Db, sqlite3_stmt *S, int Index, const QString &Text)
{
  // SQLITE_TRANSIENT makes the engine copy the bytes, because Bytes is destroyed when this
  // returns.
  const QByteArray Bytes = Text.toUtf8();
  Check(Db, sqlite3_bind_text(S, Index, Bytes.constData(), static_cast<int>(Bytes.size()), SQLITE_TRANSIENT));
}

QString ColumnText(sqlite3_stmt *S, int Column)
{
  const auto *Text = reinterpret_cast<const char *>(sqlite3_column_text(S, Column));
  // A NULL cell gives an empty QString; the byte count keeps a text with an embedded zero whole.
  return Text ? QString::fromUtf8(Text, sqlite3_column_bytes(S, Column)) : QString();
}

// The one column order for SELECT, INSERT and RowOf; reordering it means changing the indexes in
// RowOf and Write too.
constexpr const char *Columns = "\"GroupID\",\"CodeID\",\"Encoding\",\"Bom\",\"LineBreak\",\"FinalBreak\","
                                "\"SourcePath\",\"SourceSize\",\"Replaced\",\"Added\",\"Saved\",\"Checksum\"";

TCodeOrigin RowOf(sqlite3_stmt *S)
{
  TCodeOrigin O;
  O.GroupID = sqlite3_column_int(S, 0);
  O.CodeID = sqlite3_column_int(S, 1);
  O.Encoding = ColumnText(S, 2);
  O.Bom = sqlite3_column_int(S, 3) != 0;
  O.LineBreak = ColumnText(S, 4);
  O.FinalBreak = sqlite3_column_int(S, 5) != 0;
  O.SourcePath = ColumnText(S, 6);
  O.SourceSize = sqlite3_column_int64(S, 7);
  O.Replaced = sqlite3_column_int64(S, 8);
  O.Added = sqlite3_column_int64(S, 9);
  O.Saved = sqlite3_column_int64(S, 10);
  O.Checksum = ColumnText(S, 11);
  return O;
}

// Runs a statement with integer parameters bound in order (the text parameter, if any, first);
// the number of rows it changed.
int Run(sqlite3 *Db, const char *Sql, const QString *Text, std::initializer_list<qint64> Values)
{
  TStatement S = Prepare(Db, Sql);
  int Index = 1;
  if (Text) BindText(Db, S.get(), Index++, *Text);
  for (qint64 V : Values)
    Check(Db, sqlite3_bind_int64(S.get(), Index++, V));
  Check(Db, sqlite3_step(S.get()));
  // The count is that of the last INSERT, UPDATE or DELETE on the connection, so callers of a
  // CREATE statement ignore it.
  return sqlite3_changes(Db);
}

} // namespace

QString TCodeOriginTable::Checksum(QByteArrayView StoredBytes)
{
  // EVP_MAX_MD_SIZE holds any digest; SHA-256 sets Size to 32, so the hex text is 64 characters.
  unsigned char Digest[EVP_MAX_MD_SIZE];
  unsigned int Size = 0;
  EVP_Digest(StoredBytes.data(), static_cast<size_t>(StoredBytes.size()), Digest, &Size, EVP_sha256(),
             nullptr);
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(Digest), Size).toHex());
}

bool TCodeOriginTable::Verify(const TCodeOrigin &Origin, QByteArrayView StoredBytes)
{
  // An empty checksum never verifies, so such a row fails the same way as a changed text.
  return !Origin.Checksum.isEmpty() && Origin.Checksum == Checksum(StoredBytes);
}

void TCodeOriginTable::Create(sqlite3 *Db)
{
  // IF NOT EXISTS lets writers run this before each write without checking first.
  Run(Db,
      "CREATE TABLE IF NOT EXISTS \"CodeOrigin\" (\r\n"
      "  \"GroupID\" INTEGER NOT NULL,\r\n  \"CodeID\" INTEGER NOT NULL,\r\n  \"Encoding\" TEXT NOT NULL,\r\n"
      "  \"Bom\" INTEGER NOT NULL,\r\n  \"LineBreak\" TEXT NOT NULL,\r\n  \"FinalBreak\" INTEGER NOT "
      "NULL,\r\n"
      "  \"SourcePath\" TEXT NOT NULL,\r\n  \"SourceSize\" INTEGER NOT NULL,\r\n  \"Replaced\" INTEGER NOT "
      "NULL,\r\n"
      "  \"Added\" INTEGER NOT NULL,\r\n  \"Saved\" INTEGER NOT NULL,\r\n  \"Checksum\" TEXT NOT NULL,\r\n"
      "  PRIMARY KEY (\"GroupID\", \"CodeID\"));",
      nullptr, {});
}

sqlite3_stmt *TCodeOriginTable::PrepareWrite(sqlite3 *Db)
{
  const QByteArray Sql =
      QByteArray("INSERT OR REPLACE INTO \"CodeOrigin\"(") + Columns + ")VALUES(?,?,?,?,?,?,?,?,?,?,?,?)";
  // Released, so the caller owns the statement and must finalize it.
  return Prepare(Db, Sql.constData()).release();
}

void TCodeOriginTable::Write(sqlite3 *Db, const TCodeOrigin &O, sqlite3_stmt *Prepared)
{
  // Own holds only a statement prepared here; a Prepared statement passed in stays with the
  // caller.
  TStatement Own(Prepared ? nullptr : PrepareWrite(Db));
  sqlite3_stmt *P = Prepared ? Prepared : Own.get();
  // Reset first, so a shared statement stepped in the previous round can run again; all twelve
  // bindings are replaced below.
  Check(Db, sqlite3_reset(P));
  Check(Db, sqlite3_bind_int(P, 1, O.GroupID));
  Check(Db, sqlite3_bind_int(P, 2, O.CodeID));
  BindText(Db, P, 3, O.Encoding);
  Check(Db, sqlite3_bind_int(P, 4, O.Bom ? 1 : 0));
  BindText(Db, P, 5, O.LineBreak);
  Check(Db, sqlite3_bind_int(P, 6, O.FinalBreak ? 1 : 0));
  BindText(Db, P, 7, O.SourcePath);
  Check(Db, sqlite3_bind_int64(P, 8, O.SourceSize));
  Check(Db, sqlite3_bind_int64(P, 9, O.Replaced));
  Check(Db, sqlite3_bind_int64(P, 10, O.Added));
  Check(Db, sqlite3_bind_int64(P, 11, O.Saved));
  BindText(Db, P, 12, O.Checksum);
  Check(Db, sqlite3_step(P));
}

std::optional<TCodeOrigin> TCodeOriginTable::Read(sqlite3 *Db, int GroupID, int CodeID)
{
  const QByteArray Sql =
      QByteArray("SELECT ") + Columns + " FROM \"CodeOrigin\" WHERE \"GroupID\"=? AND \"CodeID\"=?";
  TStatement S = Prepare(Db, Sql.constData());
  Check(Db, sqlite3_bind_int(S.get(), 1, GroupID));
  Check(Db, sqlite3_bind_int(S.get(), 2, CodeID));
  const int Result = sqlite3_step(S.get());
  Check(Db, Result);
  // Check has passed, so the result is ROW or DONE; DONE means no row has this group and code id.
  if ((Result & 0xFF) != SQLITE_ROW) return std::nullopt;
  return RowOf(S.get());
}

std::vector<TCodeOrigin> TCodeOriginTable::ReadGroup(sqlite3 *Db, int GroupID)
{
  std::vector<TCodeOrigin> Rows;
  const QByteArray Sql = QByteArray("SELECT ") + Columns + " FROM \"CodeOrigin\" WHERE \"GroupID\"=?";
  TStatement S = Prepare(Db, Sql.constData());
  Check(Db, sqlite3_bind_int(S.get(), 1, GroupID));
  int Result;
  // The loop stops at DONE or at an error; Check afterwards raises for the error and lets DONE
  // through.
  while (((Result = sqlite3_step(S.get())) & 0xFF) == SQLITE_ROW)
    Rows.push_back(RowOf(S.get()));
  Check(Db, Result);
  return Rows;
}

void TCodeOriginTable::TextSaved(sqlite3 *Db, int GroupID, int CodeID, const QString &Checksum, qint64 Time)
{
  // UPDATE first, so a row that already records a source file keeps it and gets only the new
  // checksum and time.
  const int Changed =
      Run(Db, "UPDATE \"CodeOrigin\" SET \"Checksum\"=?,\"Saved\"=? WHERE \"GroupID\"=? AND \"CodeID\"=?",
          &Checksum, {Time, GroupID, CodeID});
  if (Changed > 0) return;
  // A code from no known file: a row with its checksum only, so that damage to it shows too.
  TCodeOrigin O;
  O.GroupID = GroupID;
  O.CodeID = CodeID;
  O.Saved = Time;
  O.Checksum = Checksum;
  // Write inserts, so this row has an empty Encoding, which IsChecksumOnly reads as no source
  // file; Added stays 0.
  Write(Db, O);
}

void TCodeOriginTable::RowTouched(sqlite3 *Db, int GroupID, int CodeID, qint64 Time)
{
  // A code without a row is left without one, unlike in TextSaved.
  Run(Db, "UPDATE \"CodeOrigin\" SET \"Saved\"=? WHERE \"GroupID\"=? AND \"CodeID\"=?", nullptr,
      {Time, GroupID, CodeID});
}

void TCodeOriginTable::Forget(sqlite3 *Db, int GroupID, int CodeID)
{
  // Deleting a row that does not exist is not an error.
  Run(Db, "DELETE FROM \"CodeOrigin\" WHERE \"GroupID\"=? AND \"CodeID\"=?", nullptr, {GroupID, CodeID});
}

void TCodeOriginTable::ForgetGroup(sqlite3 *Db, int GroupID)
{
  // Removes every row of the group, as its table is dropped.
  Run(Db, "DELETE FROM \"CodeOrigin\" WHERE \"GroupID\"=?", nullptr, {GroupID});
}
