#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

// The line breaks a text file uses.
enum class TLineBreak { None, CrLf, Lf, Cr, Mixed };

struct TLineBreakInfo {
  TLineBreak Kind = TLineBreak::None; // None: the text has no line break at all
  bool FinalBreak = false;            // the last line ends with a break
};

// Finds which line breaks a text uses and makes the form a code text is stored in. Lines end at
// CR LF, lone CR and lone LF, as the editor splits them. Plain functions; any thread.
class TLineBreaks {
public:
  static TLineBreakInfo Analyze(QStringView Text);
  // The same for bytes of an encoding in which CR and LF are single ASCII bytes (UTF-8, the
  // legacy code pages).
  static TLineBreakInfo Analyze(QByteArrayView Bytes);

  // The stored form of a code text: every line followed by CR LF, the last one included (an
  // empty text stays empty). A text whose breaks are Mixed keeps them as they are, so that the
  // file can be written back as it was.
  static QString ToStored(QStringView Text, const TLineBreakInfo &Info);
  static QByteArray ToStored(QByteArrayView Bytes, const TLineBreakInfo &Info);
  // The stored form back to the file's own breaks: CR LF replaced by Kind's break, and the last
  // break dropped when the file had none after its last line. Mixed and None change nothing but
  // the last break.
  static QString FromStored(QStringView Stored, const TLineBreakInfo &Info);

  // "CRLF", "LF", "CR", "mixed", "" (none): the names kept in the store.
  static QString Name(TLineBreak Kind);
  static std::optional<TLineBreak> FromName(const QString &Name);
};
