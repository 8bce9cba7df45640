/*
 * Tests TCodeEncoder, which prepares source text for export. ApplyLineBreaks rewrites line breaks
 * as set in a TExportFormat, and Encode turns the text into bytes in a named encoding with an
 * optional byte order mark. When characters cannot be encoded, Encode returns false, leaves the
 * output untouched and lists those characters. Encodings lists the supported encodings, and
 * Describe formats characters with their code points.
 */
#include "export/TCodeEncoder.h"

#include <gtest/gtest.h>

namespace {

// Fills only the fields the tests vary; Mark and KeepMixed default to false, and the format's
// other fields keep their defaults.
TExportFormat Format(const char *Encoding, TLineBreak Break, bool Final, bool Mark = false,
                     bool KeepMixed = false)
{
  TExportFormat F;
  F.Encoding = QString::fromLatin1(Encoding);
  F.LineBreak = Break;
  F.FinalLineBreak = Final;
  F.ByteOrderMark = Mark;
  F.KeepMixedLineBreaks = KeepMixed;
  return F;
}

struct TBreakCase {
  const char *Text;
  TLineBreak Break;
  bool Final;
  bool KeepMixed;
  const char *Expected;
};

} // namespace

TEST(TCodeEncoderTest, LineBreaksAndTheLastLine)
{
  // Each case is text, chosen break, whether a final break is wanted, whether mixed breaks are
  // kept, and the expected result. For example, "a\r\n\r\n" without a final break loses only its
  // trailing break and gives "a\r\n".
  const TBreakCase Cases[] = {
      // Every kind of break becomes the chosen one.
      {"a\r\nb\nc\rd", TLineBreak::Lf, false, false, "a\nb\nc\nd"},
      {"a\nb\n", TLineBreak::CrLf, true, false, "a\r\nb\r\n"},
      {"a\nb", TLineBreak::Cr, true, false, "a\rb\r"},
      // The last line's break is added or taken away: exactly one.
      {"a\r\nb\r\n", TLineBreak::CrLf, false, false, "a\r\nb"},
      {"a\r\n\r\n", TLineBreak::CrLf, false, false, "a\r\n"},
      {"a\r", TLineBreak::Lf, false, false, "a"},
      {"a", TLineBreak::Lf, true, false, "a\n"},
      // An empty text stays empty; a text of one break is one empty line.
      {"", TLineBreak::CrLf, true, false, ""},
      {"\n", TLineBreak::CrLf, true, false, "\r\n"},
      // A text mixing breaks keeps them when asked to; a uniform one is converted all the same.
      {"a\r\nb\nc\r\n", TLineBreak::CrLf, true, true, "a\r\nb\nc\r\n"},
      {"a\r\nb\nc", TLineBreak::Lf, true, true, "a\r\nb\nc\n"},
      {"a\r\nb\r\n", TLineBreak::Lf, true, true, "a\nb\n"},
  };
  for (const TBreakCase &C : Cases) {
    const QString Out = TCodeEncoder::ApplyLineBreaks(QString::fromLatin1(C.Text),
                                                      Format("UTF-8", C.Break, C.Final, false, C.KeepMixed));
    // Percent-encoding makes the control characters of the input visible in a failure message.
    EXPECT_EQ(Out, QString::fromLatin1(C.Expected))
        << "text " << QByteArray(C.Text).toPercentEncoding().constData();
  }
}

