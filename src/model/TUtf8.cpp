/*
 * Validates and decodes UTF-8 under strict rules. IsValid walks the bytes with a fast path for
 * runs of ASCII and calls Decode for every other sequence.
 */
#include "TUtf8.h"

#include <cstring>

namespace {

bool IsContinuation(unsigned char B)
{
  return (B & 0xC0) == 0x80;
}

} // namespace

int TUtf8::Decode(const unsigned char *P, qsizetype Left, char32_t &Code)
{
  const unsigned char B = P[0];
  Code = 0xFFFD;
  if (B < 0x80) {
    Code = B;
    return 1;
  }
  // 0xC0 and 0xC1 could only start overlong two-byte forms, so the valid lead range begins at
  // 0xC2.
  if (B >= 0xC2 && B <= 0xDF) {
    if (Left < 2 || !IsContinuation(P[1])) return 1;
    Code = (char32_t(B & 0x1F) << 6) | (P[1] & 0x3F);
    return 2;
  }
  if (B >= 0xE0 && B <= 0xEF) {
    if (Left < 3 || !IsContinuation(P[1]) || !IsContinuation(P[2])) return 1;
    // After 0xE0, a second byte below 0xA0 would encode a value below U+0800. After 0xED, one at
    // 0xA0 or above would give U+D800..U+DFFF.
    if ((B == 0xE0 && P[1] < 0xA0) || (B == 0xED && P[1] >= 0xA0)) return 1; // overlong, surrogate
    Code = (char32_t(B & 0x0F) << 12) | (char32_t(P[1] & 0x3F) << 6) | (P[2] & 0x3F);
    return 3;
  }
  if (B >= 0xF0 && B <= 0xF4) {
    if (Left < 4 || !IsContinuation(P[1]) || !IsContinuation(P[2]) || !IsContinuation(P[3])) return 1;
    // After 0xF0, a second byte below 0x90 would be below U+10000. After 0xF4, one at 0x90 or
    // above would exceed U+10FFFF.
    if ((B == 0xF0 && P[1] < 0x90) || (B == 0xF4 && P[1] >= 0x90)) return 1; // overlong, too large
    Code = (char32_t(B & 0x07) << 18) | (char32_t(P[1] & 0x3F) << 12) | (char32_t(P[2] & 0x3F) << 6) |
           (P[3] & 0x3F);
    return 4;
  }
  return 1;
}

bool TUtf8::IsValid(const char *Data, qsizetype Size)
{
  const auto *P = reinterpret_cast<const unsigned char *>(Data);
  qsizetype I = 0;
  while (I < Size) {
    // ASCII eight bytes at a time.
    if (Size - I >= 8) {
      quint64 Word;
      std::memcpy(&Word, P + I, 8);
      // The word has no high bit set only when all eight bytes are ASCII; memcpy avoids an
      // unaligned load.
      if ((Word & 0x8080808080808080ULL) == 0) {
        I += 8;
        continue;
      }
    }
    if (P[I] < 0x80) {
      ++I;
      continue;
    }
    char32_t Code;
    const int Len = Decode(P + I, Size - I, Code);
    // A genuine U+FFFD in the text decodes with length 3, so only a one-byte U+FFFD marks an
    // error.
    if (Code == 0xFFFD && Len == 1) return false;
    I += Len;
  }
  return true;
}
