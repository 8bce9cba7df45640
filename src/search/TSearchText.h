#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The form in which the search keeps a code's text: UTF-8, with every line break (CR LF, lone CR,
// lone LF) written as one LF. It is the editor's document in UTF-8: the editor splits a text at
// the same breaks and counts each as one character, so a byte offset here maps to the editor's
// position by counting UTF-16 units. Plain functions; any thread.
class TSearchText {
public:
  // A stored code text (the store's bytes: a byte-order mark selects UTF-8 or UTF-16, else the
  // narrow encoding) in the search's form, decoded exactly as the editor decodes it.
  static QByteArray FromStored(const char *Data, qsizetype Size);
  static QByteArray FromText(QStringView Text);
  // UTF-8 with every CR LF and lone CR turned into LF.
  static QByteArray NormalizeBreaks(const char *Data, qsizetype Size);
  // True for well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
  static bool IsValidUtf8(const char *Data, qsizetype Size);

  // Number of UTF-16 units the UTF-8 bytes decode to.
  static qsizetype Utf16Length(const char *Data, qsizetype Size);
  // Number of UTF-8 bytes of UTF-16 units (a lone surrogate counts one: QString::toUtf8 writes "?").
  static qsizetype Utf8Length(const char16_t *Data, qsizetype Size);
  // The character starting at Pos of well-formed UTF-8, and its byte count in Length.
  static char32_t DecodeAt(const char *Data, qsizetype Size, qsizetype Pos, int *Length = nullptr);
  // The character that ends just before Pos (Pos > 0), and its byte count in Length.
  static char32_t DecodeBefore(const char *Data, qsizetype Pos, int *Length = nullptr);
  // Letters, marks, decimal digits and the underscore: what whole-word search calls a word.
  static bool IsWordChar(char32_t C);
  // True when the characters on either side of [Start, End) are not word characters.
  static bool IsWholeWord(const char *Data, qsizetype Size, qsizetype Start, qsizetype End);
};
