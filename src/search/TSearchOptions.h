#pragma once

// How a query matches: letter case, whole words (a word is letters, marks, decimal digits and the
// underscore), a regular expression (QRegularExpression syntax) instead of plain text, and the one
// group searched (GroupId) or every group (AllGroups). A plain value; any thread.
struct TSearchOptions {
  static constexpr int AllGroups = -1;
  // Hits kept with their positions; beyond it hits are still counted. 0 keeps none.
  static constexpr int DefaultMaxStoredHits = 1000000;

  bool MatchCase = false;
  bool WholeWord = false;
  bool RegularExpression = false;
  // A group id, or AllGroups. Group ids are never negative in the store (0 to 99,999,998).
  int GroupId = AllGroups;
  int MaxStoredHits = DefaultMaxStoredHits;

  friend bool operator==(const TSearchOptions &, const TSearchOptions &) = default;
};
