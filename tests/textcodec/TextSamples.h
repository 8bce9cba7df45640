#pragma once

#include <QByteArray>
#include <QString>

// Text in a legacy code page, for tests: Utf8 converted with iconv (empty when it cannot be).
QByteArray InCodePage(const QString &Text, const char *CodePage);

// A short Pascal unit that comments and strings can be put into.
QString PascalUnit(const QString &Comment, const QString &Literal = QString());
