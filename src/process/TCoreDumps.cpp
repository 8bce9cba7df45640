/*
 * Turns core dumps off at start-up in release builds, unless the allow variable is exactly "1", by
 * setting the core size limit to zero and marking the process not dumpable.
 */
#include "TCoreDumps.h"

#include <cstdlib>
#include <cstring>
#include <sys/prctl.h>
#include <sys/resource.h>

bool TCoreDumps::DisableUnlessAllowed()
{
  if (!OffInThisBuild) return false;
  const char *Allow = std::getenv(AllowVariable);
  if (Allow && std::strcmp(Allow, "1") == 0) return false;
  const rlimit None{0, 0};
  const bool LimitSet = ::setrlimit(RLIMIT_CORE, &None) == 0;
  const bool Undumpable = ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
  // Both steps run even if the first fails; the result is true only when both succeeded.
  return LimitSet && Undumpable;
}