TEST(TCodeEncoderTest, EncodesInEachEncodingWithItsMark)
{
  struct TCase {
    const char *Encoding;
    bool Mark;
    QString Text;
    QByteArray Expected;
  };
  // A mark is written only for the UTF encodings; CP1252 with Mark set gets none. The UTF-16
  // arrays pass an explicit length because they contain zero bytes, which the char-pointer
  // constructor would stop at. The last case encodes a character outside the Basic Multilingual
  // Plane as a surrogate pair.
  const TCase Cases[] = {
      {"UTF-8", false, QStringLiteral("Größe"),
       QByteArray("Gr\xC3\xB6\xC3\x9F"
                  "e")},
      {"UTF-8", true, QStringLiteral("a"),
       QByteArray("\xEF\xBB\xBF"
                  "a")},
      {"CP1252", true, QStringLiteral("façade €"),
       QByteArray("fa\xE7"
                  "ade \x80")}, // no mark for a code page
      {"ISO-8859-15", false, QStringLiteral("€"), QByteArray("\xA4")},
      {"GBK", false, QStringLiteral("中文"), QByteArray("\xD6\xD0\xCE\xC4")},
      {"Shift-JIS", false, QStringLiteral("日本"), QByteArray("\x93\xFA\x96\x7B")},
      {"KOI8-R", false, QStringLiteral("Ж"), QByteArray("\xF6")},
      {"UTF-16LE", true, QStringLiteral("a中"),
       QByteArray("\xFF\xFE"
                  "a\0\x2D\x4E",
                  6)},
      {"UTF-16BE", true, QStringLiteral("a"), QByteArray("\xFE\xFF\0a", 4)},
      {"UTF-16LE", false, QStringLiteral("\U0001F600"), QByteArray("\x3D\xD8\x00\xDE", 4)},
  };
  for (const TCase &C : Cases) {
    QByteArray Bytes;
    QString Missing;
    ASSERT_TRUE(
        TCodeEncoder::Encode(C.Text, Format(C.Encoding, TLineBreak::CrLf, false, C.Mark), Bytes, &Missing))
        << C.Encoding;
    // Comparing space-separated hex shows which byte differs when a case fails.
    EXPECT_EQ(Bytes.toHex(' '), C.Expected.toHex(' ')) << C.Encoding;
  }
}

TEST(TCodeEncoderTest, NamesEachCharacterAnEncodingCannotHoldOnce)
{
  QByteArray Bytes("untouched");
  QString Missing;
  const QString Text = QStringLiteral("Größe Ж и \U0001F600 中 Ж");
  EXPECT_FALSE(TCodeEncoder::Encode(Text, Format("CP1252", TLineBreak::CrLf, false), Bytes, &Missing));
  // Each character that cannot be encoded is listed once in order of first appearance, so the
  // second Ж is not repeated, while ö and ß, which CP1252 holds, are absent.
  EXPECT_EQ(Missing, QStringLiteral("Жи\U0001F600中"));
  // On failure Bytes keeps its previous content.
  EXPECT_EQ(Bytes, QByteArray("untouched"));

  // The list stops at MaxListed characters.
  QString Many;
  for (int I = 0; I < 100; ++I)
    Many += QChar(0x4E00 + I);
  EXPECT_FALSE(TCodeEncoder::Encode(Many, Format("CP1252", TLineBreak::CrLf, false), Bytes, &Missing));
  // A hundred distinct CJK characters, none of them in CP1252, give a list cut off at MaxListed.
  EXPECT_EQ(Missing.size(), TCodeEncoder::MaxListed);

  // An unknown encoding fails without naming characters.
  Missing.clear();
  EXPECT_FALSE(TCodeEncoder::Encode(QStringLiteral("a"), Format("NO-SUCH-CODE", TLineBreak::CrLf, false),
                                    Bytes, &Missing));
  EXPECT_TRUE(Missing.isEmpty());
}

TEST(TCodeEncoderTest, EveryListedEncodingIsKnown)
{
  for (const QString &Encoding : TCodeEncoder::Encodings()) {
    QByteArray Bytes;
    TExportFormat F;
    F.Encoding = Encoding;
    // A null pointer is passed for the missing list, so Encode must accept having nowhere to
    // report characters.
    EXPECT_TRUE(TCodeEncoder::Encode(QStringLiteral("begin end;"), F, Bytes, nullptr))
        << Encoding.toStdString();
  }
}

TEST(TCodeEncoderTest, DescribesCharactersWithTheirCodePoints)
{
  // Each character is followed by its code point as at least four hex digits, and entries are
  // joined by ", ". The control character U+0001 appears only as its code point.
  EXPECT_EQ(TCodeEncoder::Describe(QStringLiteral("ж中\U0001F600") + QChar(0x01)),
            QStringLiteral("ж (U+0436), 中 (U+4E2D), \U0001F600 (U+1F600), (U+0001)"));
}
