#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Finds a byte string in a byte range, exactly or with ASCII letters in either case (other bytes
// always exactly). Two bytes of the needle, the rarest in source code, are compared at 32 (or 16)
// positions at once, and only positions where both agree are compared in full: the scan runs at
// memory speed on the search's texts. A const finder is safe on any number of threads.
class TByteFinder {
public:
  TByteFinder() = default;
  TByteFinder(QByteArrayView Needle, bool IgnoreAsciiCase);

  qsizetype NeedleSize() const { return FNeedle.size(); }
  // The first occurrence starting at or after From in [Data, Data + Size); -1 when none. An empty
  // needle is never found.
  qsizetype Find(const char *Data, qsizetype Size, qsizetype From = 0) const;
  // True when the needle stands at Pos (Pos + NeedleSize() <= Size).
  bool MatchesAt(const char *Data, qsizetype Pos) const;

private:
  qsizetype FindScalar(const char *Data, qsizetype Size, qsizetype From) const;
  qsizetype FindSse2(const char *Data, qsizetype Size, qsizetype From) const;
  qsizetype FindAvx2(const char *Data, qsizetype Size, qsizetype From) const;

  QByteArray FNeedle; // lower-cased when IgnoreAsciiCase
  bool FIgnoreCase = false;
  // The two compared positions (First < Second, or both 0 for a one-byte needle), their bytes
  // (lower-cased) and the bits set on the text's byte before comparing (0x20 for a letter when
  // case is ignored).
  qsizetype FFirst = 0;
  qsizetype FSecond = 0;
  unsigned char FFirstByte = 0;
  unsigned char FSecondByte = 0;
  unsigned char FFirstMask = 0;
  unsigned char FSecondMask = 0;
};
