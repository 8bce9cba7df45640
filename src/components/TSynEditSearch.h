#pragma once

#include <QFlags>
#include <QString>
#include <QStringView>

// Options of a search in the code editor.
enum TSynSearchOption {
  ssoMatchCase = 0x01,
  ssoWholeWord = 0x02,
  ssoBackwards = 0x04,
  ssoReplace = 0x08,
  ssoReplaceAll = 0x10,
};
Q_DECLARE_FLAGS(TSynSearchOptions, TSynSearchOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TSynSearchOptions)

// The editor's plain-text search engine: finds a pattern (no regular expressions) in a text,
// with or without case, optionally only as a whole word (no letter, digit or underscore right
// before or after the hit). Hits are searched inside a range [From, To) of the text and never
// stick out of it. Plain value: any thread.
class TSynEditSearch {
public:
  TSynEditSearch() = default;
  TSynEditSearch(const QString &Pattern, TSynSearchOptions Options) : FPattern(Pattern), FOptions(Options) {}

  const QString &Pattern() const { return FPattern; }
  void SetPattern(const QString &Value) { FPattern = Value; }
  TSynSearchOptions Options() const { return FOptions; }
  void SetOptions(TSynSearchOptions Value) { FOptions = Value; }

  // Start of the first hit inside [From, To), or -1 (also for an empty pattern).
  qsizetype FindForward(QStringView Text, qsizetype From, qsizetype To) const;
  // Start of the last hit inside [From, To), or -1.
  qsizetype FindBackward(QStringView Text, qsizetype From, qsizetype To) const;

  static bool IsWordChar(QChar C) { return C.isLetterOrNumber() || C == u'_' || C.isMark(); }

private:
  bool IsWholeWordAt(QStringView Text, qsizetype Pos) const;
  Qt::CaseSensitivity Sensitivity() const
  {
    return FOptions.testFlag(ssoMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
  }

  QString FPattern;
  TSynSearchOptions FOptions;
};
