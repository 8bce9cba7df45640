/*
 * Converts between text and numbers for the settings code. Integers parse through one routine that
 * accepts leading blanks, a sign, and decimal or hexadecimal digits within the target type's
 * range. Floats parse through a strict grammar that uses the current locale's decimal separator,
 * and FloatToStr writes doubles in the same form. The Try functions return false on failure and
 * leave Value untouched, while the StrTo functions throw EConvertError quoting a shortened copy of
 * the text.
 */
#include "TqvConvert.h"

#include "model/MessageCut.h"

#include "IniErrors.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

bool IsBlank(QChar C)
{
  return C == u' ' || C == u'\t';
}

int HexDigit(char16_t C)
{
  if (C >= u'0' && C <= u'9') return C - u'0';
  if (C >= u'a' && C <= u'f') return C - u'a' + 10;
  if (C >= u'A' && C <= u'F') return C - u'A' + 10;
  return -1;
}

// Parses into a 64-bit magnitude: decimal limited to Max (plus one for a minus sign),
// hexadecimal to HexBits bits, then wrapped into the signed type.
bool ParseInteger(QStringView Text, int HexBits, std::uint64_t DecMax, std::int64_t &Out)
{
  qsizetype I = 0;
  const qsizetype N = Text.size();
  while (I < N && IsBlank(Text[I]))
    ++I;
  bool Negative = false;
  if (I < N && (Text[I] == u'+' || Text[I] == u'-')) {
    Negative = Text[I] == u'-';
    ++I;
  }
  bool Hex = false;
  // Hexadecimal is marked by $, x or X, or by 0x or 0X. Blanks are allowed before the sign, but
  // not after it or at the end.
  if (I < N && (Text[I] == u'$' || Text[I] == u'x' || Text[I] == u'X')) {
    Hex = true;
    ++I;
  } else if (I + 1 < N && Text[I] == u'0' && (Text[I + 1] == u'x' || Text[I + 1] == u'X')) {
    Hex = true;
    I += 2;
  }
  // A sign or prefix with no digits after it, or an empty text, fails.
  if (I >= N) return false;
  std::uint64_t Magnitude = 0;
  if (Hex) {
    const std::uint64_t Limit = HexBits == 64 ? ~0ull : ((1ull << HexBits) - 1);
    for (; I < N; ++I) {
      const int D = HexDigit(Text[I].unicode());
      if (D < 0) return false;
      // Checked before shifting, so at most HexBits bits are kept: for 32 bits, nine significant
      // digits fail while eight pass, and leading zeros cost nothing.
      if (Magnitude > (Limit >> 4)) return false;
      Magnitude = (Magnitude << 4) | static_cast<std::uint64_t>(D);
    }
    // Two's complement wrap of the full-width pattern, then the sign.
    std::uint64_t Pattern = Magnitude;
    // For 32 bits the pattern is sign-extended first, so "$FFFFFFFF" becomes -1. "-$1" negates 1
    // into all ones, which also reads back as -1.
    if (HexBits == 32)
      Pattern = static_cast<std::uint64_t>(
          static_cast<std::int64_t>(static_cast<std::int32_t>(static_cast<std::uint32_t>(Magnitude))));
    if (Negative) Pattern = 0 - Pattern;
    if (HexBits == 32)
      Out = static_cast<std::int32_t>(static_cast<std::uint32_t>(Pattern));
    else
      Out = static_cast<std::int64_t>(Pattern);
    return true;
  }
  // A minus sign allows one more in magnitude: with DecMax 2147483647, "-2147483648" is accepted
  // while "2147483648" fails.
  const std::uint64_t Limit = DecMax + (Negative ? 1 : 0);
  for (; I < N; ++I) {
    const char16_t C = Text[I].unicode();
    if (C < u'0' || C > u'9') return false;
    const std::uint64_t D = C - u'0';
    // Rejects the digit when Magnitude * 10 + D would pass Limit, tested by division so the
    // product itself cannot overflow.
    if (Magnitude > (Limit - D) / 10) return false;
    Magnitude = Magnitude * 10 + D;
  }
  Out = Negative ? static_cast<std::int64_t>(0 - Magnitude) : static_cast<std::int64_t>(Magnitude);
  return true;
}

// The text quoted in a conversion error, cut to a readable length (the value may be megabytes).
QString Quote(QStringView Text)
{
  return QStringLiteral("'") + CutForMessage(Text) + QStringLiteral("'");
}

} // namespace

QChar TqvConvert::DecimalSeparator()
{
  const QString Point = QLocale().decimalPoint();
  return Point.isEmpty() ? QChar(u'.') : Point.front();
}

