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

quint64 CharMask(QChar C)
{
  const char16_t U = C.unicode();
  if (U >= u'a' && U <= u'z') return quint64(1) << (U - u'a');
  if (U >= u'0' && U <= u'9') return quint64(1) << (26 + U - u'0');
  if (U == u'_') return quint64(1) << 36;
  if (U < 0x80) return quint64(1) << (37 + U % 26);
  return quint64(1) << 63;
}

quint64 MaskOf(const QString &Folded)
{
  quint64 Mask = 0;
  for (QChar C : Folded)
    Mask |= CharMask(C);
  return Mask;
}

bool IsSeparator(QChar C)
{
  return !C.isLetterOrNumber();
}

// The bonus of a letter at Pos of Name for where it stands.
int PositionBonus(const QString &Name, qsizetype Pos)
{
  if (Pos == 0) return BonusBoundary * 2;
  const QChar Prev = Name[Pos - 1];
  const QChar Cur = Name[Pos];
  if (IsSeparator(Prev) && !IsSeparator(Cur)) return BonusBoundary;
  if (Prev.isLower() && Cur.isUpper()) return BonusCamel;
  if (Prev.isLetter() && Cur.isDigit()) return BonusCamel;
  return 0;
}

} // namespace

void TFuzzyNameMatcher::SetCandidates(std::vector<TFuzzyCandidate> Candidates)
{
  FCandidates = std::move(Candidates);
  FPrepared.clear();
  FPrepared.reserve(FCandidates.size());
  for (const TFuzzyCandidate &C : FCandidates) {
    QString Folded = C.Name.toCaseFolded();
    if (Folded.size() != C.Name.size()) Folded = C.Name.toLower(); // positions must line up
    const quint64 Mask = MaskOf(Folded);
    FPrepared.push_back({std::move(Folded), Mask, 0});
  }
  SetRecent(FRecent);
  FLastValid = false;
}

void TFuzzyNameMatcher::SetRecent(const std::vector<std::pair<int, int>> &Recent)
{
  FRecent = Recent;
  for (TPrepared &P : FPrepared)
    P.Recent = 0;
  const int Count = std::min<int>(RecentCount, static_cast<int>(FRecent.size()));
  for (int R = 0; R < Count; ++R)
    for (size_t I = 0; I < FCandidates.size(); ++I)
      if (FCandidates[I].GroupId == FRecent[static_cast<size_t>(R)].first &&
          FCandidates[I].CodeId == FRecent[static_cast<size_t>(R)].second)
        FPrepared[I].Recent = (RecentCount - R) * RecentBonusStep;
  FLastValid = false;
}

int TFuzzyNameMatcher::Score(const QString &Folded, quint64 Mask, const QString &Query, int Candidate,
                             std::vector<int> *Positions) const
{
  const qsizetype M = Query.size();
  const qsizetype N = Folded.size();
  if ((MaskOf(Query) & ~Mask) != 0 || M > N) return -1;
  const QString &Name = FCandidates[static_cast<size_t>(Candidate)].Name;
  int Best = -1;
  std::vector<int> Taken;
  Taken.reserve(static_cast<size_t>(M));
  int Starts = 0;
  // Tries the first few places of the query's first letter; from each, the letters are taken in
  // order, each at its first place after the one before.
  for (qsizetype S = Folded.indexOf(Query[0]); S >= 0 && Starts < MaxStarts;
       S = Folded.indexOf(Query[0], S + 1), ++Starts) {
    Taken.clear();
    Taken.push_back(static_cast<int>(S));
    qsizetype Pos = S + 1;
    for (qsizetype J = 1; J < M; ++J) {
      const qsizetype At = Folded.indexOf(Query[J], Pos);
      if (At < 0) break;
      Taken.push_back(static_cast<int>(At));
      Pos = At + 1;
    }
    if (static_cast<qsizetype>(Taken.size()) < M) break; // later starts cannot do better
    int Score = 0;
    for (size_t J = 0; J < Taken.size(); ++J) {
      const int P = Taken[J];
      int Bonus = PositionBonus(Name, P);
      if (J == 0) Bonus *= 2;
      Score += ScoreMatch + Bonus;
      if (J > 0) {
        const int Gap = P - Taken[J - 1] - 1;
        if (Gap == 0)
          Score += BonusConsecutive;
        else
          Score -= PenaltyGapStart + (Gap - 1) * PenaltyGapExtension;
      }
    }
    Score -= std::min(Taken.front(), 10); // a late start
    if (M == N) Score += BonusWholeName;
    if (Score > Best) {
      Best = Score;
      if (Positions) *Positions = Taken;
    }
  }
  return Best;
}

std::vector<TFuzzyMatch> TFuzzyNameMatcher::Match(const QString &Query, int MaxResults) const
{
  std::vector<TFuzzyMatch> All;
  const QString Folded = Query.toCaseFolded().size() == Query.size() ? Query.toCaseFolded() : Query.toLower();
  if (Folded.isEmpty()) {
    All.reserve(FCandidates.size());
    for (size_t I = 0; I < FCandidates.size(); ++I)
      All.push_back({static_cast<int>(I), FPrepared[I].Recent});
    FLastValid = false;
  } else {
    // Only the last query's matches can match a query that extends it.
    const bool Narrow = FLastValid && Folded.startsWith(FLastQuery);
    std::vector<int> Matched;
    const auto Try = [&](int I) {
      const TPrepared &P = FPrepared[static_cast<size_t>(I)];
      const int S = Score(P.Folded, P.Mask, Folded, I, nullptr);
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
    FLastQuery = Folded;
    FLastMatches = std::move(Matched);
    FLastValid = true;
  }
  const bool ByOrder = Folded.isEmpty();
  const auto Better = [this, ByOrder](const TFuzzyMatch &A, const TFuzzyMatch &B) {
    if (A.Score != B.Score) return A.Score > B.Score;
    if (ByOrder) return A.Candidate < B.Candidate;
    const qsizetype LA = FCandidates[static_cast<size_t>(A.Candidate)].Name.size();
    const qsizetype LB = FCandidates[static_cast<size_t>(B.Candidate)].Name.size();
    if (LA != LB) return LA < LB;
    return A.Candidate < B.Candidate;
  };
  const size_t Keep = std::min(All.size(), static_cast<size_t>(std::max(0, MaxResults)));
  std::partial_sort(All.begin(), All.begin() + static_cast<qsizetype>(Keep), All.end(), Better);
  All.resize(Keep);
  return All;
}

std::vector<int> TFuzzyNameMatcher::MatchedPositions(const QString &Query, int Candidate) const
{
  std::vector<int> Positions;
  if (Query.isEmpty() || Candidate < 0 || Candidate >= static_cast<int>(FCandidates.size())) return Positions;
  const QString Folded = Query.toCaseFolded().size() == Query.size() ? Query.toCaseFolded() : Query.toLower();
  const TPrepared &P = FPrepared[static_cast<size_t>(Candidate)];
  if (Score(P.Folded, P.Mask, Folded, Candidate, &Positions) < 0) Positions.clear();
  return Positions;
}
