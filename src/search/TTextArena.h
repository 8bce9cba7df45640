#pragma once

#include <QtGlobal>

#include <cstdlib>
#include <memory>
#include <vector>

// One block of the arena: texts laid end to end. Once written, a text's bytes never change, so a
// snapshot may read them on another thread while later texts are appended behind them.
struct TTextSegment {
  struct TFree {
    void operator()(char *P) const { std::free(P); }
  };
  std::unique_ptr<char[], TFree> Bytes;
  qsizetype Capacity = 0;
  qsizetype Used = 0; // bytes written
  qsizetype Live = 0; // bytes of texts still in use
};

// The bytes of every code's text, contiguous in segments of SegmentSize filled one after the
// other (a text larger than a quarter of that gets a segment of its own). A replaced or removed
// text leaves dead bytes; the owner moves a segment's live texts out when WantsCompaction says
// so, after which the segment is freed (snapshots that still hold it keep it alive). Pages of a
// segment not yet written are never touched, so they cost no memory. Used by one thread at a
// time (TSearchIndex holds its lock).
class TTextArena {
public:
  static constexpr qsizetype SegmentSize = qsizetype(4) << 20;

  struct TLocation {
    int Segment = -1; // -1 for an empty text
    const char *Data = "";
    quint32 Size = 0;
  };

  TLocation Append(const char *Data, qsizetype Size);
  void Release(const TLocation &Where);
  // True when more than a quarter of a full segment's bytes are dead.
  bool WantsCompaction(int Segment) const;
  void Clear();

  // The segments by number (null where one was freed), for snapshots to keep alive.
  const std::vector<std::shared_ptr<TTextSegment>> &Segments() const { return FSegments; }
  qsizetype LiveBytes() const { return FLive; }
  qsizetype UsedBytes() const;
  qsizetype AllocatedBytes() const;

private:
  int NewSegment(qsizetype Capacity);

  std::vector<std::shared_ptr<TTextSegment>> FSegments;
  std::vector<int> FFreeSlots;
  int FTail = -1; // the segment being filled
  qsizetype FLive = 0;
};
