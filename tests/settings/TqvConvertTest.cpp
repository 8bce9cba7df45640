/*
 * Tests the text conversions used for settings. TqvConvert reads 32- and 64-bit integers in
 * decimal and in "$", "x" and "0x" hexadecimal forms, and reads booleans through that same integer
 * parse. It writes and reads floats with the default locale's decimal separator. Failures raise
 * EConvertError with the input quoted, and the Try variants return false instead. The last test
 * drives TqvIniSection's typed getters and setters, which store entries in these same text forms.
 */
#include "settings/TqvConvert.h"
#include "model/TAnsiCodec.h"
#include "settings/IniErrors.h"
#include "settings/TqvIniSection.h"

#include "QtPrinters.h"
#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Sets the default locale for its scope and resets it to C when the scope ends, not to the earlier
// default, so later checks see "." again.
struct TLocaleGuard {
  explicit TLocaleGuard(const QLocale &L) { QLocale::setDefault(L); }
  ~TLocaleGuard() { QLocale::setDefault(QLocale::c()); }
};

TEST(TqvConvert, IntegerTextForms)
{
  struct Case {
    const char *Text;
    std::optional<std::int32_t> Value; // nullopt: conversion error
  };
  // Hex digits form an unsigned 32-bit pattern, so "$FFFFFFFF" reads as -1, while decimal text
  // must fit INT32_MIN..INT32_MAX. Leading blanks and tabs are skipped, but a trailing blank
  // fails. Signs without digits, repeated signs, fractions and exponents also fail.
  const Case Cases[] = {
      {"0", 0},
      {"16723350", 16723350},
      {"-16777211", -16777211},
      {"+7", 7},
      {"   42", 42},
      {"\t-3", -3},
      {"007", 7},
      {"$1F", 31},
      {"$1fffffff", 536870911},
      {"x10", 16},
      {"X10", 16},
      {"0x10", 16},
      {"0X1a", 26},
      {"-$10", -16},
      {"$FFFFFFFF", -1},
      {"$FF000005", static_cast<std::int32_t>(0xFF000005)},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"$100000000", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"12 ", std::nullopt},
      {"1.5", std::nullopt},
      {"abc", std::nullopt},
      {"$G", std::nullopt},
      {"--1", std::nullopt},
      {"1e3", std::nullopt},
  };
  for (const Case &C : Cases) {
    // Starts at 12345 so that a success which never wrote V shows up as a wrong value.
    std::int32_t V = 12345;
    EXPECT_EQ(TqvConvert::TryStrToInt(QString::fromUtf8(C.Text), V), C.Value.has_value()) << C.Text;
    if (C.Value) {
      EXPECT_EQ(V, *C.Value) << C.Text;
    } else {
      // Every rejected text must also make StrToInt throw, with the input in single quotes in the
      // message.
      try {
        TqvConvert::StrToInt(QString::fromUtf8(C.Text));
        ADD_FAILURE() << "no error for " << C.Text;
      } catch (const EConvertError &E) {
        EXPECT_TRUE(E.Message().contains(QStringLiteral("'%1'").arg(QString::fromUtf8(C.Text)))) << C.Text;
      }
    }
  }
}

// At 64 bits, hex takes up to 16 digits as an unsigned pattern. "$FFFFFFFF" now stays 4294967295,
// "$FFFFFFFFFFFFFFFF" becomes -1, and a 17th digit fails.
TEST(TqvConvert, Int64TextForms)
{
  struct Case {
    const char *Text;
    std::optional<std::int64_t> Value;
  };
  const Case Cases[] = {
      {"9223372036854775807", INT64_MAX},    {"-9223372036854775808", INT64_MIN},
      {"9223372036854775808", std::nullopt}, {"2147483648", 2147483648LL},
      {"$FFFFFFFF", 4294967295LL},           {"$FFFFFFFFFFFFFFFF", -1},
      {"$10000000000000000", std::nullopt},  {"0x7fffffffffffffff", INT64_MAX},
  };
  for (const Case &C : Cases) {
    std::int64_t V = 0;
    EXPECT_EQ(TqvConvert::TryStrToInt64(QString::fromUtf8(C.Text), V), C.Value.has_value()) << C.Text;
    if (C.Value) {
      EXPECT_EQ(V, *C.Value) << C.Text;
    }
  }
  EXPECT_EQ(TqvConvert::IntToStr(-42), "-42");
  EXPECT_EQ(TqvConvert::IntToStr(INT64_MIN), "-9223372036854775808");
}