QString TqvConvert::FloatToStr(double Value)
{
  if (std::isnan(Value)) return QStringLiteral("NAN");
  if (std::isinf(Value)) return Value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  char Buffer[64];
  // %.15G gives up to 15 significant digits with an upper-case E. Any point it writes is later
  // swapped for the locale's separator, so TryStrToFloat reads the text back.
  std::snprintf(Buffer, sizeof Buffer, "%.15G", Value);
  // Exponent without "+" and leading zeros ("1E+020" -> "1E20", "1E-07" -> "1E-7").
  std::string S(Buffer);
  const auto E = S.find('E');
  if (E != std::string::npos) {
    std::string Mantissa = S.substr(0, E);
    std::string Exp = S.substr(E + 1);
    std::string Sign;
    if (!Exp.empty() && (Exp[0] == '+' || Exp[0] == '-')) {
      if (Exp[0] == '-') Sign = "-";
      Exp.erase(0, 1);
    }
    while (Exp.size() > 1 && Exp[0] == '0')
      Exp.erase(0, 1);
    S = Mantissa + "E" + Sign + Exp;
  }
  QString Out = QString::fromLatin1(S);
  const QChar Sep = DecimalSeparator();
  if (Sep != u'.') Out.replace(u'.', Sep);
  return Out;
}

bool TqvConvert::TryStrToInt(QStringView Text, std::int32_t &Value)
{
  std::int64_t V;
  if (!ParseInteger(Text, 32, static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()), V))
    return false;
  // ParseInteger already kept V within 32 bits, so the narrowing is exact.
  Value = static_cast<std::int32_t>(V);
  return true;
}

bool TqvConvert::TryStrToInt64(QStringView Text, std::int64_t &Value)
{
  return ParseInteger(Text, 64, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()), Value);
}

bool TqvConvert::TryStrToFloat(QStringView Text, double &Value)
{
  // Blanks at both ends, then [sign] digits [separator digits] [E [sign] digits], or the
  // INF / NAN words that FloatToStr writes for those values.
  const QStringView T = Text.trimmed();
  if (T.isEmpty()) return false;
  const QChar Sep = DecimalSeparator();
  std::string Ascii;
  Ascii.reserve(static_cast<size_t>(T.size()));
  qsizetype I = 0;
  bool Negative = false;
  if (T[I] == u'+' || T[I] == u'-') {
    Negative = T[I] == u'-';
    ++I;
  }
  const QStringView Rest = T.mid(I);
  if (Rest.compare(u"INF", Qt::CaseInsensitive) == 0) {
    Value = Negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return true;
  }
  if (Rest.compare(u"NAN", Qt::CaseInsensitive) == 0) {
    Value = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  // Digits counts integer and fraction digits together, so "5", "5." and ".5" pass with a point as
  // separator, but a lone separator fails.
  int Digits = 0;
  for (; I < T.size() && T[I] >= u'0' && T[I] <= u'9'; ++I, ++Digits)
    Ascii += static_cast<char>(T[I].unicode());
  if (I < T.size() && T[I] == Sep) {
    // The text is rebuilt in ASCII with a point and a lower-case e, so that from_chars, which
    // ignores the locale, can parse it.
    Ascii += '.';
    for (++I; I < T.size() && T[I] >= u'0' && T[I] <= u'9'; ++I, ++Digits)
      Ascii += static_cast<char>(T[I].unicode());
  }
  if (Digits == 0) return false;
  if (I < T.size() && (T[I] == u'e' || T[I] == u'E')) {
    Ascii += 'e';
    ++I;
    if (I < T.size() && (T[I] == u'+' || T[I] == u'-')) Ascii += static_cast<char>(T[I++].unicode());
    int ExpDigits = 0;
    for (; I < T.size() && T[I] >= u'0' && T[I] <= u'9'; ++I, ++ExpDigits)
      Ascii += static_cast<char>(T[I].unicode());
    if (ExpDigits == 0) return false;
  }
  // Anything left over, such as a thousands separator or a second point, fails the whole text.
  if (I != T.size()) return false;
  double V = 0;
  const auto [Ptr, Ec] = std::from_chars(Ascii.data(), Ascii.data() + Ascii.size(), V);
  // from_chars reports a value outside the double range as an error, so such text fails too.
  if (Ec != std::errc() || Ptr != Ascii.data() + Ascii.size()) return false;
  Value = Negative ? -V : V;
  return true;
}

std::int32_t TqvConvert::StrToInt(QStringView Text)
{
  std::int32_t V;
  if (!TryStrToInt(Text, V))
    throw EConvertError(Quote(Text) + QStringLiteral(" is not a valid integer value"));
  return V;
}

std::int64_t TqvConvert::StrToInt64(QStringView Text)
{
  std::int64_t V;
  if (!TryStrToInt64(Text, V))
    throw EConvertError(Quote(Text) + QStringLiteral(" is not a valid integer value"));
  return V;
}

double TqvConvert::StrToFloat(QStringView Text)
{
  double V;
  if (!TryStrToFloat(Text, V))
    throw EConvertError(Quote(Text) + QStringLiteral(" is not a valid floating point value"));
  return V;
}
