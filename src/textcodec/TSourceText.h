#pragma once

#include "textcodec/TEncodingDetector.h"
#include "textcodec/TLineBreaks.h"
#include "textcodec/TTextDecoder.h"

#include <QByteArray>
#include <QString>

// A source file's bytes read as a code text: the encoding used, the byte-order mark and line
// breaks found, what could not be decoded, and the bytes to store. Any thread.
struct TSourceText {
  QByteArray Encoding;   // iconv name the bytes were decoded in
  bool Bom = false;      // the file began with the byte-order mark of Encoding (dropped)
  TLineBreakInfo Breaks; // the file's own line breaks
  TDecodeReport Report;  // bytes replaced by U+FFFD
  QString Text;          // the decoded text with the file's own breaks (only when asked for)
  QByteArray Stored;     // the code text as the store keeps it (see StoredBytes)

  // Reads Bytes in Decision's encoding. The stored form has every line followed by CR LF (a file
  // with mixed breaks keeps its own) and is in the store's narrow encoding, or in UTF-8 behind a
  // byte-order mark when the narrow encoding cannot hold every character. WithText keeps the
  // decoded text as well (a preview needs it; an import does not).
  static TSourceText FromBytes(QByteArrayView Bytes, const TEncodingDecision &Decision, bool WithText);
  // The same; when the file needs no change to be stored (UTF-8 without a mark into a UTF-8 store,
  // CR LF after every line) the stored bytes share Bytes' buffer instead of copying it.
  static TSourceText FromBytes(const QByteArray &Bytes, const TEncodingDecision &Decision, bool WithText);
  // Bytes read in Encoding (the mark of that encoding, if any, dropped), detection skipped.
  static TSourceText FromBytes(QByteArrayView Bytes, const QByteArray &Encoding, bool WithText);

  // A code text in the form the store keeps: the narrow encoding when it holds every character,
  // else UTF-8 with a byte-order mark (which reading a code decodes by). Empty for an empty text.
  static QByteArray StoredBytes(QStringView Text);
  // The stored bytes back to text, as reading a code does: by byte-order mark, else the narrow
  // encoding.
  static QString StoredText(QByteArrayView Stored);
};
