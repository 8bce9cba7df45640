#pragma once

#include "store/TCodeOrigin.h"

#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The origin table: one extra table of the store, "CodeOrigin", holding one row per code that was
// read from a file (TCodeOrigin). Its name is not "_" and digits, so start-up does not take it for
// a group, and readers that know nothing of it leave it alone. Codes without a row read, show and
// export as they always did.
//
//   CREATE TABLE IF NOT EXISTS "CodeOrigin" (
//     "GroupID" INTEGER NOT NULL,    -- the group id: the code's table is "_" + GroupID
//     "CodeID" INTEGER NOT NULL,     -- the code id in that table
//     "Encoding" TEXT NOT NULL,      -- iconv name the source file was decoded in
//     "Bom" INTEGER NOT NULL,        -- 1: the file began with Encoding's byte-order mark
//     "LineBreak" TEXT NOT NULL,     -- "CRLF", "LF", "CR", "mixed" or "" (no break at all)
//     "FinalBreak" INTEGER NOT NULL, -- 1: the last line ended with a break
//     "SourcePath" TEXT NOT NULL,    -- the file's absolute path when it was read
//     "SourceSize" INTEGER NOT NULL, -- its size in bytes
//     "Replaced" INTEGER NOT NULL,   -- bytes stored as U+FFFD because they did not decode
//     "Added" INTEGER NOT NULL,      -- ms since 1970 UTC when the code was added
//     "Saved" INTEGER NOT NULL,      -- ms since 1970 UTC when its row was last written
//     "Checksum" TEXT NOT NULL,      -- SHA-256, lower-case hex, of the stored Code bytes
//     PRIMARY KEY ("GroupID", "CodeID"));
//
// The stored text is the file decoded in Encoding (mark dropped), every line followed by CR LF
// (for "mixed" the file's own breaks), in the store's narrow encoding or in UTF-8 behind a mark
// when the narrow encoding cannot hold it. Writing the file back: read the code, turn CR LF into
// LineBreak, drop the last break unless FinalBreak, encode in Encoding, put the mark first if Bom;
// the bytes are the file's exactly when Checksum still matches the stored bytes and Replaced is 0.
//
// A code saved from the editor that came from no file gets a row too, with Checksum and Saved
// only (empty Encoding and SourcePath, no LineBreak): a checksum-only row, which says nothing of
// how to write the code out.
//
// The store keeps the rows current: saving a code's text updates Checksum and Saved, renaming it
// or changing its version updates Saved, deleting a code or a group deletes its rows, all in the
// same transaction as the change itself (TSQliteStraw). Rows are written by TSQliteStraw; the
// statements live here. Any thread, through the store's operations.
class TCodeOriginTable {
public:
  static constexpr const char *TableName = "CodeOrigin";

  // True for a row that holds a checksum and nothing of a source file: the code was saved but
  // came from no file (it reads, shows and exports as a code without a row).
  static bool IsChecksumOnly(const TCodeOrigin &Origin) { return Origin.Encoding.isEmpty(); }
  // SHA-256 of stored code bytes, lower-case hex (of no bytes for an empty code).
  static QString Checksum(QByteArrayView StoredBytes);
  // True when Origin's checksum is that of StoredBytes: the text is as this program wrote it.
  static bool Verify(const TCodeOrigin &Origin, QByteArrayView StoredBytes);

  // Statements on an open connection, for the store's operations, which make sure the table is
  // an ordinary table before they read or change it. Each raises ESQLite3.
  static void Create(sqlite3 *Db);
  // Inserts the row, replacing one with the same group and code id. Rows written in a loop share
  // one statement of PrepareWrite (the caller finalizes it).
  static void Write(sqlite3 *Db, const TCodeOrigin &Origin, sqlite3_stmt *Prepared = nullptr);
  static sqlite3_stmt *PrepareWrite(sqlite3 *Db);
  static std::optional<TCodeOrigin> Read(sqlite3 *Db, int GroupID, int CodeID);
  static std::vector<TCodeOrigin> ReadGroup(sqlite3 *Db, int GroupID);
  // The code's text was written: new checksum and time. A code without a row gets one with its
  // checksum only (IsChecksumOnly).
  static void TextSaved(sqlite3 *Db, int GroupID, int CodeID, const QString &Checksum, qint64 Time);
  // The code's name or version was written.
  static void RowTouched(sqlite3 *Db, int GroupID, int CodeID, qint64 Time);
  static void Forget(sqlite3 *Db, int GroupID, int CodeID);
  static void ForgetGroup(sqlite3 *Db, int GroupID);
};
