/*
 * Builds the origin record of a decoded source file from its text's decoding facts plus path and
 * size, and wraps it with name and version into an insert row.
 */
#include "TFileCode.h"

#include "store/TCodeOriginTable.h"

TCodeOrigin TFileCode::OriginOf(const TSourceText &Text, const QString &SourcePath, qint64 SourceSize)
{
  TCodeOrigin O;
  O.Encoding = QString::fromLatin1(Text.Encoding);
  O.Bom = Text.Bom;
  O.LineBreak = TLineBreaks::Name(Text.Breaks.Kind);
  O.FinalBreak = Text.Breaks.FinalBreak;
  O.SourcePath = SourcePath;
  O.SourceSize = SourceSize;
  O.Replaced = Text.Report.ReplacedBytes;
  // The checksum covers the stored bytes, not the file's raw bytes.
  O.Checksum = TCodeOriginTable::Checksum(Text.Stored);
  return O;
}

TCodeInsert TFileCode::RowOf(const TSourceText &Text, const QString &SourcePath, qint64 SourceSize,
                             const QString &Name, TDelphiVersion Version)
{
  TCodeInsert Row;
  Row.CodeName = Name;
  Row.Code = Text.Stored;
  Row.DelphiVersion = Version;
  Row.Origin = OriginOf(Text, SourcePath, SourceSize);
  return Row;
}
