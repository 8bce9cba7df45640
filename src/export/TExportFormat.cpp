/*
 * Builds the default format and maps line-break kinds to and from their text; None and Mixed both
 * write CR LF.
 */
#include "TExportFormat.h"

#include "model/TAnsiCodec.h"

TExportFormat TExportFormat::Plain()
{
  TExportFormat Format;
  Format.Encoding = TAnsiCodec::Name();
  return Format;
}

QString TExportFormat::LineBreakText(TLineBreak Break)
{
  switch (Break) {
  case TLineBreak::Lf:
    return QStringLiteral("\n");
  case TLineBreak::Cr:
    return QStringLiteral("\r");
  case TLineBreak::CrLf:
  case TLineBreak::None:
  case TLineBreak::Mixed:
    break;
  }
  return QStringLiteral("\r\n");
}

TLineBreak TExportFormat::LineBreakOf(QStringView Text)
{
  // Only a single LF or CR matches exactly; "\r\n" and any other text fall to CR LF.
  if (Text == u"\n") return TLineBreak::Lf;
  if (Text == u"\r") return TLineBreak::Cr;
  return TLineBreak::CrLf;
}
