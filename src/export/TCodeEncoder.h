#pragma once

#include "export/TExportFormat.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Turns a code's text into the bytes of a file in a TExportFormat: line breaks first, then the
// encoding, with the byte-order mark when asked for. Encodings other than UTF-8 and UTF-16 go
// through iconv, which names the characters an encoding cannot hold instead of replacing them.
// Plain functions; any thread.
class TCodeEncoder {
public:
  // The encodings offered for export, as shown: "UTF-8", "GBK", "Big5", "Shift-JIS", "CP1250",
  // "CP1251", "CP1252", "ISO-8859-1", "ISO-8859-2", "ISO-8859-15", "KOI8-R", "UTF-16LE", "UTF-16BE".
  static const QStringList &Encodings();
  // True for the UTF-8 and UTF-16 encodings (the ones a byte-order mark belongs to).
  static bool IsUnicode(const QString &Encoding);

  // Text with its line breaks and its last line's break as Format says.
  static QString ApplyLineBreaks(QStringView Text, const TExportFormat &Format);
  // Text in Format's encoding, with the mark when Format asks for one. False when the encoding
  // cannot hold every character (or is unknown): Unencodable then receives each such character
  // once, in the order they first appear (at most MaxListed of them; none when the encoding is
  // unknown), and Bytes is left alone.
  static bool Encode(QStringView Text, const TExportFormat &Format, QByteArray &Bytes, QString *Unencodable);
  // Both steps: the bytes of a file holding Text in Format.
  static bool Render(QStringView Text, const TExportFormat &Format, QByteArray &Bytes, QString *Unencodable)
  {
    return Encode(ApplyLineBreaks(Text, Format), Format, Bytes, Unencodable);
  }

  // Characters as a user can tell them apart: "Ж (U+0416), 中 (U+4E2D)".
  static QString Describe(const QString &Characters);

  static constexpr int MaxListed = 20;
};
