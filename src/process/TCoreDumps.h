#pragma once

// Core dumps of the program. A core file holds the whole memory of the process: the store key
// and the plaintext of every open code. Like password managers, release builds make none: no
// core file (RLIMIT_CORE 0) and a process that is not dumpable (no core through a crash-report
// pipe either, and no other process of the user may attach to it or read its memory). Debug and
// sanitizer builds keep dumps, and SNIPPORA_ALLOW_CORE_DUMPS=1 keeps them in release builds for
// debugging. The start of main, before any other thread.
class TCoreDumps {
public:
  static constexpr const char *AllowVariable = "SNIPPORA_ALLOW_CORE_DUMPS";
#ifdef NDEBUG
  static constexpr bool OffInThisBuild = true;
#else
  static constexpr bool OffInThisBuild = false;
#endif

  // Turns core dumps off in a release build unless SNIPPORA_ALLOW_CORE_DUMPS is "1". True when
  // they were turned off.
  static bool DisableUnlessAllowed();
};
