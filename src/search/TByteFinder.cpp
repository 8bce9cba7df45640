/*
 * Finds a byte string in a buffer, optionally ignoring ASCII letter case. The constructor lowers
 * the needle when case is ignored and picks two probe positions holding its rarest bytes, ranked
 * by a Pascal frequency table. Each search compares only those two bytes at every candidate
 * position and runs the full MatchesAt comparison only on candidates that pass both. Find picks
 * the AVX2, SSE2 or scalar loop. Each vector loop handles whole blocks and passes the remaining
 * positions to the next narrower loop, ending in FindScalar.
 */
#include "TByteFinder.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

bool IsAsciiLetter(unsigned char B)
{
  return (B >= 'a' && B <= 'z') || (B >= 'A' && B <= 'Z');
}

unsigned char AsciiLower(unsigned char B)
{
  return (B >= 'A' && B <= 'Z') ? B + 32 : B;
}

// How common a byte is in Pascal source, higher for more common; bytes beyond ASCII are rare.
int Frequency(unsigned char B)
{
  // Earlier characters rank higher; a listed byte scores sizeof(Common) minus its offset, an
  // unlisted ASCII byte scores 1, and a byte of 0x80 or above scores 0.
  static const char Common[] = " \netaoinsrlcdhupmfg(;)=,:.'TbBwIyESvRAkPCxNDFOLM_01";
  if (B >= 0x80) return 0;
  const char *Hit = std::strchr(Common, AsciiLower(B));
  // Both the lowered and the original byte are looked up because the table also lists some
  // capitals; the higher of the two ranks wins.
  const char *HitUpper = std::strchr(Common, B);
  const auto Rank = [&](const char *P) {
    // strchr finds the terminating zero when B is 0, so *P is tested to give byte 0 the rank 1 of
    // unlisted bytes.
    return P && *P ? static_cast<int>(sizeof(Common) - (P - Common)) : 1;
  };
  return std::max(Rank(Hit), Rank(HitUpper));
}

#if defined(__x86_64__)
bool HasAvx2()
{
  static const bool Has = __builtin_cpu_supports("avx2");
  return Has;
}
#endif

} // namespace

TByteFinder::TByteFinder(QByteArrayView Needle, bool IgnoreAsciiCase) : FIgnoreCase(IgnoreAsciiCase)
{
  FNeedle = Needle.toByteArray();
  if (FIgnoreCase)
    for (char &C : FNeedle)
      C = static_cast<char>(AsciiLower(static_cast<unsigned char>(C)));
  const qsizetype N = FNeedle.size();
  if (N == 0) return;
  // The rarest byte, then the rarest other position; the last byte breaks ties, as runs of the
  // same word differ most at their ends.
  qsizetype Best = N - 1;
  // The strict comparison keeps the later index on ties, since the scan runs from the end.
  for (qsizetype I = N - 1; I >= 0; --I)
    if (Frequency(static_cast<unsigned char>(FNeedle[I])) <
        Frequency(static_cast<unsigned char>(FNeedle[Best])))
      Best = I;
  qsizetype Other = Best;
  for (qsizetype I = N - 1; I >= 0; --I) {
    if (I == Best) continue;
    // Other == Best takes the first position visited as a start. For a one-byte needle nothing is
    // visited, so both probes are byte 0.
    if (Other == Best || Frequency(static_cast<unsigned char>(FNeedle[I])) <
                             Frequency(static_cast<unsigned char>(FNeedle[Other])))
      Other = I;
  }
  FFirst = std::min(Best, Other);
  FSecond = std::max(Best, Other);
  FFirstByte = static_cast<unsigned char>(FNeedle[FFirst]);
  FSecondByte = static_cast<unsigned char>(FNeedle[FSecond]);
  // ORing 0x20 lowers an upper-case ASCII letter, so against the lowered needle the probe matches
  // both cases. Non-letters get no mask, since 0x20 would merge '@' with '`'.
  FFirstMask = (FIgnoreCase && IsAsciiLetter(FFirstByte)) ? 0x20 : 0;
  FSecondMask = (FIgnoreCase && IsAsciiLetter(FSecondByte)) ? 0x20 : 0;
}

bool TByteFinder::MatchesAt(const char *Data, qsizetype Pos) const
{
  const char *P = Data + Pos;
  const qsizetype N = FNeedle.size();
  // Without case folding, one memcmp does the whole check; with it, each data byte is lowered and
  // compared with the already lowered needle.
  if (!FIgnoreCase) return std::memcmp(P, FNeedle.constData(), static_cast<size_t>(N)) == 0;
  for (qsizetype I = 0; I < N; ++I)
    if (AsciiLower(static_cast<unsigned char>(P[I])) != static_cast<unsigned char>(FNeedle[I])) return false;
  return true;
}

