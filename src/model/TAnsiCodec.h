#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// How a text was (or is to be) written as bytes.
enum class TTextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

// The program-wide narrow encoding ("ANSI code page") and the byte-order-mark rules.
// UTF-8 unless the environment variable SNIPPORA_CODEPAGE names another iconv encoding
// (GBK, CP1252, ...). Chosen once, at the first use; every function is safe on any thread.
class TAnsiCodec {
public:
  // Name of the narrow encoding in use ("UTF-8" by default).
  static QString Name();
  static bool IsUtf8();

  // Text -> narrow bytes; what the encoding cannot represent becomes its default character "?".
  static QByteArray Encode(QStringView Text);
  // Narrow bytes -> text.
  static QString Decode(const char *Data, qsizetype Size);
  static QString Decode(const QByteArray &Bytes) { return Decode(Bytes.constData(), Bytes.size()); }

  // Bytes -> text by byte-order mark: EF BB BF UTF-8, FF FE UTF-16 LE, FE FF UTF-16 BE (checked
  // in this order; the mark is dropped), else the narrow encoding. Found receives the encoding.
  static QString DecodeText(const char *Data, qsizetype Size, TTextEncoding *Found = nullptr);
  static QString DecodeText(const QByteArray &Bytes, TTextEncoding *Found = nullptr)
  {
    return DecodeText(Bytes.constData(), Bytes.size(), Found);
  }
  // Text -> bytes in the given encoding; a mark is written for the Unicode encodings
  // when WithBom is set, never for Ansi.
  static QByteArray EncodeText(QStringView Text, TTextEncoding Encoding, bool WithBom);

  // The text as narrow bytes cut after MaxBytes bytes, at the last whole character that fits,
  // decoded back (names kept in tree nodes and tabs are cut this way).
  static QString CutBytes(const QString &Text, int MaxBytes = 64);

  // For tests: switch the narrow encoding (an iconv name); false if unknown.
  static bool SetCodePageForTesting(const QByteArray &Name);
};