// StrToBool is true when the lowest eight bits of the parsed integer are not all zero. So 256 and
// "$100" give false, 257 gives true, and -1, whose low byte is all ones, gives true. Words are not
// parsed.
TEST(TqvConvert, BooleanUsesTheLowestEightBits)
{
  struct Case {
    const char *Text;
    bool Value;
  };
  const Case Cases[] = {{"1", true},   {"0", false}, {"2", true},     {"255", true},   {"256", false},
                        {"257", true}, {"-1", true}, {"-256", false}, {"$100", false}, {"$101", true}};
  for (const Case &C : Cases)
    EXPECT_EQ(TqvConvert::StrToBool(QString::fromUtf8(C.Text)), C.Value) << C.Text;
  EXPECT_THROW(TqvConvert::StrToBool(u"True"), EConvertError);
}

// FloatToStr writes at most 15 significant digits and switches to an upper-case E exponent for
// large or small magnitudes; for example, 123456789012345678 becomes 1.23456789012346E17.
TEST(TqvConvert, FloatFollowsTheLocaleSeparator)
{
  struct Case {
    double Value;
    const char *C;      // written with "." as separator
    const char *German; // written with ","
  };
  const Case Cases[] = {
      {1.5, "1.5", "1,5"},
      {-0.25, "-0.25", "-0,25"},
      {100, "100", "100"},
      {0.1, "0.1", "0,1"},
      {1e20, "1E20", "1E20"},
      {1.5e-7, "1.5E-7", "1,5E-7"},
      {123456789012345678.0, "1.23456789012346E17", "1,23456789012346E17"},
      {1.0 / 3, "0.333333333333333", "0,333333333333333"},
  };
  for (const Case &C : Cases)
    EXPECT_EQ(TqvConvert::FloatToStr(C.Value), QString::fromUtf8(C.C)) << C.C;
  {
    TLocaleGuard Guard{QLocale(QLocale::German, QLocale::Germany)};
    for (const Case &C : Cases) {
      EXPECT_EQ(TqvConvert::FloatToStr(C.Value), QString::fromUtf8(C.German)) << C.German;
      // The tolerance is relative, because 15 written digits do not always restore the double. For
      // example, 1.23456789012346E17 reads back 322 above the original, inside the allowed margin
      // of about 1235.
      EXPECT_NEAR(TqvConvert::StrToFloat(QString::fromUtf8(C.German)), C.Value, std::abs(C.Value) * 1e-14);
    }
    // The other separator is not a number here.
    EXPECT_THROW(TqvConvert::StrToFloat(u"1.5"), EConvertError);
  }
  struct Parse {
    const char *Text;
    std::optional<double> Value;
  };
  // Under the C locale, surrounding blanks are allowed and the separator needs digits on one side
  // only. An exponent needs digits, and an overflowing 1e999 is an error rather than infinity.
  const Parse Parses[] = {
      {" 2.5 ", 2.5},
      {"+3", 3},
      {".5", 0.5},
      {"5.", 5},
      {"1e3", 1000},
      {"1E+3", 1000},
      {"-2e-2", -0.02},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"1,5", std::nullopt},
      {"1e", std::nullopt},
      {".", std::nullopt},
      {"1.5x", std::nullopt},
      {"1e999", std::nullopt},
      {"--1", std::nullopt},
  };
  for (const Parse &P : Parses) {
    double V = -1;
    EXPECT_EQ(TqvConvert::TryStrToFloat(QString::fromUtf8(P.Text), V), P.Value.has_value()) << P.Text;
    if (P.Value) {
      EXPECT_DOUBLE_EQ(V, *P.Value) << P.Text;
    }
  }
  try {
    TqvConvert::StrToFloat(u"abc");
    ADD_FAILURE();
  } catch (const EConvertError &E) {
    EXPECT_TRUE(E.Message().contains("'abc'"));
  }
  // The words written for infinite and not-a-number values read back.
  EXPECT_TRUE(std::isinf(TqvConvert::StrToFloat(TqvConvert::FloatToStr(-INFINITY))));
  EXPECT_TRUE(std::isnan(TqvConvert::StrToFloat(TqvConvert::FloatToStr(NAN))));
}

