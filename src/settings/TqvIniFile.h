#pragma once

#include "TqvCustomIniFile.h"

// The settings document the program creates ("Config.ini"). User-interface thread only.
class TqvIniFile : public TqvCustomIniFile {
public:
  TqvIniFile() = default;
};
