#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// Readable test failure output for Qt strings.
inline void PrintTo(const QString &S, std::ostream *Os)
{
  *Os << '"' << S.toStdString() << '"';
}
inline void PrintTo(const QStringList &L, std::ostream *Os)
{
  *Os << '{' << L.join("|").toStdString() << '}';
}
