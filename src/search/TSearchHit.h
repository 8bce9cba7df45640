#pragma once

#include <QtGlobal>

// One hit in a code's text of the search's form (TSearchText): its first byte and its byte count.
struct TSearchHit {
  quint32 Offset;
  quint32 Length;

  friend bool operator==(const TSearchHit &, const TSearchHit &) = default;
};