TEST(TqvIniSection, TypedValuesByKey)
{
  TqvIniSection S("Settings");
  S.Add("Empty", "");
  S.Add("Text", "abc");
  S.Add("Color", "-16777211");
  // Ten hex digits do not fit 32 bits, so the Integer getter throws on "Big" while the Int64
  // getter reads it.
  S.Add("Big", "$FFFFFFFFFF");
  S.Add("Flag", "256");
  // Missing or empty: 0 for the integer kinds, a conversion error for floats.
  EXPECT_EQ(S.GetIniValueInteger("MemoBKColor"), 0);
  EXPECT_EQ(S.GetIniValueInteger("Empty"), 0);
  EXPECT_EQ(S.GetIniValueInt64("Empty"), 0);
  EXPECT_FALSE(S.GetIniValueBoolean("MemoBKColor"));
  EXPECT_THROW(S.GetIniValueFloat("MemoBKColor"), EConvertError);
  EXPECT_THROW(S.GetIniValueFloat("Empty"), EConvertError);
  EXPECT_THROW(S.GetIniValueInteger("Text"), EConvertError);
  EXPECT_THROW(S.GetIniValueInteger("Big"), EConvertError);
  EXPECT_EQ(S.GetIniValueInt64("Big"), 0xFFFFFFFFFFLL);
  EXPECT_EQ(S.GetIniValueInteger("Color"), -16777211);
  EXPECT_FALSE(S.GetIniValueBoolean("Flag"));
  EXPECT_EQ(S.GetIniValueString("Nothing"), "");

  // Writes replace the first entry or append one; the text forms are the ones read back.
  S.SetIniValueInteger("Color", 16723350);
  S.SetIniValueBoolean("On", true);
  S.SetIniValueInt64("Long", INT64_MIN);
  S.SetIniValueFloat("Ratio", 0.75);
  S.Add("Count", std::int32_t{-3});
  S.Add("Yes", false);
  S.Add("Huge", std::int64_t{1} << 40);
  S.Add("Half", 0.5);
  EXPECT_EQ(S.GetIniValueString("Color"), "16723350");
  // The setter replaced the value of the existing Color entry, which was added third, so it stays
  // at index 2.
  EXPECT_EQ(S.GetIdentIndex("Color"), 2);
  // The five Add calls above fill indexes 0 to 4, so each new key, from setters and Adds alike, is
  // appended from index 5.
  const QStringList Expected = {"On=1",  "Long=-9223372036854775808", "Ratio=0.75", "Count=-3",
                                "Yes=0", "Huge=1099511627776",        "Half=0.5"};
  for (int I = 0; I < Expected.size(); ++I) {
    const TqvIniIdent Item = S.GetIniIdentItem(5 + I);
    EXPECT_EQ(Item.Ident + "=" + Item.Value, Expected[I]);
  }
  EXPECT_TRUE(S.GetIniValueBoolean("On"));
  EXPECT_EQ(S.GetIniValueInt64("Long"), INT64_MIN);
  EXPECT_DOUBLE_EQ(S.GetIniValueFloat("Ratio"), 0.75);
}

} // namespace
