#pragma once

#include "search/TSearchHit.h"
#include "search/TSearchQuery.h"
#include "search/TSearchSnapshot.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// The hits of one code in a result.
struct TSearchCodeHits {
  int Entry;          // index into the snapshot's entries
  quint32 FirstHit;   // index of its first kept hit in TSearchResult::Hits
  quint32 StoredHits; // hits kept with their positions (fewer than HitCount past the result's cap)
  quint64 HitCount;   // every hit
  quint64 LineCount;  // lines with at least one hit
};

// A hit shown in its line. Line numbers count from 0 as the editor's gutter does; Column and
// Length are in UTF-16 units of Text. A long line is cut around the hit (ClippedStart/End tell).
struct TSearchLine {
  int Line = 0;
  QString Text;
  int Column = 0;
  int Length = 0;
  bool ClippedStart = false;
  bool ClippedEnd = false;
};

// Where a hit is, for opening it: its code, its place in the editor's document (UTF-16 units from
// the text's start, a line break counting one) and in its line, and the text it covers.
struct TSearchHitPlace {
  int GroupId = 0;
  int CodeId = 0;
  qint64 Position = 0;
  int Length = 0;
  int Line = 0;
  int Column = 0;
  QString Text;
};

// One line with hits, for output line by line: every hit of the line as (column, length) in
// UTF-16 units of Text.
struct TSearchGrepLine {
  int Line = 0;
  QString Text;
  std::vector<std::pair<int, int>> Spans;
};

// What a query found in a snapshot: the codes with hits in the snapshot's order, their hits in
// order, and the totals. Hits beyond the query's cap are counted but not kept (Truncated).
// Positions are bytes of the search's form; the functions below turn them into lines, columns
// and editor positions, working out each code's line numbers once, at the first need. Made on
// one thread and handed over; then used by one thread at a time.
class TSearchResult {
public:
  std::shared_ptr<const TSearchSnapshot> Snapshot;
  std::shared_ptr<const TSearchQuery> Query;
  std::vector<TSearchCodeHits> Codes;
  std::vector<TSearchHit> Hits;
  quint64 HitCount = 0;
  quint64 LineCount = 0;
  bool Cancelled = false;
  bool Truncated = false;

  int CodeCount() const { return static_cast<int>(Codes.size()); }
  const TSearchEntry &Entry(int Code) const;
  QString GroupName(int Code) const;
  int StoredHits(int Code) const { return static_cast<int>(Codes[static_cast<size_t>(Code)].StoredHits); }
  const TSearchHit &Hit(int Code, int Index) const;

  int LineNumber(int Code, int Index) const;
  // The hit in its line; MaxChars > 0 cuts a longer line to about that many characters around it.
  TSearchLine Line(int Code, int Index, int MaxChars = 0) const;
  // Where the hit starts in the editor's document (UTF-16 units from the text's start, a line
  // break counting one) and how long it is there.
  qint64 Position(int Code, int Index) const;
  int Length(int Code, int Index) const;
  TSearchHitPlace Place(int Code, int Index) const;
  // The code's lines with hits, in order (kept hits only).
  void ForEachLine(int Code, const std::function<void(const TSearchGrepLine &)> &Visit) const;

private:
  const std::vector<int> &LineNumbers(int Code) const;

  mutable std::vector<std::vector<int>> FLineNumbers;
};
