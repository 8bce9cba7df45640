#pragma once

#include <QtGlobal>

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. Pure functions: any thread.
class TUtf8 {
public:
  // The length of the sequence at P (Left bytes remain, at least one) and its code point in Code;
  // an invalid sequence counts as one byte of U+FFFD.
  static int Decode(const unsigned char *P, qsizetype Left, char32_t &Code);
  // Whether the bytes are valid UTF-8 throughout.
  static bool IsValid(const char *Data, qsizetype Size);
};
