#include "TTextPlausibility.h"

#include <QChar>

#include <vector>

namespace {

enum class TClass {
  Ascii,       // ASCII letters and digits: the same in every candidate
  Separator,   // ASCII blanks and punctuation, other blanks: end a word
  Latin,       // non-ASCII Latin letters (and combining marks)
  Cyrillic,    // Cyrillic and Greek letters
  Cjk,         // Han, kana, Hangul, CJK punctuation and full-width forms
  OtherLetter, // letters of other scripts
  Typographic, // quotes, dashes, currency signs, degree, copyright, math and arrows
  Box,         // box drawing and block elements (text-mode screens)
  OddSymbol,   // Latin-1's rarely written signs and other symbols
  Broken,      // control characters, replacement, private use, unassigned
};

bool IsCjk(char32_t C)
{
  return (C >= 0x2E80 && C <= 0x2FDF) || (C >= 0x3000 && C <= 0x30FF) || (C >= 0x3100 && C <= 0x31FF) ||
         (C >= 0x3400 && C <= 0x4DBF) || (C >= 0x4E00 && C <= 0x9FFF) || (C >= 0xAC00 && C <= 0xD7AF) ||
         (C >= 0xF900 && C <= 0xFAFF) || (C >= 0xFE30 && C <= 0xFE4F) || (C >= 0xFF00 && C <= 0xFFEF) ||
         (C >= 0x20000 && C <= 0x2FA1F);
}

TClass Classify(char32_t C)
{
  if (C < 0x80) {
    if ((C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '_')
      return TClass::Ascii;
    return TClass::Separator;
  }
  if (C == 0xFFFD) return TClass::Broken;
  if (C == 0xB5) return TClass::Typographic; // the micro sign, a letter to Unicode
  // Spacing accents and ligatures are letters to Unicode but not written in text (a Mac reading
  // of Latin-1 letters gives "Grˆﬂe").
  if ((C >= 0x2B0 && C <= 0x2FF) || (C >= 0xFB00 && C <= 0xFB4F)) return TClass::OddSymbol;
  if (IsCjk(C)) return TClass::Cjk;
  switch (QChar::category(C)) {
  case QChar::Other_Control:
  case QChar::Other_Format:
  case QChar::Other_Surrogate:
  case QChar::Other_PrivateUse:
  case QChar::Other_NotAssigned:
    return TClass::Broken;
  case QChar::Separator_Space:
    // A no-break space is written on purpose (and is what a wrong code page often makes of a
    // sign): it counts like a typographic sign.
    if (C == 0xA0) return TClass::Typographic;
    return TClass::Separator;
  case QChar::Separator_Line:
  case QChar::Separator_Paragraph:
    return TClass::Separator;
  case QChar::Letter_Uppercase:
  case QChar::Letter_Lowercase:
  case QChar::Letter_Titlecase:
  case QChar::Letter_Modifier:
  case QChar::Letter_Other:
  case QChar::Mark_NonSpacing:
  case QChar::Mark_SpacingCombining:
  case QChar::Mark_Enclosing: {
    switch (QChar::script(C)) {
    case QChar::Script_Latin:
    case QChar::Script_Common:
    case QChar::Script_Inherited:
      return TClass::Latin;
    case QChar::Script_Cyrillic:
    case QChar::Script_Greek:
      return TClass::Cyrillic;
    default:
      return TClass::OtherLetter;
    }
  }
  default:
    break;
  }
  // Signs people write in comments and strings.
  switch (C) {
  case 0xA1:
  case 0xA3:
  case 0xA5:
  case 0xA7:
  case 0xA9:
  case 0xAB:
  case 0xAE:
  case 0xB0:
  case 0xB1:
  case 0xB5:
  case 0xB7:
  case 0xBB:
  case 0xBF:
  case 0xD7:
  case 0xF7:
  case 0x20AC:
  case 0x2122:
    return TClass::Typographic;
  default:
    break;
  }
  if ((C >= 0x2010 && C <= 0x205E) || (C >= 0x2190 && C <= 0x22FF)) return TClass::Typographic;
  if (C >= 0x2500 && C <= 0x259F) return TClass::Box;
  return TClass::OddSymbol;
}

struct TChar {
  char32_t Code;
  TClass Class;
};

bool IsLetter(TClass C)
{
  return C == TClass::Ascii || C == TClass::Latin || C == TClass::Cyrillic || C == TClass::Cjk ||
         C == TClass::OtherLetter;
}

// Judges one word (a run between separators) that holds at least one non-ASCII character.
void JudgeWord(const std::vector<TChar> &W, TTextPlausibility::TScore &S)
{
  int Ascii = 0, Latin = 0, Cyrillic = 0, Cjk = 0, Other = 0;
  for (const TChar &C : W) {
    switch (C.Class) {
    case TClass::Ascii: {
      // Digits and the underscore do not make a word Latin.
      if ((C.Code >= 'a' && C.Code <= 'z') || (C.Code >= 'A' && C.Code <= 'Z')) ++Ascii;
      break;
    }
    case TClass::Latin:
      ++Latin;
      break;
    case TClass::Cyrillic:
      ++Cyrillic;
      break;
    case TClass::Cjk:
      ++Cjk;
      break;
    case TClass::OtherLetter:
      ++Other;
      break;
    default:
      break;
    }
  }
  const int Scripts = (Ascii + Latin > 0) + (Cyrillic > 0) + (Other > 0);
  const qsizetype N = static_cast<qsizetype>(W.size());
  for (qsizetype I = 0; I < N; ++I) {
    const TChar &C = W[I];
    const bool LetterBefore = I > 0 && IsLetter(W[I - 1].Class) && W[I - 1].Class != TClass::Cjk;
    const bool LetterAfter = I + 1 < N && IsLetter(W[I + 1].Class) && W[I + 1].Class != TClass::Cjk;
    switch (C.Class) {
    case TClass::Broken:
      S.Bad += 2;
      break;
    case TClass::OddSymbol:
      S.Bad += 1;
      break;
    case TClass::Box:
      // Frames of text-mode screens stand on their own, never next to letters.
      if (LetterBefore || LetterAfter || Ascii + Latin + Cyrillic + Cjk + Other > 0)
        S.Bad += 1;
      else
        S.Good += 1;
      break;
    case TClass::Typographic:
      // A sign standing between two letters is a letter decoded wrongly.
      if (LetterBefore && LetterAfter)
        S.Bad += 1;
      else
        S.Good += 1;
      break;
    case TClass::Latin:
      // Accented letters live among plain ones; two or more with none is a run of garbage, and
      // Latin letters do not mix with Cyrillic ones or ideographs in one word.
      if ((Ascii == 0 && Latin >= 2) || Scripts > 1 || Cjk > 0)
        S.Bad += 1;
      else
        S.Good += 1;
      break;
    case TClass::Cyrillic:
    case TClass::OtherLetter:
      if (Scripts > 1 || Cjk > 0)
        S.Bad += 1;
      else
        S.Good += 1;
      break;
    case TClass::Cjk: {
      // Chinese and Japanese run ideographs together; one alone between Latin letters is a
      // pair of Latin bytes read as a double-byte character, one alone elsewhere proves nothing,
      // and a lone half-width katakana is a Latin byte read as one.
      const bool Alone =
          !(I > 0 && W[I - 1].Class == TClass::Cjk) && !(I + 1 < N && W[I + 1].Class == TClass::Cjk);
      const bool HalfWidthKana = C.Code >= 0xFF61 && C.Code <= 0xFF9F;
      if ((Alone && ((LetterBefore && LetterAfter) || HalfWidthKana)) || Latin + Cyrillic + Other > 0)
        S.Bad += 1;
      else if (!Alone)
        S.Good += 1;
      break;
    }
    default:
      break;
    }
  }
  // The same non-ASCII letter three times in a row is a separator line read in the wrong code
  // page (Mac "————" as "ΡΡΡΡ" or "ﾑﾑﾑﾑ").
  for (qsizetype I = 2; I < N; ++I)
    if (W[I].Code >= 0x80 && W[I].Code == W[I - 1].Code && W[I].Code == W[I - 2].Code && IsLetter(W[I].Class))
      S.Bad += 3;
  // Case going from lower to upper inside a word of non-ASCII letters (a code page with its
  // capitals and small letters swapped).
  if (Latin + Cyrillic > 0) {
    for (qsizetype I = 1; I < N; ++I) {
      const bool Lower = QChar::category(W[I - 1].Code) == QChar::Letter_Lowercase;
      const bool Upper = QChar::category(W[I].Code) == QChar::Letter_Uppercase;
      if (Lower && Upper && (W[I - 1].Code >= 0x80 || W[I].Code >= 0x80)) S.Bad += 1;
    }
  }
}

} // namespace

TTextPlausibility::TScore TTextPlausibility::Score(QStringView Text)
{
  TScore S;
  std::vector<TChar> Word;
  bool NonAscii = false;
  auto EndWord = [&] {
    if (NonAscii) JudgeWord(Word, S);
    Word.clear();
    NonAscii = false;
  };
  const qsizetype N = Text.size();
  for (qsizetype I = 0; I < N; ++I) {
    char32_t C = Text[I].unicode();
    if (QChar::isHighSurrogate(C) && I + 1 < N && Text[I + 1].isLowSurrogate())
      C = QChar::surrogateToUcs4(static_cast<char16_t>(C), Text[++I].unicode());
    const TClass K = Classify(C);
    if (K == TClass::Separator) {
      EndWord();
      continue;
    }
    if (C >= 0x80) NonAscii = true;
    Word.push_back({C, K});
  }
  EndWord();
  return S;
}
