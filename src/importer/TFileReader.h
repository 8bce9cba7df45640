#pragma once

#include <QByteArray>
#include <QString>

// How reading a file ended.
enum class TReadStatus { Ok, Unreadable, TooLarge, Changed };

struct TFileRead {
  TReadStatus Status = TReadStatus::Unreadable;
  QByteArray Bytes; // the whole file (Ok only)
  qint64 Size = 0;  // its size in bytes
  QString Error;    // the system's reason, for Unreadable
};

// Reads a whole regular file by its path as the system spells it (any bytes in names), at most
// Limit bytes, and makes sure it did not change while it was read (size and modification time
// before and after, and the byte count): a file that keeps changing is reported as Changed after
// a few tries. A path that is not a regular file (a folder, a pipe, a device) is Unreadable, and
// opening it never blocks. Plain functions; any thread.
class TFileReader {
public:
  static constexpr int Tries = 3;
  static TFileRead Read(const QByteArray &NativePath, qint64 Limit);
};
