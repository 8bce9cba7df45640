#pragma once

#include "model/Exception.h"

#include <QString>

// The exception of every engine failure of the code store: the engine's result code and, when a
// connection was there to ask, its message. Never carries the store key. Any thread.
class ESQLite3 : public Exception {
public:
  // "SQLite3 Error %d - %s"
  ESQLite3(int ErrorCode, const QString &ErrorMessage);
  // "SQLite3 Error %d"; ErrorMessage() stays empty.
  explicit ESQLite3(int ErrorCode);

  int ErrorCode() const noexcept { return FErrorCode; }
  const QString &ErrorMessage() const noexcept { return FErrorMessage; }

private:
  int FErrorCode;
  QString FErrorMessage;
};
