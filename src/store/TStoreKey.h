#pragma once

#include <QString>

// The key stores are opened with. The built-in default can be replaced by setting the
// environment variable SNIPPORA_STORE_KEY (an empty value keeps the default, so a stray empty
// variable never leaves a store unencrypted). The key is never logged or shown. Any thread.
class TStoreKey {
public:
  static constexpr const char *EnvironmentVariable = "SNIPPORA_STORE_KEY";

  // SNIPPORA_STORE_KEY when set and not empty, else the built-in default key.
  static QString Default();
};
