// The thread sanitizer's suppressions of every test program: the entries of tests/tsan.supp
// (library-internal reports, each with its reason there).
#include "concurrency/Sanitizers.h"

#if SNIPPORA_TSAN
extern "C" const char *__tsan_default_suppressions()
{
  return
#include "TsanSuppressions.inc"
      ;
}
#endif
