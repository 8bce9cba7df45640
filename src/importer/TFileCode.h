#pragma once

#include "store/TCodeInsert.h"
#include "textcodec/TSourceText.h"

#include <QString>

// A source file read as a code to add: the record of its origin (encoding, mark, line breaks,
// path, size, bytes replaced, checksum of the stored bytes) that lets an export write it back
// byte for byte, and the row the store inserts. The add dialog, the folder import and the
// command line build their codes here alike. Plain functions; any thread.
class TFileCode {
public:
  // The origin of a code read from SourcePath (absolute, SourceSize bytes) as Text.
  static TCodeOrigin OriginOf(const TSourceText &Text, const QString &SourcePath, qint64 SourceSize);
  // The row of such a code, named Name, of Version, with its origin.
  static TCodeInsert RowOf(const TSourceText &Text, const QString &SourcePath, qint64 SourceSize,
                           const QString &Name, TDelphiVersion Version);
};
