/*
 * Ranks candidate names against a typed query for quick open. SetCandidates folds every name once
 * into one shared buffer, with a per-unit position bonus and a letter mask per name. SetRecent
 * adds a bonus for recently opened codes. Match rejects names by mask, scores the rest with Score,
 * and keeps the matches so a query that extends the last one rescans only those. MatchedPositions
 * reruns Score on one candidate to get its letter positions.
 */
#include "TFuzzyNameMatcher.h"

#include <algorithm>

namespace {

constexpr int ScoreMatch = 16;
constexpr int BonusBoundary = 8; // after a separator, or the name's start (doubled)
constexpr int BonusCamel = 7;    // a capital after a small letter, a digit after a letter
constexpr int BonusConsecutive = 5;
constexpr int PenaltyGapStart = 3;
constexpr int PenaltyGapExtension = 1;
constexpr int BonusWholeName = 40;
constexpr int RecentBonusStep = 2;
constexpr int MaxStarts = 4;

// Maps a folded UTF-16 unit to one bit: a to z bits 0 to 25, digits 26 to 35, underscore 36, other
// ASCII sharing bits 37 to 62 by U % 26, and anything beyond ASCII bit 63. Because bits are
// shared, the mask is only a filter: a query bit missing from a name proves there is no match, but
// a present bit proves nothing.
quint64 CharMask(char16_t U)
{
  if (U >= u'a' && U <= u'z') return quint64(1) << (U - u'a');
  if (U >= u'0' && U <= u'9') return quint64(1) << (26 + U - u'0');
  if (U == u'_') return quint64(1) << 36;
  if (U < 0x80) return quint64(1) << (37 + U % 26);
  return quint64(1) << 63;
}

quint64 MaskOf(const char16_t *Text, qsizetype Length)
{
  quint64 Mask = 0;
  for (qsizetype I = 0; I < Length; ++I)
    Mask |= CharMask(Text[I]);
  return Mask;
}

bool IsSeparator(QChar C)
{
  return !C.isLetterOrNumber();
}

// The bonus of the letter at Pos of Name for where it stands.
int PositionBonus(const QString &Name, qsizetype Pos)
{
  if (Pos == 0) return BonusBoundary * 2;
  const QChar Prev = Name[Pos - 1];
  const QChar Cur = Name[Pos];
  // In "get_value", 'v' at 4 follows '_' and gets 8; in "getValue", 'V' follows 't' and gets 7 by
  // the camel rule.
  if (IsSeparator(Prev) && !IsSeparator(Cur)) return BonusBoundary;
  if (Prev.isLower() && Cur.isUpper()) return BonusCamel;
  if (Prev.isLetter() && Cur.isDigit()) return BonusCamel;
  return 0;
}

} // namespace

QString TFuzzyNameMatcher::Fold(const QString &Text)
{
  // Unit by unit, so that positions in the folded name are positions in the name.
  QString Folded = Text;
  for (QChar &C : Folded)
    C = C.toCaseFolded();
  return Folded;
}

void TFuzzyNameMatcher::SetCandidates(std::vector<TFuzzyCandidate> Candidates)
{
  FCandidates = std::move(Candidates);
  FPrepared.clear();
  FFolded.clear();
  FBonus.clear();
  FPrepared.reserve(FCandidates.size());
  for (const TFuzzyCandidate &C : FCandidates) {
    const QString Folded = Fold(C.Name);
    TPrepared P;
    P.Start = static_cast<quint32>(FFolded.size());
    P.Length = static_cast<quint32>(Folded.size());
    P.Mask = MaskOf(reinterpret_cast<const char16_t *>(Folded.utf16()), Folded.size());
    P.Recent = 0;
    FFolded.insert(FFolded.end(), Folded.utf16(), Folded.utf16() + Folded.size());
    for (qsizetype I = 0; I < C.Name.size(); ++I)
      FBonus.push_back(static_cast<qint8>(PositionBonus(C.Name, I)));
    FPrepared.push_back(P);
  }
  // Recomputes the recent bonuses for the new list and drops the cached matches, whose indexes
  // referred to the old list.
  SetRecent(FRecent);
}

void TFuzzyNameMatcher::SetRecent(const std::vector<std::pair<int, int>> &Recent)
{
  FRecent = Recent;
  for (TPrepared &P : FPrepared)
    P.Recent = 0;
  // Only the first RecentCount entries count: the most recent (R = 0) gets 20 * 2 = 40 and the
  // twentieth gets 2. A code listed twice keeps the bonus of its first listing.
  const int Count = std::min<int>(RecentCount, static_cast<int>(FRecent.size()));
  for (int R = 0; R < Count; ++R)
    for (size_t I = 0; I < FCandidates.size(); ++I)
      if (FCandidates[I].GroupId == FRecent[static_cast<size_t>(R)].first &&
          FCandidates[I].CodeId == FRecent[static_cast<size_t>(R)].second && FPrepared[I].Recent == 0)
        FPrepared[I].Recent = (RecentCount - R) * RecentBonusStep;
  // Scores have changed, so the next Match must not narrow from the cached matches.
  FLastValid = false;
}

