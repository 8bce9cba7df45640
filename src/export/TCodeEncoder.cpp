/*
 * Turns text into file bytes. Line breaks are rewritten first; UTF-8 and UTF-16 are then produced
 * directly, and every other encoding goes through iconv from UTF-16LE. Convert steps over each
 * character iconv refuses and notes it once, so one call reports all unencodable characters rather
 * than stopping at the first. Encode picks its path from KindOf's canonical name, and Describe
 * turns the noted characters into text a user can read.
 */
#include "TCodeEncoder.h"

#include <QtEndian>

#include <cerrno>
#include <iconv.h>

namespace {

enum class TKind { Utf8, Utf16LE, Utf16BE, Other };

QString Canonical(const QString &Encoding)
{
  // Case, spaces at the ends, hyphens and underscores are ignored: " utf-8 ", "UTF_8" and "utf8"
  // all give "UTF8".
  return Encoding.trimmed().toUpper().remove(u'-').remove(u'_');
}

TKind KindOf(const QString &Encoding)
{
  const QString Name = Canonical(Encoding);
  if (Name == u"UTF8") return TKind::Utf8;
  // A bare "UTF-16" is written little-endian.
  if (Name == u"UTF16LE" || Name == u"UTF16") return TKind::Utf16LE;
  if (Name == u"UTF16BE") return TKind::Utf16BE;
  return TKind::Other;
}

// The iconv name of an encoding as the list shows it; other names are passed on as they are.
QByteArray IconvName(const QString &Encoding)
{
  // The list's "Shift-JIS" is spelled "SHIFT_JIS" for iconv; any other name reaches iconv_open
  // trimmed but otherwise unchanged.
  if (Canonical(Encoding) == u"SHIFTJIS") return "SHIFT_JIS";
  return Encoding.trimmed().toLatin1();
}

QByteArray Utf16(QStringView Text, bool BigEndian, bool Mark)
{
  QByteArray Bytes;
  // Two bytes per UTF-16 unit, plus two for the mark: three units with a mark give 8 bytes.
  // Surrogate pairs are copied as their two units.
  Bytes.resize((Text.size() + (Mark ? 1 : 0)) * 2);
  char *Out = Bytes.data();
  auto Put = [&Out, BigEndian](char16_t Unit) {
    if (BigEndian)
      qToBigEndian(Unit, Out);
    else
      qToLittleEndian(Unit, Out);
    Out += 2;
  };
  if (Mark) Put(u'\xFEFF');
  for (const QChar C : Text)
    Put(C.unicode());
  return Bytes;
}

// Converts with iconv; false with the characters it could not convert listed.
bool Convert(QStringView Text, const QByteArray &To, QByteArray &Bytes, QString *Unencodable)
{
  // The input is UTF-16LE without a mark, so a byte offset halved is an index into Text. If iconv
  // does not know To, this returns false and leaves Unencodable untouched, so an empty list marks
  // an unknown encoding.
  iconv_t Cd = iconv_open(To.constData(), "UTF-16LE");
  if (Cd == reinterpret_cast<iconv_t>(-1)) return false;
  const QByteArray Input = Utf16(Text, false, false);
  char *In = const_cast<char *>(Input.constData());
  size_t InLeft = static_cast<size_t>(Input.size());
  QByteArray Out;
  // The first guess is one output byte per input unit, plus 16. E2BIG doubles the buffer, and the
  // loop resumes where iconv stopped; Done keeps the bytes already written.
  Out.resize(Input.size() / 2 + 16);
  size_t Done = 0;
  QString Missing;
  int Listed = 0;
  while (InLeft > 0) {
    char *OutPtr = Out.data() + Done;
    size_t OutLeft = static_cast<size_t>(Out.size()) - Done;
    const size_t Result = iconv(Cd, &In, &InLeft, &OutPtr, &OutLeft);
    Done = static_cast<size_t>(OutPtr - Out.data());
    if (Result != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      Out.resize(Out.size() * 2);
      continue;
    }
    // A character the encoding has no bytes for: note it once and step over it (a surrogate
    // pair as one character).
    const qsizetype At = (In - Input.constData()) / 2;
    const qsizetype Length =
        (At + 1 < Text.size() && Text[At].isHighSurrogate() && Text[At + 1].isLowSurrogate()) ? 2 : 1;
    const QStringView Character = Text.mid(At, Length);
    if (Listed < TCodeEncoder::MaxListed && !Missing.contains(Character)) {
      Missing += Character;
      ++Listed;
    }
    // Any failure other than E2BIG is taken as an unencodable character. Skipping at least one
    // unit keeps the loop moving, and min keeps InLeft from wrapping.
    const size_t Step = std::min(InLeft, static_cast<size_t>(Length * 2));
    In += Step;
    InLeft -= Step;
  }
  // Shift states (ISO-2022 and the like) end here.
  char *OutPtr = Out.data() + Done;
  size_t OutLeft = static_cast<size_t>(Out.size()) - Done;
  // Null input asks iconv to write the bytes that bring a stateful encoding back to its initial
  // state.
  iconv(Cd, nullptr, nullptr, &OutPtr, &OutLeft);
  Done = static_cast<size_t>(OutPtr - Out.data());
  iconv_close(Cd);
  // On failure Bytes is left as it was.
  if (!Missing.isEmpty()) {
    if (Unencodable) *Unencodable = Missing;
    return false;
  }
  Out.resize(static_cast<qsizetype>(Done));
  Bytes = std::move(Out);
  return true;
}

} // namespace

