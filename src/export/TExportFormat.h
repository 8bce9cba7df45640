#pragma once

#include "textcodec/TLineBreaks.h"

#include <QString>

// How a code is written to a file: the encoding (a name TCodeEncoder knows: "UTF-8", "GBK",
// "CP1252", "UTF-16LE", ...), whether a byte-order mark leads the file (Unicode encodings only),
// the line break between lines and whether the last line ends with one. A text that mixes line
// breaks keeps them as they are when KeepMixedLineBreaks is set (a file that came in that way is
// written back that way); otherwise every break becomes LineBreak. Plain value; any thread.
struct TExportFormat {
  QString Encoding = QStringLiteral("UTF-8");
  bool ByteOrderMark = false;
  TLineBreak LineBreak = TLineBreak::CrLf;
  bool FinalLineBreak = false;
  bool KeepMixedLineBreaks = false;

  // How a code without a record of its source is written: the narrow encoding, CR LF between
  // lines, none after the last line.
  static TExportFormat Plain();
  // "\r\n", "\n" or "\r" (CR LF for a text with none or with mixed breaks).
  static QString LineBreakText(TLineBreak Break);
  // The break that Text ("\r\n", "\n" or "\r") names; CR LF for any other text.
  static TLineBreak LineBreakOf(QStringView Text);

  friend bool operator==(const TExportFormat &, const TExportFormat &) = default;
};
