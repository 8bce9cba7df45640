#include "TqvIniText.h"

QStringView TqvIniText::Trim(QStringView S)
{
  qsizetype B = 0, E = S.size();
  while (B < E && S[B].unicode() < 33)
    ++B;
  while (E > B && S[E - 1].unicode() < 33)
    --E;
  return S.sliced(B, E - B);
}

QStringList TqvIniText::SplitLines(QStringView Text)
{
  const qsizetype Nul = Text.indexOf(QChar(u'\0'));
  if (Nul >= 0) Text = Text.first(Nul);
  QStringList Lines;
  qsizetype Start = 0;
  const qsizetype N = Text.size();
  for (qsizetype I = 0; I < N; ++I) {
    const char16_t C = Text[I].unicode();
    if (C != u'\r' && C != u'\n') continue;
    Lines.append(Text.sliced(Start, I - Start).toString());
    if (C == u'\r' && I + 1 < N && Text[I + 1] == u'\n') ++I;
    Start = I + 1;
  }
  // The text after the last line break is a line of its own unless it is empty.
  if (Start < N) Lines.append(Text.sliced(Start).toString());
  return Lines;
}

TqvIniText TqvIniText::Parse(QStringView Text)
{
  return ParseLines(SplitLines(Text));
}

TqvIniText TqvIniText::ParseLines(const QStringList &Lines)
{
  TqvIniText R;
  TSection *Current = nullptr; // the latest header's section (re-taken after every push_back)
  for (const QString &Raw : Lines) {
    const QStringView Line = Trim(Raw);
    if (Line.isEmpty() || Line.front() == u';') continue;
    if (Line.size() >= 2 && Line.front() == u'[' && Line.back() == u']') {
      R.FSections.push_back({Trim(Line.sliced(1, Line.size() - 2)).toString(), {}});
      Current = &R.FSections.back();
      continue;
    }
    if (Current) Current->Lines.append(Line.toString());
  }
  // Inserted from the last to the first, so each folded name keeps its first section.
  for (int I = static_cast<int>(R.FSections.size()) - 1; I >= 0; --I)
    R.FFirstByFoldedName.insert(R.FSections[static_cast<size_t>(I)].Name.toCaseFolded(), I);
  return R;
}

const QStringList *TqvIniText::Lines(const QString &Name) const
{
  const auto It = FFirstByFoldedName.constFind(Name.toCaseFolded());
  if (It == FFirstByFoldedName.constEnd()) return nullptr;
  return &FSections[static_cast<size_t>(It.value())].Lines;
}
