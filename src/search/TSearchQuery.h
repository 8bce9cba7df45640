#pragma once

#include "search/TByteFinder.h"
#include "search/TSearchHit.h"
#include "search/TSearchOptions.h"

#include <QRegularExpression>
#include <QString>

#include <array>
#include <vector>

// A query made ready to run: the text looked for with its options, turned into the cheapest way to
// find it in texts of the search's form (TSearchText). Hits lie within one line, never overlap, and
// come leftmost first; a query holding a line break finds nothing.
// - Plain text, letter case matched, or case ignored when every character is ASCII or has no other
//   case: a byte search (TByteFinder).
// - Case ignored with characters of other scripts that have cases: the longest run of characters
//   that a byte search can find, checked character by character around each place it is found;
//   with no such run, character by character throughout.
// - A regular expression (QRegularExpression, Unicode properties on, ^ and $ at line ends),
//   matched over the whole text; a match that runs into the next line is matched again within its
//   line, so hits are those of a line-by-line scan (empty matches are no hits). Whole word puts it
//   between look-arounds of non-word characters.
// Made on any thread; a const query may run on several threads at once.
class TSearchQuery {
public:
  TSearchQuery() = default;
  TSearchQuery(const QString &Text, const TSearchOptions &Options);

  const QString &Text() const { return FText; }
  const TSearchOptions &Options() const { return FOptions; }
  // True when the query can find nothing (no text, or a line break in a plain query).
  bool FindsNothing() const { return FMode == TMode::Nothing; }
  // False for a regular expression that does not compile; ErrorText then says why.
  bool IsValid() const { return FError.isEmpty(); }
  QString ErrorText() const { return FError; }

  // Appends the hits of one text of the search's form to Hits, in order. FoldsToAscii tells that
  // the text holds a character of TCaseFolding::FoldsToAscii (a byte search could miss it).
  void FindAll(const char *Data, qsizetype Size, bool FoldsToAscii, std::vector<TSearchHit> &Hits) const;

  // The options of the QRegularExpression a regular-expression query runs, and the pattern it
  // runs (wrapped for whole words): for comparisons with a plain line-by-line scan.
  static QRegularExpression::PatternOptions RegexOptions(bool MatchCase);
  static QString RegexPattern(const QString &Text, bool WholeWord);

private:
  enum class TMode { Nothing, Bytes, Anchored, Fold, Regex };

  void FindBytes(const char *Data, qsizetype Size, std::vector<TSearchHit> &Hits) const;
  void FindAnchored(const char *Data, qsizetype Size, std::vector<TSearchHit> &Hits) const;
  void FindFold(const char *Data, qsizetype Size, std::vector<TSearchHit> &Hits) const;
  void FindRegex(const char *Data, qsizetype Size, std::vector<TSearchHit> &Hits) const;
  // Where the folded query ends when it starts at Pos, or -1.
  qsizetype FoldMatchAt(const char *Data, qsizetype Size, qsizetype Pos) const;
  bool Accept(const char *Data, qsizetype Size, qsizetype Start, qsizetype End) const;

  QString FText;
  TSearchOptions FOptions;
  QString FError;
  TMode FMode = TMode::Nothing;
  // Bytes: the whole query; Anchored: the run of characters it is found by.
  TByteFinder FFinder;
  // Texts holding a character that folds to ASCII go character by character (case ignored,
  // the query holds an ASCII letter).
  bool FFoldTextsBySlowPath = false;
  // The query's characters, folded (Anchored, Fold), and the characters the anchor covers.
  std::vector<char32_t> FFolded;
  qsizetype FAnchorFirst = 0;
  qsizetype FAnchorEnd = 0;
  // Character by character: the first bytes a match can start with (every character matching the
  // query's first), and the one such byte when there is only one.
  std::array<bool, 256> FFirstBytes{};
  int FFirstByte = -1;
  QRegularExpression FRegex;
};
