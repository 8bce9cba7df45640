/*
 * Keeps the arena's byte and slot bookkeeping: Append copies a text into the tail segment or into
 * a segment of its own, and Release takes its bytes off the live counts and frees a segment once
 * nothing in it is live. Freed slot numbers are reused, so live texts keep theirs.
 */
#include "TTextArena.h"

#include <cstring>
#include <new>

int TTextArena::NewSegment(qsizetype Capacity)
{
  auto Segment = std::make_shared<TTextSegment>();
  Segment->Bytes.reset(static_cast<char *>(std::malloc(static_cast<size_t>(Capacity))));
  if (!Segment->Bytes) throw std::bad_alloc();
  Segment->Capacity = Capacity;
  if (!FFreeSlots.empty()) {
    const int Slot = FFreeSlots.back();
    FFreeSlots.pop_back();
    FSegments[static_cast<size_t>(Slot)] = std::move(Segment);
    return Slot;
  }
  FSegments.push_back(std::move(Segment));
  return static_cast<int>(FSegments.size()) - 1;
}

TTextArena::TLocation TTextArena::Append(const char *Data, qsizetype Size)
{
  TLocation Where;
  if (Size <= 0) return Where;
  int Slot;
  // Texts over a quarter segment (1 MiB) get an exact-size segment that does not become the tail,
  // so small texts keep filling the tail.
  if (Size > SegmentSize / 4) {
    Slot = NewSegment(Size);
  } else {
    // When the tail's room is too small, a new tail starts and the old tail's remainder stays
    // unused.
    if (FTail < 0 ||
        FSegments[static_cast<size_t>(FTail)]->Capacity - FSegments[static_cast<size_t>(FTail)]->Used < Size)
      FTail = NewSegment(SegmentSize);
    Slot = FTail;
  }
  TTextSegment &Segment = *FSegments[static_cast<size_t>(Slot)];
  char *Target = Segment.Bytes.get() + Segment.Used;
  std::memcpy(Target, Data, static_cast<size_t>(Size));
  Segment.Used += Size;
  Segment.Live += Size;
  FLive += Size;
  Where.Segment = Slot;
  Where.Data = Target;
  Where.Size = static_cast<quint32>(Size);
  return Where;
}

void TTextArena::Release(const TLocation &Where)
{
  if (Where.Segment < 0) return;
  TTextSegment &Segment = *FSegments[static_cast<size_t>(Where.Segment)];
  Segment.Live -= Where.Size;
  FLive -= Where.Size;
  // The tail is kept even when empty because it is still being filled.
  if (Segment.Live == 0 && Where.Segment != FTail) {
    FSegments[static_cast<size_t>(Where.Segment)].reset();
    FFreeSlots.push_back(Where.Segment);
  }
}

bool TTextArena::WantsCompaction(int Segment) const
{
  if (Segment < 0 || Segment == FTail) return false;
  const auto &S = FSegments[static_cast<size_t>(Segment)];
  // Dead bytes are Used minus Live: a 4 MiB segment with 1.5 MiB dead qualifies.
  return S && (S->Used - S->Live) > S->Capacity / 4;
}

void TTextArena::Clear()
{
  FSegments.clear();
  FFreeSlots.clear();
  FTail = -1;
  FLive = 0;
}

qsizetype TTextArena::UsedBytes() const
{
  qsizetype Total = 0;
  for (const auto &S : FSegments)
    if (S) Total += S->Used;
  return Total;
}

qsizetype TTextArena::AllocatedBytes() const
{
  qsizetype Total = 0;
  for (const auto &S : FSegments)
    if (S) Total += S->Capacity;
  return Total;
}