qsizetype TByteFinder::Find(const char *Data, qsizetype Size, qsizetype From) const
{
  const qsizetype N = FNeedle.size();
  // The search loops rely on this check: afterwards at least N bytes follow From, so Pos + N never
  // exceeds Size.
  if (N == 0 || From < 0 || Size - From < N) return -1;
#if defined(__x86_64__)
  // The AVX2 test runs once and is cached in a function-local static.
  if (HasAvx2()) return FindAvx2(Data, Size, From);
  return FindSse2(Data, Size, From);
#else
  return FindScalar(Data, Size, From);
#endif
}

qsizetype TByteFinder::FindScalar(const char *Data, qsizetype Size, qsizetype From) const
{
  // Last is the last start position at which the whole needle still fits.
  const qsizetype Last = Size - FNeedle.size();
  for (qsizetype Pos = From; Pos <= Last; ++Pos) {
    if ((static_cast<unsigned char>(Data[Pos + FFirst]) | FFirstMask) != FFirstByte) continue;
    if ((static_cast<unsigned char>(Data[Pos + FSecond]) | FSecondMask) != FSecondByte) continue;
    if (MatchesAt(Data, Pos)) return Pos;
  }
  return -1;
}

#if defined(__x86_64__)

qsizetype TByteFinder::FindSse2(const char *Data, qsizetype Size, qsizetype From) const
{
  const qsizetype N = FNeedle.size();
  const __m128i First = _mm_set1_epi8(static_cast<char>(FFirstByte));
  const __m128i Second = _mm_set1_epi8(static_cast<char>(FSecondByte));
  const __m128i FirstMask = _mm_set1_epi8(static_cast<char>(FFirstMask));
  const __m128i SecondMask = _mm_set1_epi8(static_cast<char>(FSecondMask));
  qsizetype Pos = From;
  // Blocks whose 16 candidate positions all leave room for the whole needle.
  for (; Pos + N + 15 <= Size; Pos += 16) {
    const __m128i A =
        _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(Data + Pos + FFirst)), FirstMask);
    const __m128i B =
        _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(Data + Pos + FSecond)), SecondMask);
    unsigned Mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(A, First), _mm_cmpeq_epi8(B, Second))));
    while (Mask) {
      const qsizetype Hit = Pos + __builtin_ctz(Mask);
      if (MatchesAt(Data, Hit)) return Hit;
      // Candidates are tried from the lowest bit up, so the first full match found is the
      // leftmost; clearing the lowest bit moves to the next candidate.
      Mask &= Mask - 1;
    }
  }
  return FindScalar(Data, Size, Pos);
}

// The target attribute allows AVX2 instructions in this function alone; Find calls it only when
// the processor reports AVX2.
__attribute__((target("avx2"))) qsizetype TByteFinder::FindAvx2(const char *Data, qsizetype Size,
                                                                qsizetype From) const
{
  const qsizetype N = FNeedle.size();
  const __m256i First = _mm256_set1_epi8(static_cast<char>(FFirstByte));
  const __m256i Second = _mm256_set1_epi8(static_cast<char>(FSecondByte));
  const __m256i FirstMask = _mm256_set1_epi8(static_cast<char>(FFirstMask));
  const __m256i SecondMask = _mm256_set1_epi8(static_cast<char>(FSecondMask));
  qsizetype Pos = From;
  for (; Pos + N + 31 <= Size; Pos += 32) {
    const __m256i A = _mm256_or_si256(
        _mm256_loadu_si256(reinterpret_cast<const __m256i *>(Data + Pos + FFirst)), FirstMask);
    const __m256i B = _mm256_or_si256(
        _mm256_loadu_si256(reinterpret_cast<const __m256i *>(Data + Pos + FSecond)), SecondMask);
    unsigned Mask = static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(A, First), _mm256_cmpeq_epi8(B, Second))));
    while (Mask) {
      const qsizetype Hit = Pos + __builtin_ctz(Mask);
      if (MatchesAt(Data, Hit)) return Hit;
      Mask &= Mask - 1;
    }
  }
  // Leftover positions go to FindSse2, which may still take one 16-byte block before its scalar
  // tail.
  return FindSse2(Data, Size, Pos);
}

#else

// Without x86-64, both vector entry points fall back to the scalar loop.
qsizetype TByteFinder::FindSse2(const char *Data, qsizetype Size, qsizetype From) const
{
  return FindScalar(Data, Size, From);
}

qsizetype TByteFinder::FindAvx2(const char *Data, qsizetype Size, qsizetype From) const
{
  return FindScalar(Data, Size, From);
}

#endif
