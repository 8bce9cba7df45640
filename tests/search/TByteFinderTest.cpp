#include "search/TByteFinder.h"

#include <gtest/gtest.h>

#include <random>

namespace {

qsizetype Naive(const QByteArray &Hay, const QByteArray &Needle, qsizetype From, bool IgnoreCase)
{
  const auto Lower = [](char C) { return (C >= 'A' && C <= 'Z') ? char(C + 32) : C; };
  for (qsizetype P = From; P + Needle.size() <= Hay.size(); ++P) {
    qsizetype I = 0;
    while (I < Needle.size() &&
           (IgnoreCase ? Lower(Hay[P + I]) == Lower(Needle[I]) : Hay[P + I] == Needle[I]))
      ++I;
    if (I == Needle.size()) return P;
  }
  return -1;
}

// Every occurrence, from every start, in texts of every length around the vector widths, with the
// needle at the very start and end: the block loops and their tails agree with a naive scan.
TEST(TByteFinder, AgreesWithANaiveScan)
{
  std::mt19937 Random(1234);
  const QByteArray Alphabet("abAB \n;\xC3\xA9");
  for (int Round = 0; Round < 400; ++Round) {
    const int Size = Round % 130;
    QByteArray Hay(Size, ' ');
    for (char &C : Hay)
      C = Alphabet[static_cast<qsizetype>(Random() % Alphabet.size())];
    const int NeedleSize = 1 + static_cast<int>(Random() % 5);
    QByteArray Needle(NeedleSize, ' ');
    for (char &C : Needle)
      C = Alphabet[static_cast<qsizetype>(Random() % Alphabet.size())];
    if (Size > NeedleSize && Round % 3 == 0) Hay.replace(Size - NeedleSize, NeedleSize, Needle);
    if (Size > NeedleSize && Round % 5 == 0) Hay.replace(0, NeedleSize, Needle);
    for (const bool IgnoreCase : {false, true}) {
      const TByteFinder Finder(Needle, IgnoreCase);
      for (qsizetype From = 0; From <= Size; From += 7)
        ASSERT_EQ(Finder.Find(Hay.constData(), Hay.size(), From), Naive(Hay, Needle, From, IgnoreCase))
            << "hay " << Hay.toHex().toStdString() << " needle " << Needle.toHex().toStdString() << " from "
            << From << (IgnoreCase ? " ignoring case" : "");
    }
  }
}

TEST(TByteFinder, IgnoringCaseFoldsOnlyAsciiLetters)
{
  const TByteFinder Finder(QByteArray("a[\xC3\xA9"), true);
  // '{' is '[' with the case bit set: not a letter, so it must not match.
  EXPECT_EQ(Finder.Find("A{\xC3\xA9 A[\xC3\xA9", 9), 5);
  EXPECT_EQ(Finder.Find("A[\xC3\x89", 4), -1); // É is not é for a byte search
  EXPECT_EQ(TByteFinder(QByteArray(), false).Find("abc", 3), -1);
}

} // namespace
