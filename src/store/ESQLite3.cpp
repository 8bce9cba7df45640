/*
 * Builds the exception text from the result code and, when given, the engine's message; only the
 * first constructor keeps a message and file name.
 */
#include "ESQLite3.h"

ESQLite3::ESQLite3(int ErrorCode, const QString &ErrorMessage, const QString &FileName)
    : Exception(QStringLiteral("SQLite3 Error %1 - %2").arg(ErrorCode).arg(ErrorMessage)),
      FErrorCode(ErrorCode), FErrorMessage(ErrorMessage), FFileName(FileName)
{
}

ESQLite3::ESQLite3(int ErrorCode)
    : Exception(QStringLiteral("SQLite3 Error %1").arg(ErrorCode)), FErrorCode(ErrorCode)
{
}
