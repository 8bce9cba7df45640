#pragma once

#include <QStringView>

// How much a decoded text looks like real writing, used to tell a right decoding of a legacy
// code page from a wrong one. Only the non-ASCII characters count (the ASCII ones read the same
// in every candidate), judged by the word they stand in: letters of one script forming words
// ("Größe", "Это", "中文注释") are plausible; a lone ideograph glued between Latin letters
// ("Gr鲞e"), accented capitals and symbols run together ("ÖÐÎÄ×¢ÊÍ"), Cyrillic letters inside a
// Latin word, control characters, private-use and unassigned code points, box drawing inside
// words and case changing from lower to upper inside a word are not. Plain functions; any thread.
class TTextPlausibility {
public:
  struct TScore {
    double Good = 0; // weight of plausible non-ASCII characters
    double Bad = 0;  // weight of implausible ones
    // From -1 (nothing plausible) to 1 (everything plausible); 0 without non-ASCII characters.
    double Value() const { return Good + Bad > 0 ? (Good - Bad) / (Good + Bad) : 0.0; }
  };
  static TScore Score(QStringView Text);
};
