#include "TStoreKey.h"

#include <QtGlobal>

namespace {
// Key of every store written so far; kept as the default so those stores stay readable.
constexpr char16_t BuiltInKey[] = u"_QuorbaxMelvint_";
} // namespace

QString TStoreKey::Default()
{
  const QString Value = qEnvironmentVariable(EnvironmentVariable);
  return Value.isEmpty() ? QString::fromUtf16(BuiltInKey) : Value;
}
