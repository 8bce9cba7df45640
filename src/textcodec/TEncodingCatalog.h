#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One encoding a source file can be read in: the name the user sees and the iconv name the
// bytes are decoded (and written back) with.
struct TEncodingInfo {
  QString Name;
  QByteArray Iconv;
};

// The encodings of source files: the list the user chooses from, the names a detector or a user
// may give mapped to the iconv names that decode and re-encode the same bytes, and the order in
// which legacy code pages are tried. Plain functions; any thread.
class TEncodingCatalog {
public:
  static constexpr const char *Utf8 = "UTF-8";
  static constexpr const char *Utf16LE = "UTF-16LE";
  static constexpr const char *Utf16BE = "UTF-16BE";

  // The encodings offered for choice, in the order shown.
  static const QList<TEncodingInfo> &Offered();
  // The legacy (non-Unicode) code pages tried when a file is not UTF-8, most common first.
  static const QList<QByteArray> &LegacyCandidates();

  // The iconv name for any spelling of an encoding name ("gbk", "windows-1252", "Big5", "utf8",
  // "Shift-JIS"): the same encoding as the offered list spells it, or the name itself when iconv
  // knows it; empty when nothing can decode it.
  static QByteArray Canonical(const QByteArray &Name);
  // The iconv name that decodes and re-encodes text for which a charset detector answered
  // DetectorName: GB18030 -> GBK, ISO-8859-1 -> CP1252 (its superset for printable text),
  // WINDOWS-125x -> CP125x, BIG5 -> CP950, SHIFT_JIS -> CP932, EUC-KR -> CP949, ...; empty for
  // an empty or unknown answer.
  static QByteArray FromDetectorName(const QByteArray &DetectorName);
  // What the user sees for an iconv name: the offered name, else the iconv name itself.
  static QString DisplayName(const QByteArray &Iconv);

  static bool IsUtf8(const QByteArray &Iconv);
  static bool IsUtf16(const QByteArray &Iconv);
  // True when iconv can convert between Iconv and UTF-16.
  static bool Supported(const QByteArray &Iconv);
};
