#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// What a decoding had to replace: the bytes that did not decode (each run of them became one
// U+FFFD per byte) and where the first of them was.
struct TDecodeReport {
  qint64 ReplacedBytes = 0;
  qint64 FirstBadOffset = -1; // byte offset in the decoded bytes, -1 when none
  int FirstBadLine = 0;       // 1-based line of the first replacement, 0 when none
  bool Clean() const { return ReplacedBytes == 0; }
};

struct TDecodedText {
  QString Text;
  TDecodeReport Report;
};

// Decodes the bytes of a text file in a given encoding (an iconv name) without losing count of
// what could not be decoded. Plain functions; any thread.
class TTextDecoder {
public:
  // True when the bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing above
  // U+10FFFF, no sequence cut off at the end.
  static bool IsValidUtf8(const char *Data, qsizetype Size);
  static bool IsValidUtf8(QByteArrayView Bytes) { return IsValidUtf8(Bytes.data(), Bytes.size()); }

  // Bytes (a byte-order mark already removed) decoded in Encoding. Every byte that does not
  // decode becomes U+FFFD and is counted; UTF-16 units that do not pair count two bytes each. An
  // encoding iconv does not know replaces every non-ASCII byte.
  static TDecodedText Decode(QByteArrayView Bytes, const QByteArray &Encoding);

  // The 1-based line of Text at which the character at Index stands (lines end at CR LF, lone CR
  // and lone LF).
  static int LineOf(QStringView Text, qsizetype Index);
};
