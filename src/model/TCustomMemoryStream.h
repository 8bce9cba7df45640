#pragma once

#include "model/Exception.h"

#include <QtGlobal>
#include <cstring>

// Stream error (reading past rules, writing to a read-only stream).
class EStreamError : public Exception {
public:
  using Exception::Exception;
};

// A stream over a block of memory it does not own: reading, seeking and size; writing is up to
// the derived class. Not thread-safe; one thread at a time.
class TCustomMemoryStream {
public:
  virtual ~TCustomMemoryStream() = default;

  const char *Memory() const { return FMemory; }
  qint64 Size() const { return FSize; }
  qint64 Position() const { return FPosition; }
  void SetPosition(qint64 Value) { FPosition = qBound<qint64>(0, Value, FSize); }

  // Copies up to Count bytes from the current position; returns the number copied.
  qint64 Read(void *Buffer, qint64 Count)
  {
    const qint64 N = qBound<qint64>(0, Count, FSize - FPosition);
    if (N > 0) std::memcpy(Buffer, FMemory + FPosition, static_cast<size_t>(N));
    FPosition += N;
    return N;
  }
  virtual qint64 Write(const void *Buffer, qint64 Count) = 0;

protected:
  void SetPointerInternal(const char *Ptr, qint64 Size)
  {
    FMemory = Ptr;
    FSize = Size;
    FPosition = 0;
  }

private:
  const char *FMemory = nullptr;
  qint64 FSize = 0;
  qint64 FPosition = 0;
};
