/*
 * Decodes file bytes into UTF-16 text, replacing each undecodable byte with U+FFFD while counting
 * the replaced bytes and noting where the first one was. Decode chooses the path by encoding name:
 * a hand-checked UTF-8 decoder, a UTF-16 decoder for either byte order, or iconv through pooled
 * converters for any other name. Each path records the text index of the first replacement through
 * Replaced. It turns that index into a line with LineOf only after the whole text is built.
 */
#include "TTextDecoder.h"

#include "textcodec/TEncodingCatalog.h"
#include "textcodec/TIconvPool.h"

#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

constexpr char16_t Replacement = 0xFFFD;

// Records one replaced run of Count bytes at byte Offset, written at text index At.
void Replaced(TDecodeReport &Report, qint64 &FirstIndex, qint64 Offset, qint64 At, qint64 Count)
{
  // Only the first replacement sets the offset and index, which relies on every Count being at
  // least one.
  if (Report.ReplacedBytes == 0) {
    Report.FirstBadOffset = Offset;
    FirstIndex = At;
  }
  Report.ReplacedBytes += Count;
}

// Length of a well-formed UTF-8 sequence starting at P (End bounds it), 0 when it is not one.
int Utf8SequenceLength(const unsigned char *P, const unsigned char *End)
{
  const unsigned char B = P[0];
  if (B < 0x80) return 1;
  const qsizetype Left = End - P;
  // Left bounds every look-ahead, so a sequence cut off by the end yields 0 instead of reading
  // past End.
  auto Cont = [&](int I) { return I < Left && (P[I] & 0xC0) == 0x80; };
  // Lead bytes 0x80 to 0xC1 and those above 0xF4 fall through to 0: stray continuation bytes,
  // overlong two-byte forms, and values past U+10FFFF.
  if (B >= 0xC2 && B <= 0xDF) return Cont(1) ? 2 : 0;
  if (B >= 0xE0 && B <= 0xEF) {
    if (Left < 3 || !Cont(1) || !Cont(2)) return 0;
    // E0 80 80 would spell U+0000 in three bytes; likewise ED A0 80 below would be the surrogate
    // U+D800.
    if (B == 0xE0 && P[1] < 0xA0) return 0; // overlong
    if (B == 0xED && P[1] > 0x9F) return 0; // surrogate
    return 3;
  }
  if (B >= 0xF0 && B <= 0xF4) {
    if (Left < 4 || !Cont(1) || !Cont(2) || !Cont(3)) return 0;
    if (B == 0xF0 && P[1] < 0x90) return 0; // overlong
    if (B == 0xF4 && P[1] > 0x8F) return 0; // above U+10FFFF
    return 4;
  }
  return 0;
}

TDecodedText DecodeUtf8(QByteArrayView Bytes)
{
  TDecodedText Out;
  // When the whole buffer is well-formed, it goes through a single fast conversion.
  if (TTextDecoder::IsValidUtf8(Bytes)) {
    Out.Text = QString::fromUtf8(Bytes);
    return Out;
  }
  const auto *Begin = reinterpret_cast<const unsigned char *>(Bytes.data());
  const auto *End = Begin + Bytes.size();
  const auto *P = Begin;
  qint64 FirstIndex = -1;
  // A UTF-8 byte never yields more than one UTF-16 unit, so this reserve is enough.
  Out.Text.reserve(Bytes.size());
  while (P < End) {
    // Well-formed stretches go through the fast decoder in one piece.
    const auto *Run = P;
    int Len = 0;
    while (P < End && (Len = Utf8SequenceLength(P, End)) > 0)
      P += Len;
    if (P > Run) Out.Text += QString::fromUtf8(reinterpret_cast<const char *>(Run), P - Run);
    // Each bad byte becomes one U+FFFD and the scan resumes at the next byte. "a\xE2\x82" at the
    // end gives "a" and two replacements of one byte each.
    if (P < End) {
      Replaced(Out.Report, FirstIndex, P - Begin, Out.Text.size(), 1);
      Out.Text += QChar(Replacement);
      ++P;
    }
  }
  if (FirstIndex >= 0) Out.Report.FirstBadLine = TTextDecoder::LineOf(Out.Text, FirstIndex);
  return Out;
}

