#pragma once

#include "model/Exception.h"
#include "model/MessageCut.h"

// Failures of the settings document and of the typed text forms. Any thread.

// A text that is not a number of the requested type; the message quotes the text.
class EConvertError : public Exception {
public:
  using Exception::Exception;
};

// A position outside a list; the message names the position.
class EListError : public Exception {
public:
  explicit EListError(int Index)
      : Exception(QStringLiteral("List index out of bounds (%1)").arg(Index)), FIndex(Index)
  {
  }
  int Index() const noexcept { return FIndex; }

private:
  int FIndex;
};

// A file that exists but cannot be opened or read; the message names the file (its path cut to a
// readable length).
class EFOpenError : public Exception {
public:
  EFOpenError(const QString &FileName, const QString &Reason)
      : Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(CutPathForMessage(FileName), Reason)),
        FFileName(FileName)
  {
  }
  const QString &FileName() const noexcept { return FFileName; }

private:
  QString FFileName;
};

// A file that cannot be created or written; the message names the file (its path cut to a
// readable length).
class EFCreateError : public Exception {
public:
  EFCreateError(const QString &FileName, const QString &Reason)
      : Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(CutPathForMessage(FileName), Reason)),
        FFileName(FileName)
  {
  }
  const QString &FileName() const noexcept { return FFileName; }

private:
  QString FFileName;
};
