#pragma once

#include "model/TCustomMemoryStream.h"

// A read-only stream over bytes it neither copies nor frees: the store points it at a code text
// still held by the engine and lets a line list decode it in place. Writing raises EStreamError.
// One thread at a time (the thread running the store operation that made it).
class TSetCodeStream : public TCustomMemoryStream {
public:
  // Points the stream at Size bytes at Ptr, position 0.
  void SetPointer(const void *Ptr, qint64 Size);
  // Always raises EStreamError "Stream write error".
  qint64 Write(const void *Buffer, qint64 Count) override;
};
