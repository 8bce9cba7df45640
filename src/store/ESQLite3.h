#pragma once

#include "model/Exception.h"

#include <QString>

// The exception of every engine failure of the code store: the engine's result code and, when a
// connection was there to ask, its message and the store file it concerns (for the user interface
// to name; the message itself stays the engine's). Never carries the store key. Any thread.
class ESQLite3 : public Exception {
public:
  // "SQLite3 Error %d - %s"
  ESQLite3(int ErrorCode, const QString &ErrorMessage, const QString &FileName = QString());
  // "SQLite3 Error %d"; ErrorMessage() stays empty.
  explicit ESQLite3(int ErrorCode);

  int ErrorCode() const noexcept { return FErrorCode; }
  const QString &ErrorMessage() const noexcept { return FErrorMessage; }
  // The store file, empty when none was open.
  const QString &FileName() const noexcept { return FFileName; }

private:
  int FErrorCode;
  QString FErrorMessage;
  QString FFileName;
};