TDecodedText DecodeUtf16(QByteArrayView Bytes, bool BigEndian)
{
  TDecodedText Out;
  const char *Data = Bytes.data();
  const qsizetype Units = Bytes.size() / 2;
  Out.Text.resize(Units);
  char16_t *Dst = reinterpret_cast<char16_t *>(Out.Text.data());
  auto Unit = [&](qsizetype I) {
    return BigEndian ? qFromBigEndian<char16_t>(Data + 2 * I) : qFromLittleEndian<char16_t>(Data + 2 * I);
  };
  qint64 FirstIndex = -1;
  qsizetype W = 0;
  for (qsizetype I = 0; I < Units; ++I) {
    const char16_t U = Unit(I);
    // A high surrogate pairs only with a low one that follows inside the bytes. Any other
    // surrogate is replaced and counted as its two bytes.
    if (QChar::isHighSurrogate(U) && I + 1 < Units && QChar::isLowSurrogate(Unit(I + 1))) {
      Dst[W++] = U;
      Dst[W++] = Unit(++I);
    } else if (QChar::isSurrogate(U)) {
      Replaced(Out.Report, FirstIndex, 2 * I, W, 2);
      Dst[W++] = Replacement;
    } else {
      Dst[W++] = U;
    }
  }
  Out.Text.truncate(W);
  // An odd trailing byte cannot form a unit, so it becomes one replacement counted as one byte.
  if (Bytes.size() % 2) {
    Replaced(Out.Report, FirstIndex, Bytes.size() - 1, Out.Text.size(), 1);
    Out.Text += QChar(Replacement);
  }
  if (FirstIndex >= 0) Out.Report.FirstBadLine = TTextDecoder::LineOf(Out.Text, FirstIndex);
  return Out;
}

