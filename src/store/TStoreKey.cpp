#include "TStoreKey.h"

#include <QtGlobal>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {
// Key of every store written so far; kept as the default so those stores stay readable.
constexpr char16_t BuiltInKey[] = u"_QuorbaxMelvint_";

// The key taken from the environment; written once, before other threads start.
QString TakenKey;
std::atomic<bool> Taken{false};
} // namespace

void TStoreKey::TakeFromEnvironment()
{
  if (Taken.load()) return;
  // Plain C library calls: this runs before any other thread exists.
  if (char *Value = std::getenv(EnvironmentVariable)) {
    TakenKey = QString::fromLocal8Bit(Value);
    // The text may sit in the environment block the process started with: wipe it there too.
    std::memset(Value, 0, std::strlen(Value));
    ::unsetenv(EnvironmentVariable);
  }
  Taken.store(true);
}

QString TStoreKey::Default()
{
  const QString Value = Taken.load() ? TakenKey : qEnvironmentVariable(EnvironmentVariable);
  return Value.isEmpty() ? QString::fromUtf16(BuiltInKey) : Value;
}