const QStringList &TCodeEncoder::Encodings()
{
  static const QStringList List = {
      QStringLiteral("UTF-8"),       QStringLiteral("GBK"),        QStringLiteral("Big5"),
      QStringLiteral("Shift-JIS"),   QStringLiteral("CP1250"),     QStringLiteral("CP1251"),
      QStringLiteral("CP1252"),      QStringLiteral("ISO-8859-1"), QStringLiteral("ISO-8859-2"),
      QStringLiteral("ISO-8859-15"), QStringLiteral("KOI8-R"),     QStringLiteral("UTF-16LE"),
      QStringLiteral("UTF-16BE")};
  return List;
}

bool TCodeEncoder::IsUnicode(const QString &Encoding)
{
  return KindOf(Encoding) != TKind::Other;
}

QString TCodeEncoder::ApplyLineBreaks(QStringView Text, const TExportFormat &Format)
{
  const QString Break = TExportFormat::LineBreakText(Format.LineBreak);
  // The kinds of break the text holds: 1 CR LF, 2 LF, 4 CR.
  int Kinds = 0;
  qsizetype Breaks = 0;
  const qsizetype N = Text.size();
  for (qsizetype I = 0; I < N; ++I) {
    const QChar C = Text[I];
    if (C == u'\r') {
      if (I + 1 < N && Text[I + 1] == u'\n') {
        Kinds |= 1;
        ++I;
      } else {
        Kinds |= 4;
      }
      ++Breaks;
    } else if (C == u'\n') {
      Kinds |= 2;
      ++Breaks;
    }
  }
  // Mixed means more than one bit is set: CR LF plus LF gives 3. A text without breaks (0) is not
  // mixed.
  const bool Mixed = Kinds != 0 && Kinds != 1 && Kinds != 2 && Kinds != 4;
  QString Out;
  if (Mixed && Format.KeepMixedLineBreaks) {
    Out = Text.toString();
  } else {
    Out.reserve(N + Breaks * (Break.size() - 1) + Break.size());
    qsizetype Start = 0;
    for (qsizetype I = 0; I < N; ++I) {
      const QChar C = Text[I];
      if (C != u'\r' && C != u'\n') continue;
      Out += Text.mid(Start, I - Start);
      Out += Break;
      // CR LF is one break, so its LF is skipped; a lone CR or a lone LF is also one break.
      if (C == u'\r' && I + 1 < N && Text[I + 1] == u'\n') ++I;
      Start = I + 1;
    }
    Out += Text.mid(Start);
  }
  if (Out.isEmpty()) return Out;
  // The last line's break: one break at the end, or none.
  const bool EndsWithBreak = Out.endsWith(u'\n') || Out.endsWith(u'\r');
  if (Format.FinalLineBreak && !EndsWithBreak) {
    Out += Break;
  } else if (!Format.FinalLineBreak && EndsWithBreak) {
    // Only one trailing break is removed, so "a\n\n" becomes "a\n". In a kept mixed text the end
    // may be CR LF, LF or CR.
    Out.chop(Out.endsWith(QLatin1String("\r\n")) ? 2 : 1);
  }
  return Out;
}

bool TCodeEncoder::Encode(QStringView Text, const TExportFormat &Format, QByteArray &Bytes,
                          QString *Unencodable)
{
  switch (KindOf(Format.Encoding)) {
  case TKind::Utf8: {
    QByteArray Out = Format.ByteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    Out += Text.toUtf8();
    Bytes = std::move(Out);
    return true;
  }
  case TKind::Utf16LE:
    Bytes = Utf16(Text, false, Format.ByteOrderMark);
    return true;
  case TKind::Utf16BE:
    Bytes = Utf16(Text, true, Format.ByteOrderMark);
    return true;
  case TKind::Other:
    break;
  }
  return Convert(Text, IconvName(Format.Encoding), Bytes, Unencodable);
}

QString TCodeEncoder::Describe(const QString &Characters)
{
  QStringList Parts;
  for (qsizetype I = 0; I < Characters.size(); ++I) {
    char32_t Code = Characters[I].unicode();
    qsizetype Length = 1;
    if (Characters[I].isHighSurrogate() && I + 1 < Characters.size() && Characters[I + 1].isLowSurrogate()) {
      Code = QChar::surrogateToUcs4(Characters[I], Characters[I + 1]);
      Length = 2;
    }
    // Control characters below U+0020 appear only as their code, so a tab gives "(U+0009)"; others
    // appear as "Ж (U+0416)".
    const QString Shown = Code < 0x20 ? QString() : Characters.mid(I, Length) + u' ';
    const QString Hex = QString::number(static_cast<uint>(Code), 16).toUpper().rightJustified(4, u'0');
    Parts.append(Shown + QStringLiteral("(U+") + Hex + u')');
    // Skips the low half of a pair already handled with its high half.
    I += Length - 1;
  }
  return Parts.join(QStringLiteral(", "));
}
