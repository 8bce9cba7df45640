#include "MessageCut.h"

namespace {

// Index of the end of the first Count characters (code points) of Text, or -1 when Text holds
// no more than Count characters.
qsizetype EndOfFirst(QStringView Text, int Count)
{
  qsizetype I = 0;
  for (int Chars = 0; I < Text.size(); ++Chars) {
    if (Chars == Count) return I;
    I += Text[I].isHighSurrogate() && I + 1 < Text.size() && Text[I + 1].isLowSurrogate() ? 2 : 1;
  }
  return -1;
}

// Index of the start of the last Count characters of Text, or -1 when it holds no more.
qsizetype StartOfLast(QStringView Text, int Count)
{
  qsizetype I = Text.size();
  for (int Chars = 0; I > 0; ++Chars) {
    if (Chars == Count) return I;
    I -= I > 1 && Text[I - 1].isLowSurrogate() && Text[I - 2].isHighSurrogate() ? 2 : 1;
  }
  return -1;
}

} // namespace

QString CutForMessage(QStringView Text, int MaxChars)
{
  const qsizetype End = EndOfFirst(Text, MaxChars);
  if (End < 0) return Text.toString();
  return Text.left(End).toString() + QStringLiteral("...");
}

QString CutPathForMessage(QStringView Path, int MaxChars)
{
  const qsizetype Start = StartOfLast(Path, MaxChars);
  if (Start < 0) return Path.toString();
  return QStringLiteral("...") + Path.mid(Start).toString();
}
