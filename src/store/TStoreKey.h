#pragma once

#include <QString>

// The key stores are opened with. The built-in default can be replaced by setting the
// environment variable SNIPPORA_STORE_KEY (an empty value keeps the default, so a stray empty
// variable never leaves a store unencrypted). The key is never logged or shown.
// TakeFromEnvironment: the start of main, before any other thread; Default: any thread.
class TStoreKey {
public:
  static constexpr const char *EnvironmentVariable = "SNIPPORA_STORE_KEY";

  // Reads SNIPPORA_STORE_KEY once and keeps it inside the process; then overwrites its text in
  // the environment block and removes the variable, so that no child process (a desktop helper
  // the toolkit starts, a program the user opens) inherits the key and the process's environment
  // (/proc/PID/environ, a core file) no longer shows it. Later calls change nothing.
  static void TakeFromEnvironment();
  // The key taken from the environment when TakeFromEnvironment ran, else SNIPPORA_STORE_KEY as
  // it is now; the built-in default key when that is unset or empty.
  static QString Default();
};
