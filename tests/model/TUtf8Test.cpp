#include "model/TUtf8.h"

#include <QByteArray>
#include <gtest/gtest.h>

TEST(Utf8, ValidatesStrictly)
{
  const struct TCase {
    QByteArray Bytes;
    bool Valid;
  } Cases[] = {
      {"", true},
      {"plain ASCII, longer than eight bytes", true},
      {"\xE4\xB8\xAD\xE6\x96\x87", true}, // CJK
      {"\xF0\x9F\x98\x80", true},         // beyond the BMP
      {"\xEF\xBF\xBD", true},             // U+FFFD itself
      {QByteArray("a\0b", 3), true},      // NUL
      {"\xC0\x80", false},                // overlong NUL
      {"\xE0\x80\x80", false},            // overlong
      {"\xED\xA0\x80", false},            // a surrogate
      {"\xF4\x90\x80\x80", false},        // above U+10FFFF
      {"\xE4\xB8", false},                // cut short
      {"\x80", false},                    // a lone continuation byte
      {"\xFF\xFE", false},                // a UTF-16 mark
      {"12345678\xE4\xB8\xAD"
       "12345678\xFF",
       false}, // a bad byte after whole ASCII words
  };
  for (const TCase &C : Cases)
    EXPECT_EQ(TUtf8::IsValid(C.Bytes.constData(), C.Bytes.size()), C.Valid) << C.Bytes.toHex().toStdString();
}

TEST(Utf8, DecodesOneSequence)
{
  char32_t Code = 0;
  const auto *Emoji = reinterpret_cast<const unsigned char *>("\xF0\x9F\x98\x80");
  EXPECT_EQ(TUtf8::Decode(Emoji, 4, Code), 4);
  EXPECT_EQ(Code, char32_t(0x1F600));
  EXPECT_EQ(TUtf8::Decode(Emoji, 3, Code), 1); // cut short: one byte of U+FFFD
  EXPECT_EQ(Code, char32_t(0xFFFD));
}