int TFuzzyNameMatcher::Score(const TPrepared &P, const char16_t *Query, int M, quint64 QueryMask,
                             int *Positions) const
{
  const int N = static_cast<int>(P.Length);
  // Returns -1 when a query letter is absent from the name's mask, the query is longer than the
  // name, or the query is empty.
  if ((QueryMask & ~P.Mask) != 0 || M > N || M == 0) return -1;
  const char16_t *Name = FFolded.data() + P.Start;
  const qint8 *Bonus = FBonus.data() + P.Start;
  int Best = -1;
  int Taken[MaxQuery];
  int Starts = 0;
  // Tries the first few places of the query's first letter; from each, the letters are taken in
  // order, each at its first place after the one before.
  for (int S = 0; S <= N - M && Starts < MaxStarts; ++S) {
    // S stops at N - M so that the remaining letters can still fit.
    if (Name[S] != Query[0]) continue;
    ++Starts;
    Taken[0] = S;
    int Pos = S + 1;
    int J = 1;
    for (; J < M; ++J) {
      while (Pos < N && Name[Pos] != Query[J])
        ++Pos;
      if (Pos >= N) break;
      Taken[J] = Pos++;
    }
    if (J < M) break; // later starts cannot do better
    // Query "ab" against name "ab": 16 * 2 plus the start bonus 16 counted twice gives 64; 'b'
    // adds its bonus 0 and 5 for adjacency, giving 69; matching the whole name adds 40, giving
    // 109. A gap of 3 letters would instead cost 3 + 2 = 5.
    int Score = ScoreMatch * M + Bonus[Taken[0]] * 2 - std::min(Taken[0], 10);
    for (J = 1; J < M; ++J) {
      Score += Bonus[Taken[J]];
      const int Gap = Taken[J] - Taken[J - 1] - 1;
      Score += Gap == 0 ? BonusConsecutive : -(PenaltyGapStart + (Gap - 1) * PenaltyGapExtension);
    }
    if (M == N) Score += BonusWholeName;
    // Only a strictly better score replaces the best, so on a tie the earlier start's positions
    // stay.
    if (Score > Best) {
      Best = Score;
      if (Positions) std::copy(Taken, Taken + M, Positions);
    }
  }
  return Best;
}

std::vector<TFuzzyMatch> TFuzzyNameMatcher::Match(const QString &Query, int MaxResults) const
{
  std::vector<TFuzzyMatch> All;
  // Letters past MaxQuery are dropped, which keeps Score's Taken array in bounds.
  const QString Folded = Fold(Query.left(MaxQuery));
  const auto *Q = reinterpret_cast<const char16_t *>(Folded.utf16());
  const int M = static_cast<int>(Folded.size());
  // With an empty query, every candidate scores its recent bonus alone, and the cache is dropped
  // so that the next query scans everything.
  if (M == 0) {
    All.reserve(FCandidates.size());
    for (size_t I = 0; I < FCandidates.size(); ++I)
      All.push_back({static_cast<int>(I), FPrepared[I].Recent});
    FLastValid = false;
  } else {
    const quint64 Mask = MaskOf(Q, M);
    // Only the last query's matches can match a query that extends it.
    const bool Narrow = FLastValid && Folded.startsWith(FLastQuery);
    std::vector<int> Matched;
    Matched.reserve(Narrow ? FLastMatches.size() : FCandidates.size() / 4);
    All.reserve(Matched.capacity());
    const auto Try = [&](int I) {
      const TPrepared &P = FPrepared[static_cast<size_t>(I)];
      const int S = Score(P, Q, M, Mask, nullptr);
      if (S < 0) return;
      Matched.push_back(I);
      All.push_back({I, S + P.Recent});
    };
    if (Narrow) {
      for (int I : FLastMatches)
        Try(I);
    } else {
      for (int I = 0; I < static_cast<int>(FCandidates.size()); ++I)
        Try(I);
    }
    // The cache holds every match, including those beyond MaxResults, so the next keystroke
    // narrows from all of them.
    FLastQuery = Folded;
    FLastMatches = std::move(Matched);
    FLastValid = true;
  }
  const bool ByOrder = M == 0;
  // Ties go to the shorter name, then the earlier candidate; with an empty query only the
  // candidate order breaks ties.
  const auto Better = [this, ByOrder](const TFuzzyMatch &A, const TFuzzyMatch &B) {
    if (A.Score != B.Score) return A.Score > B.Score;
    if (ByOrder) return A.Candidate < B.Candidate;
    const quint32 LA = FPrepared[static_cast<size_t>(A.Candidate)].Length;
    const quint32 LB = FPrepared[static_cast<size_t>(B.Candidate)].Length;
    if (LA != LB) return LA < LB;
    return A.Candidate < B.Candidate;
  };
  // A negative MaxResults keeps nothing; only the first Keep entries are sorted before the rest
  // are cut off.
  const size_t Keep = std::min(All.size(), static_cast<size_t>(std::max(0, MaxResults)));
  std::partial_sort(All.begin(), All.begin() + static_cast<qsizetype>(Keep), All.end(), Better);
  All.resize(Keep);
  return All;
}

std::vector<int> TFuzzyNameMatcher::MatchedPositions(const QString &Query, int Candidate) const
{
  if (Query.isEmpty() || Candidate < 0 || Candidate >= static_cast<int>(FCandidates.size())) return {};
  const QString Folded = Fold(Query.left(MaxQuery));
  const auto *Q = reinterpret_cast<const char16_t *>(Folded.utf16());
  const int M = static_cast<int>(Folded.size());
  std::vector<int> Positions(static_cast<size_t>(M));
  // Positions index the name's UTF-16 units, since the folded name keeps the name's length.
  if (Score(FPrepared[static_cast<size_t>(Candidate)], Q, M, MaskOf(Q, M), Positions.data()) < 0) return {};
  return Positions;
}
