#pragma once

#include "i18n/TUiLanguage.h"

// Puts the program's texts into a language: for English, the catalogue built from
// translations/snippora_en.ts (embedded as the resource ":/i18n/snippora_en.qm") and Qt's own
// English catalogue when the system has one; for Chinese, none (the texts are written in Chinese,
// and Qt's own texts stay as they always were). Needs the application object; installed before the
// first window is made. User-interface thread.
class TTranslations {
public:
  TTranslations() = delete;

  // Installs Language's catalogues in place of those installed before. False when the program's
  // own English catalogue could not be loaded (the texts then stay Chinese).
  static bool Install(TUiLanguage Language);
  // The language installed last (Chinese before any Install).
  static TUiLanguage Current();
};
