/*
 * Turns stored code texts into the search's form and supplies the byte-level UTF-8 helpers the
 * search runs on: validation, UTF-16 and UTF-8 length counts, decoding the character at or before
 * a position, and word-boundary tests. FromStored passes well-formed UTF-8 straight to
 * NormalizeBreaks and sends everything else through TAnsiCodec::DecodeText and FromText, which
 * re-encodes to UTF-8 before normalizing.
 */
#include "TSearchText.h"

#include "model/TAnsiCodec.h"

#include <QChar>

#include <cstring>

namespace {

bool StartsWithUtf8Bom(const char *Data, qsizetype Size)
{
  return Size >= 3 && static_cast<unsigned char>(Data[0]) == 0xEF &&
         static_cast<unsigned char>(Data[1]) == 0xBB && static_cast<unsigned char>(Data[2]) == 0xBF;
}

bool IsContinuation(unsigned char B)
{
  return (B & 0xC0) == 0x80;
}

} // namespace

QByteArray TSearchText::FromStored(const char *Data, qsizetype Size)
{
  if (Size <= 0) return QByteArray();
  const auto *B = reinterpret_cast<const unsigned char *>(Data);
  // Well-formed UTF-8 is already the search's encoding: only its line breaks change. Everything
  // else goes the editor's way, through the decoder. QString::fromUtf8 drops a leading mark, so a
  // second mark after the first one takes the decoder's way too.
  if (StartsWithUtf8Bom(Data, Size)) {
    // The mark itself is skipped; a body that is not well-formed, or that opens with a second
    // mark, falls through to the decoder.
    if (!StartsWithUtf8Bom(Data + 3, Size - 3) && IsValidUtf8(Data + 3, Size - 3))
      return NormalizeBreaks(Data + 3, Size - 3);
  } else if (Size >= 2 && ((B[0] == 0xFF && B[1] == 0xFE) || (B[0] == 0xFE && B[1] == 0xFF))) {
    // UTF-16: decoded below.
  } else if (TAnsiCodec::IsUtf8() && !StartsWithUtf8Bom(Data, Size) && IsValidUtf8(Data, Size)) {
    return NormalizeBreaks(Data, Size);
  }
  // Reached for UTF-16 marks, malformed UTF-8, and any text when the narrow encoding is not UTF-8.
  return FromText(TAnsiCodec::DecodeText(Data, Size));
}

QByteArray TSearchText::FromText(QStringView Text)
{
  const QByteArray Utf8 = Text.toUtf8();
  return NormalizeBreaks(Utf8.constData(), Utf8.size());
}

QByteArray TSearchText::NormalizeBreaks(const char *Data, qsizetype Size)
{
  QByteArray Out;
  if (Size <= 0) return Out;
  // Each CR or CR LF becomes one byte, so the output never outgrows the input: "a\r\nb\rc" (6
  // bytes) becomes "a\nb\nc" (5), and the buffer is then shrunk to fit.
  Out.resize(Size);
  char *W = Out.data();
  const char *P = Data;
  const char *const End = Data + Size;
  while (P < End) {
    const auto *Cr = static_cast<const char *>(std::memchr(P, '\r', static_cast<size_t>(End - P)));
    if (!Cr) {
      std::memcpy(W, P, static_cast<size_t>(End - P));
      W += End - P;
      break;
    }
    std::memcpy(W, P, static_cast<size_t>(Cr - P));
    W += Cr - P;
    *W++ = '\n';
    P = Cr + 1;
    // Swallowing the LF after a CR keeps CR LF from turning into two breaks.
    if (P < End && *P == '\n') ++P;
  }
  Out.resize(W - Out.constData());
  return Out;
}

bool TSearchText::IsValidUtf8(const char *Data, qsizetype Size)
{
  const auto *P = reinterpret_cast<const unsigned char *>(Data);
  const unsigned char *const End = P + Size;
  while (P < End) {
    // Runs of ASCII eight bytes at a time.
    while (End - P >= 8) {
      std::uint64_t Word;
      std::memcpy(&Word, P, 8);
      // The mask tests the high bit of all eight bytes; any non-ASCII byte sends the scan to the
      // byte-by-byte check below.
      if (Word & 0x8080808080808080ULL) break;
      P += 8;
    }
    if (P >= End) break;
    const unsigned char B = *P;
    if (B < 0x80) {
      ++P;
      continue;
    }
    int Extra;
    char32_t Min;
    char32_t C;
    // Lead bytes C0 and C1 could only start overlong forms, and F5 to FF only values above
    // U+10FFFF, so these fail here along with stray continuation bytes.
    if (B >= 0xC2 && B <= 0xDF) {
      Extra = 1;
      Min = 0x80;
      C = B & 0x1F;
    } else if (B >= 0xE0 && B <= 0xEF) {
      Extra = 2;
      Min = 0x800;
      C = B & 0x0F;
    } else if (B >= 0xF0 && B <= 0xF4) {
      Extra = 3;
      Min = 0x10000;
      C = B & 0x07;
    } else {
      return false;
    }
    if (End - P <= Extra) return false;
    for (int I = 1; I <= Extra; ++I) {
      if (!IsContinuation(P[I])) return false;
      C = (C << 6) | (P[I] & 0x3F);
    }
    // Min catches overlong forms: E0 80 80 decodes to 0, which is below 0x800.
    if (C < Min || C > 0x10FFFF || (C >= 0xD800 && C <= 0xDFFF)) return false;
    P += Extra + 1;
  }
  return true;
}

