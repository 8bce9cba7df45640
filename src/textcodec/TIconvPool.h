#pragma once

#include <QByteArray>

#include <iconv.h>

// Open iconv converters kept for reuse. Opening a converter of a legacy code page loads the
// system's conversion module and closing the last one unloads it again, which costs far more
// than converting a source file: converters are borrowed from here and given back. Any thread;
// a borrowed converter is used by one thread at a time.
class TIconvPool {
public:
  // A converter from From to To, given back when the handle goes; invalid when iconv knows
  // neither name.
  class THandle {
  public:
    THandle(const QByteArray &To, const QByteArray &From);
    ~THandle();
    THandle(const THandle &) = delete;
    THandle &operator=(const THandle &) = delete;
    bool Valid() const { return FCd != reinterpret_cast<iconv_t>(-1); }
    iconv_t Get() const { return FCd; }

  private:
    QByteArray FKey;
    iconv_t FCd;
  };
};
