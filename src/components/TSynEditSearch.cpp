/*
 * Finds a pattern inside the span From..To of a text, the first or the last hit, and returns its
 * start or -1; a hit must lie wholly inside the span and, with ssoWholeWord, have no word
 * character on either side.
 */
#include "TSynEditSearch.h"

#include <algorithm>

bool TSynEditSearch::IsWholeWordAt(QStringView Text, qsizetype Pos) const
{
  if (!FOptions.testFlag(ssoWholeWord)) return true;
  const qsizetype End = Pos + FPattern.size();
  if (Pos > 0 && IsWordChar(Text[Pos - 1])) return false;
  if (End < Text.size() && IsWordChar(Text[End])) return false;
  return true;
}

qsizetype TSynEditSearch::FindForward(QStringView Text, qsizetype From, qsizetype To) const
{
  const qsizetype Len = FPattern.size();
  From = std::max<qsizetype>(From, 0);
  To = std::min(To, Text.size());
  if (Len == 0 || To - From < Len) return -1;
  const QStringView Pattern(FPattern);
  // Steps one character past each rejected hit, so overlapping matches are tried too.
  for (qsizetype P = Text.indexOf(Pattern, From, Sensitivity()); P >= 0 && P + Len <= To;
       P = Text.indexOf(Pattern, P + 1, Sensitivity())) {
    if (IsWholeWordAt(Text, P)) return P;
  }
  return -1;
}

qsizetype TSynEditSearch::FindBackward(QStringView Text, qsizetype From, qsizetype To) const
{
  const qsizetype Len = FPattern.size();
  From = std::max<qsizetype>(From, 0);
  To = std::min(To, Text.size());
  if (Len == 0 || To - From < Len) return -1;
  const QStringView Pattern(FPattern);
  // The last start at which the pattern still ends by To: with To 10 and Len 3 the search starts
  // at 7.
  qsizetype P = Text.lastIndexOf(Pattern, To - Len, Sensitivity());
  while (P >= From) {
    if (IsWholeWordAt(Text, P)) return P;
    if (P == 0) break; // lastIndexOf(-1) would mean "from the end"
    P = Text.lastIndexOf(Pattern, P - 1, Sensitivity());
  }
  return -1;
}
