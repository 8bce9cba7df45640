#pragma once

#include "model/TAnsiCodec.h"

#include <QString>
#include <cstdint>
#include <cstring>

// A short byte string: one length byte and at most N bytes of text in the narrow encoding.
// Longer names are cut after N bytes at the last whole character. Trivially copyable, so the
// records that hold it can live in raw node data blocks.
template <int N> struct TShortString {
  static_assert(N > 0 && N < 256);
  std::uint8_t Length;
  char Data[N];

  void Assign(const QString &Text)
  {
    const QByteArray Bytes = TAnsiCodec::Encode(TAnsiCodec::CutBytes(Text, N));
    Length = static_cast<std::uint8_t>(qMin<qsizetype>(Bytes.size(), N));
    std::memcpy(Data, Bytes.constData(), Length);
  }
  QString ToString() const { return TAnsiCodec::Decode(Data, Length); }
  bool IsEmpty() const { return Length == 0; }
};
