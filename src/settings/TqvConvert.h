#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

// The text forms of typed settings values: integers in decimal (read also in hexadecimal
// after "$", "x" or "0x"), Booleans as "1"/"0", floating point in the general format with
// the decimal separator of the user's locale. Failures raise EConvertError quoting the text.
// Stateless: any thread.
class TqvConvert {
public:
  static QString IntToStr(std::int64_t Value) { return QString::number(Value); }
  static QString BoolToStr(bool Value) { return Value ? QStringLiteral("1") : QStringLiteral("0"); }
  static QString FloatToStr(double Value);

  // Optional leading blanks, optional sign, then decimal digits or hexadecimal digits after
  // "$", "x" or "0x" (either case). Hexadecimal takes the full unsigned width, so "$FFFFFFFF"
  // reads as -1 like a 32-bit colour number. Nothing may follow the digits.
  static bool TryStrToInt(QStringView Text, std::int32_t &Value);
  static bool TryStrToInt64(QStringView Text, std::int64_t &Value);
  static bool TryStrToFloat(QStringView Text, double &Value);

  static std::int32_t StrToInt(QStringView Text);
  static std::int64_t StrToInt64(QStringView Text);
  static double StrToFloat(QStringView Text);
  // An Integer whose lowest 8 bits are not all zero.
  static bool StrToBool(QStringView Text) { return (StrToInt(Text) & 0xFF) != 0; }

  // The decimal separator of the user's locale (at the time of the call).
  static QChar DecimalSeparator();
};
