/*
 * Casts the caller's untyped pointer to bytes for the base stream, and refuses every write.
 */
#include "TSetCodeStream.h"

#include <QString>

void TSetCodeStream::SetPointer(const void *Ptr, qint64 Size)
{
  SetPointerInternal(static_cast<const char *>(Ptr), Size);
}

qint64 TSetCodeStream::Write(const void *, qint64)
{
  throw EStreamError(QStringLiteral("Stream write error"));
}
