#pragma once

#include "model/Exception.h"

#include <QString>

// A file or folder that could not be written: the path, the system's error number and a message
// in the user's words that names the file. Raised by the file writers of exports and backups. Any
// thread.
class EFileError : public Exception {
public:
  EFileError(const QString &Path, int ErrorNumber);

  const QString &Path() const noexcept { return FPath; }
  int ErrorNumber() const noexcept { return FErrorNumber; }
  // True when the failure concerns this one name (too long, refused by the file system, taken by
  // a folder), so that writing other files may still succeed; false for a full disk, a read-only
  // or missing folder, a missing permission and other failures that would hit every file alike.
  bool ConcernsThisFileOnly() const noexcept;

  // The reason in the user's words: "磁盘已满", "没有写入权限", ... or the system's text.
  static QString Reason(int ErrorNumber);

private:
  QString FPath;
  int FErrorNumber;
};
