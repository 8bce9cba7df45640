#pragma once

#include <QString>

// Where one code came from: the source file it was read from and how, so that it can be written
// back byte for byte, and a checksum that tells whether the stored text is still the one this
// program last wrote. One row of the origin table (TCodeOriginTable); codes without a row have no
// known origin.
struct TCodeOrigin {
  int GroupID = 0;
  int CodeID = 0;
  QString Encoding;        // iconv name the file was decoded in: "UTF-8", "GBK", "CP1252", "UTF-16LE", ...
  bool Bom = false;        // the file began with the byte-order mark of Encoding
  QString LineBreak;       // "CRLF", "LF", "CR", "mixed" (the stored text keeps the file's own), "" (none)
  bool FinalBreak = false; // the file's last line ended with a line break
  QString SourcePath;      // the file as it was read (absolute)
  qint64 SourceSize = 0;   // its size in bytes
  qint64 Replaced = 0;     // bytes that did not decode and were stored as U+FFFD (the user agreed)
  qint64 Added = 0;        // when the code was added, milliseconds since 1970 UTC
  qint64 Saved = 0;        // when its row was last written (add, save, rename, new version)
  QString Checksum;        // TCodeOriginTable::Checksum of the stored code bytes as last written
};
