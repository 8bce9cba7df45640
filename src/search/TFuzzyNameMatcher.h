#pragma once

#include <QString>

#include <utility>
#include <vector>

// A code quick open can jump to.
struct TFuzzyCandidate {
  int GroupId;
  int CodeId;
  QString Name;
  QString GroupName;
};

// A candidate that matches a query, and how well (higher is better).
struct TFuzzyMatch {
  int Candidate;
  int Score;
};

// Quick open's matching of code names: a name matches when the query's letters appear in it in
// order, letter case ignored. Matches rank by closeness (letters next to each other, few and short
// gaps, an early start), by letters at word starts (the name's start, after a separator, a capital
// after a small letter, a digit after a letter), and by recent use. A query that extends the last
// one looks only among the last one's matches. User-interface thread (or one thread at a time).
class TFuzzyNameMatcher {
public:
  // How many recently opened codes get a bonus, and how much the most recent gets.
  static constexpr int RecentCount = 20;

  void SetCandidates(std::vector<TFuzzyCandidate> Candidates);
  const std::vector<TFuzzyCandidate> &Candidates() const { return FCandidates; }
  // Group and code ids, most recently opened first.
  void SetRecent(const std::vector<std::pair<int, int>> &Recent);

  // The best matches, best first, at most MaxResults. An empty query lists the recently opened
  // codes first, then the others in order.
  std::vector<TFuzzyMatch> Match(const QString &Query, int MaxResults) const;
  // The positions in the candidate's name of the letters the best match uses (for highlighting);
  // empty when it does not match.
  std::vector<int> MatchedPositions(const QString &Query, int Candidate) const;

private:
  // Letters of a query taken into account.
  static constexpr int MaxQuery = 64;

  struct TPrepared {
    quint32 Start; // of the name in FFolded and FBonus
    quint32 Length;
    quint64 Mask; // which letters the name holds (a few bits for everything else)
    int Recent;   // bonus for recent use
  };

  static QString Fold(const QString &Text);
  int Score(const TPrepared &P, const char16_t *Query, int Length, quint64 QueryMask, int *Positions) const;

  std::vector<TFuzzyCandidate> FCandidates;
  std::vector<TPrepared> FPrepared;
  // Every name folded, end to end, and the bonus of each letter for where it stands.
  std::vector<char16_t> FFolded;
  std::vector<qint8> FBonus;
  std::vector<std::pair<int, int>> FRecent;
  // The last query and every candidate it matched, for the next keystroke.
  mutable QString FLastQuery;
  mutable std::vector<int> FLastMatches;
  mutable bool FLastValid = false;
};