TDecodedText DecodeIconv(QByteArrayView Bytes, const QByteArray &Encoding)
{
  TDecodedText Out;
  // Converting to UTF-16 in the host's byte order lets iconv write straight into the QString's
  // storage.
  const QByteArray Native = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-16LE" : "UTF-16BE";
  const TIconvPool::THandle Converter(Native, Encoding.isEmpty() ? QByteArray("-") : Encoding);
  iconv_t Cd = Converter.Get();
  qint64 FirstIndex = -1;
  if (!Converter.Valid()) {
    // Nothing knows the encoding: ASCII stays, every other byte is replaced.
    Out.Text.resize(Bytes.size());
    char16_t *Dst = reinterpret_cast<char16_t *>(Out.Text.data());
    for (qsizetype I = 0; I < Bytes.size(); ++I) {
      const auto B = static_cast<unsigned char>(Bytes[I]);
      // Text index equals byte offset here, since each byte gives exactly one unit.
      if (B >= 0x80) Replaced(Out.Report, FirstIndex, I, I, 1);
      Dst[I] = B < 0x80 ? B : Replacement;
    }
  } else {
    // Single-byte and double-byte code pages give at most one UTF-16 unit per byte; more room
    // is made when a converter needs it.
    Out.Text.resize(Bytes.size() + 16);
    char *In = const_cast<char *>(Bytes.data());
    size_t InLeft = static_cast<size_t>(Bytes.size());
    size_t Done = 0; // UTF-16 units written
    while (true) {
      // The output pointer is rebuilt from Done on every pass, because a resize may move the
      // buffer.
      char *OutPtr = reinterpret_cast<char *>(Out.Text.data()) + 2 * Done;
      size_t OutLeft = 2 * (static_cast<size_t>(Out.Text.size()) - Done);
      // With no input left, a null input is passed; this asks iconv to write what returns a
      // stateful encoding to its initial state.
      const size_t R = iconv(Cd, InLeft ? &In : nullptr, &InLeft, &OutPtr, &OutLeft);
      // Done follows how far iconv moved OutPtr, also after a call that failed partway.
      Done = static_cast<size_t>(OutPtr - reinterpret_cast<char *>(Out.Text.data())) / 2;
      if (R != static_cast<size_t>(-1)) {
        if (InLeft == 0) break;
        continue;
      }
      // E2BIG means the output room ran out: the buffer grows and conversion resumes where it
      // stopped.
      if (errno == E2BIG) {
        Out.Text.resize(Out.Text.size() * 2 + 16);
        continue;
      }
      // Makes room for the single U+FFFD written below.
      if (static_cast<size_t>(Out.Text.size()) <= Done) Out.Text.resize(Out.Text.size() * 2 + 16);
      // The offset of the failing byte is the count of bytes already consumed.
      const qint64 Offset = Bytes.size() - static_cast<qint64>(InLeft);
      // EILSEQ: one byte that starts no character; EINVAL: a character cut off by the end.
      const size_t Skip = errno == EINVAL ? InLeft : 1;
      Replaced(Out.Report, FirstIndex, Offset, static_cast<qint64>(Done), static_cast<qint64>(Skip));
      reinterpret_cast<char16_t *>(Out.Text.data())[Done++] = Replacement;
      In += Skip;
      InLeft -= Skip;
      if (InLeft == 0) break;
    }
    Out.Text.truncate(static_cast<qsizetype>(Done));
  }
  if (FirstIndex >= 0) Out.Report.FirstBadLine = TTextDecoder::LineOf(Out.Text, FirstIndex);
  return Out;
}

} // namespace

bool TTextDecoder::IsValidUtf8(const char *Data, qsizetype Size)
{
  const auto *P = reinterpret_cast<const unsigned char *>(Data);
  const auto *End = P + Size;
  while (P < End) {
    // Eight ASCII bytes at a time.
    while (End - P >= 8) {
      quint64 Word;
      std::memcpy(&Word, P, 8);
      // A set high bit in any of the eight bytes leaves the fast loop for the byte-wise check.
      // memcpy reads the word without needing alignment.
      if (Word & 0x8080808080808080ULL) break;
      P += 8;
    }
    if (P >= End) break;
    if (*P < 0x80) {
      ++P;
      continue;
    }
    const int Len = Utf8SequenceLength(P, End);
    if (Len == 0) return false;
    P += Len;
  }
  return true;
}

TDecodedText TTextDecoder::Decode(QByteArrayView Bytes, const QByteArray &Encoding)
{
  // The UTF-16 names are matched only as the catalog spells them; any other spelling goes to
  // iconv.
  if (TEncodingCatalog::IsUtf8(Encoding)) return DecodeUtf8(Bytes);
  if (Encoding == TEncodingCatalog::Utf16LE) return DecodeUtf16(Bytes, false);
  if (Encoding == TEncodingCatalog::Utf16BE) return DecodeUtf16(Bytes, true);
  return DecodeIconv(Bytes, Encoding);
}

int TTextDecoder::LineOf(QStringView Text, qsizetype Index)
{
  int Line = 1;
  // An Index past the end is clamped, so every break in the text is counted.
  const qsizetype End = std::min(Index, Text.size());
  for (qsizetype I = 0; I < End; ++I) {
    const char16_t C = Text[I].unicode();
    if (C == u'\n') {
      ++Line;
    } else if (C == u'\r') {
      if (I + 1 < Text.size() && Text[I + 1] == u'\n') {
        if (I + 1 < End)
          ++I; // the CR LF pair is one break
        else
          continue; // the character asked for is the LF of a pair
      }
      ++Line;
    }
  }
  return Line;
}
