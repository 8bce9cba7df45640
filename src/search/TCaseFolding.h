#pragma once

#include <QByteArray>

#include <vector>

// Letter case as the search ignores it: two characters are equal when their Unicode simple case
// folds are (QChar::toCaseFolded), as QString's case-insensitive comparison has it. The tables are
// made once, at the first use; any thread.
class TCaseFolding {
public:
  static char32_t Fold(char32_t C);
  // True when no other character folds to the same character as C: C matches only itself.
  static bool IsCaseStable(char32_t C);
  // Every character that matches C (C included).
  static std::vector<char32_t> CaseClass(char32_t C);
  // UTF-8 of the characters beyond ASCII whose fold is an ASCII letter (LONG S folds to "s",
  // KELVIN SIGN to "k"): a text holding one of them cannot be searched byte-wise for ASCII.
  static const std::vector<QByteArray> &FoldsToAscii();
  // True when the UTF-8 text holds one of FoldsToAscii.
  static bool HasFoldToAscii(const char *Data, qsizetype Size);
};