qsizetype TSearchText::Utf16Length(const char *Data, qsizetype Size)
{
  const auto *P = reinterpret_cast<const unsigned char *>(Data);
  qsizetype Units = 0;
  for (qsizetype I = 0; I < Size; ++I)
    Units += (!IsContinuation(P[I])) + (P[I] >= 0xF0);
  return Units;
}

qsizetype TSearchText::Utf8Length(const char16_t *Data, qsizetype Size)
{
  qsizetype Bytes = 0;
  for (qsizetype I = 0; I < Size; ++I) {
    const char16_t U = Data[I];
    if (U < 0x80) {
      Bytes += 1;
    } else if (U < 0x800) {
      Bytes += 2;
    } else if (QChar::isHighSurrogate(U) && I + 1 < Size && QChar::isLowSurrogate(Data[I + 1])) {
      Bytes += 4;
      ++I;
    } else if (QChar::isSurrogate(U)) {
      Bytes += 1;
    } else {
      Bytes += 3;
    }
  }
  return Bytes;
}

char32_t TSearchText::DecodeAt(const char *Data, qsizetype Size, qsizetype Pos, int *Length)
{
  const auto *P = reinterpret_cast<const unsigned char *>(Data) + Pos;
  const qsizetype Left = Size - Pos;
  const unsigned char B = P[0];
  int N = 1;
  char32_t C = B;
  // Length comes from the lead byte alone and continuation bytes are not checked; when too few
  // bytes remain, the lead byte is returned with length 1. E4 B8 AD gives 0x4E2D.
  if (B >= 0xF0 && Left >= 4) {
    N = 4;
    C = ((B & 0x07u) << 18) | ((P[1] & 0x3Fu) << 12) | ((P[2] & 0x3Fu) << 6) | (P[3] & 0x3Fu);
  } else if (B >= 0xE0 && Left >= 3) {
    N = 3;
    C = ((B & 0x0Fu) << 12) | ((P[1] & 0x3Fu) << 6) | (P[2] & 0x3Fu);
  } else if (B >= 0xC0 && Left >= 2) {
    N = 2;
    C = ((B & 0x1Fu) << 6) | (P[1] & 0x3Fu);
  }
  if (Length) *Length = N;
  return C;
}

char32_t TSearchText::DecodeBefore(const char *Data, qsizetype Pos, int *Length)
{
  const auto *P = reinterpret_cast<const unsigned char *>(Data);
  qsizetype Start = Pos - 1;
  // Walks back over at most three continuation bytes, never before 0.
  while (Start > 0 && Pos - Start < 4 && IsContinuation(P[Start]))
    --Start;
  int N = 0;
  // Passing Pos as the size keeps decoding from reading at or past Pos.
  const char32_t C = DecodeAt(Data, Pos, Start, &N);
  if (Length) *Length = static_cast<int>(Pos - Start);
  return C;
}

bool TSearchText::IsWordChar(char32_t C)
{
  // ASCII skips the Unicode category lookup; outside ASCII only letters, marks and decimal digits
  // count, so other numbers and connector punctuation do not.
  if (C < 0x80)
    return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9') || C == u'_';
  switch (QChar::category(C)) {
  case QChar::Letter_Uppercase:
  case QChar::Letter_Lowercase:
  case QChar::Letter_Titlecase:
  case QChar::Letter_Modifier:
  case QChar::Letter_Other:
  case QChar::Mark_NonSpacing:
  case QChar::Mark_SpacingCombining:
  case QChar::Mark_Enclosing:
  case QChar::Number_DecimalDigit:
    return true;
  default:
    return false;
  }
}

bool TSearchText::IsWholeWord(const char *Data, qsizetype Size, qsizetype Start, qsizetype End)
{
  // The text's start and end count as non-word sides.
  if (Start > 0 && IsWordChar(DecodeBefore(Data, Start))) return false;
  if (End < Size && IsWordChar(DecodeAt(Data, Size, End))) return false;
  return true;
}
