/*
 * Checks TTextDecoder on three things: UTF-8 validity, decoding in a named encoding, and the line
 * number of a character index. Bytes that cannot be read decode to U+FFFD, and the report counts
 * the replaced bytes and locates the first one.
 */
#include "textcodec/TTextDecoder.h"

#include <gtest/gtest.h>

TEST(TTextDecoder, Utf8Validity)
{
  struct TCase {
    QByteArray Bytes;
    bool Valid;
  };
  const TCase Cases[] = {
      {"", true},
      {"plain ASCII, longer than one word of eight bytes", true},
      {"\xC3\xA4\xE4\xB8\xAD\xF0\x9F\x98\x80", true}, // two, three and four bytes
      {"\xEF\xBF\xBF\xF4\x8F\xBF\xBF", true},         // U+FFFF, U+10FFFF
      {"abcdefgh\xC3", false},                        // cut off at the end
      {"\xC0\xAF", false},                            // overlong "/"
      {"\xE0\x80\xAF", false},                        // overlong, three bytes
      {"\xF0\x80\x80\xAF", false},                    // overlong, four bytes
      {"\xED\xA0\x80", false},                        // a surrogate
      {"\xF4\x90\x80\x80", false},                    // above U+10FFFF
      {"\x80", false},                                // a continuation byte alone
      {"Gr\xF6\xDF"
       "e",
       false}, // CP1252
      {"\xFF", false},
  };
  for (const TCase &C : Cases) {
    EXPECT_EQ(TTextDecoder::IsValidUtf8(C.Bytes), C.Valid) << C.Bytes.toHex().constData();
    // Decoding agrees: valid bytes decode without a replacement.
    EXPECT_EQ(TTextDecoder::Decode(C.Bytes, "UTF-8").Report.Clean(), C.Valid) << C.Bytes.toHex().constData();
  }
}

TEST(TTextDecoder, ReplacementsAreCountedWithTheirFirstLine)
{
  struct TCase {
    const char *Name;
    QByteArray Bytes;
    QByteArray Encoding;
    QString Text;
    qint64 Replaced;
    qint64 Offset;
    int Line;
  };
  const QChar R(0xFFFD);
  const TCase Cases[] = {
      {"CP1252 clean",
       "Gr\xF6\xDF"
       "e\r\n",
       "CP1252", QStringLiteral("Größe\r\n"), 0, -1, 0},
      {"CP1252 undefined byte",
       "a\r\nb\r\nc\x81"
       "d",
       "CP1252", QStringLiteral("a\r\nb\r\nc") + R + "d", 1, 7, 3},
      {"GBK cut off at the end", "\xD6\xD0\n\xD6", "GBK", QStringLiteral("中\n") + R, 1, 3, 2},
      {"GBK bad trail byte", "x\r\xD6 y", "GBK", QStringLiteral("x\r") + R + " y", 1, 2, 2},
      {"UTF-8 with a CP1252 letter",
       "ok\nGr\xF6\xDF"
       "e",
       "UTF-8", QStringLiteral("ok\nGr") + R + R + "e", 2, 5, 2},
      {"UTF-16LE lone surrogate and odd byte", QByteArray("a\0\x00\xD8\n\0b\0c", 9), "UTF-16LE",
       QStringLiteral("a") + R + "\nb" + R, 3, 2, 1},
      {"UTF-16BE pair", QByteArray("\xD8\x3D\xDE\x00", 4), "UTF-16BE", QString::fromUtf8("\xF0\x9F\x98\x80"),
       0, -1, 0},
      {"unknown encoding", "a\xE9\nb", "NO-SUCH-CODEPAGE", QStringLiteral("a") + R + "\nb", 1, 1, 1},
  };
  for (const TCase &C : Cases) {
    SCOPED_TRACE(C.Name);
    const TDecodedText D = TTextDecoder::Decode(C.Bytes, C.Encoding);
    EXPECT_EQ(D.Text, C.Text);
    EXPECT_EQ(D.Report.ReplacedBytes, C.Replaced);
    EXPECT_EQ(D.Report.FirstBadOffset, C.Offset);
    EXPECT_EQ(D.Report.FirstBadLine, C.Line);
  }
}

TEST(TTextDecoder, LineOf)
{
  const QString Text = QStringLiteral("a\r\nb\rc\nd");
  const int Lines[] = {1, 1, 1, 2, 2, 3, 3, 4};
  for (qsizetype I = 0; I < Text.size(); ++I)
    EXPECT_EQ(TTextDecoder::LineOf(Text, I), Lines[I]) << I;
}
