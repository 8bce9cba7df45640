#pragma once

#include <QString>

// Path helpers of the program: where the running program lives. Class-level operations only;
// any thread.
class TqvPath {
public:
  TqvPath() = delete;

  // The folder of the running program file, ending with "/": the application's folder when
  // a QCoreApplication exists, else the folder of /proc/self/exe.
  static QString Current();
  // HeadPath followed by the directory part of Filename (everything up to and including the
  // last "/"; "" when it has none).
  static QString ExtractFilePath(const QString &Filename, const QString &HeadPath = QString());
};
