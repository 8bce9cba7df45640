#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Code pages to prefer when a file's bytes read as plausibly in several: the one the user chose
// last, then the one the program is configured with (SNIPPORA_CODEPAGE). Empty means none.
struct TEncodingPreferences {
  QByteArray LastChoice;
  QByteArray Configured;
};

// The encoding a file is to be read in.
struct TEncodingDecision {
  QByteArray Encoding;      // iconv name ("UTF-8", "GBK", "CP1252", "UTF-16LE", ...)
  int BomSize = 0;          // bytes of byte-order mark at the start, 0 without one
  bool Binary = false;      // NUL bytes in the file, and not UTF-16
  int NulLine = 0;          // 1-based line of the first NUL byte when Binary, else 0
  bool Sure = true;         // false when another encoding read the bytes as plausibly
  bool Utf8Checked = false; // the bytes after the mark were found to be well-formed UTF-8
  QByteArray Detected;      // the charset detector's own answer, for reports ("" when not asked)
};

// Decides each file's encoding on its own: a byte-order mark first (UTF-8, UTF-16 LE or BE);
// else bytes that are well-formed UTF-8 are UTF-8; else a legacy code page. For those the charset
// detector (uchardet) is asked, and every likely code page (its answer, the preferences, the
// common legacy code pages) decodes the lines that hold non-ASCII bytes: the most plausible clean
// reading wins (TTextPlausibility). When several read alike the detector's answer wins if it had
// enough text to judge, else the user's last choice, then the configured code page, then the
// detector's answer, then the common code pages in their order. Plain functions; any thread.
class TEncodingDetector {
public:
  // Bytes at the start that tell UTF-16 without a mark from other files holding NUL bytes.
  static constexpr qsizetype BinaryProbeSize = 8192;
  // Bytes of the lines holding non-ASCII bytes that are looked at, at most.
  static constexpr qsizetype SampleLimit = 65536;

  static TEncodingDecision Detect(QByteArrayView Bytes, const TEncodingPreferences &Preferences);
  // The configured preference only: SNIPPORA_CODEPAGE when it names a legacy code page.
  static TEncodingPreferences DefaultPreferences();

  // Size of the byte-order mark at the start of Bytes and the encoding it names (0 and empty
  // when none).
  static int ByteOrderMark(QByteArrayView Bytes, QByteArray *Encoding = nullptr);
  // The charset detector's answer for Bytes as it spells it ("" when it has none).
  static QByteArray AskDetector(QByteArrayView Bytes);
};
