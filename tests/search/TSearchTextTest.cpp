/*
 * Tests TSearchText's byte-level helpers against reference results from Qt and TAnsiCodec. The
 * checks are that stored bytes become the editor's text in UTF-8 with LF breaks (also under a
 * legacy narrow encoding), that UTF-8 validity matches Qt's decoder, that UTF-16 and UTF-8 lengths
 * match Qt's, and that whole words are bounded by characters that are not letters, digits, marks
 * or underscore.
 */
#include "SearchCorpus.h"

#include "model/TAnsiCodec.h"
#include "search/TSearchText.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

// What the editor shows for stored bytes, with each line break as one LF, in UTF-8.
QByteArray EditorForm(const QByteArray &Stored)
{
  // CR LF must be replaced before lone CR; in the other order each CR LF would become two breaks.
  QString Text = TAnsiCodec::DecodeText(Stored);
  Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Text.replace(u'\r', u'\n');
  return Text.toUtf8();
}

// Restores the narrow encoding a test switched.
struct TCodePageGuard {
  // Runs even when an assertion ends the test early, so later tests see UTF-8 again.
  ~TCodePageGuard() { TAnsiCodec::SetCodePageForTesting("UTF-8"); }
};

TEST(TSearchText, StoredBytesBecomeTheEditorsTextWithLfBreaks)
{
  // Cases holding NUL bytes give their length explicitly, because a plain literal would stop at
  // the first NUL. The split literal keeps "a" from being read as part of the preceding hex
  // escape.
  const QByteArray Cases[] = {
      "",
      "unit A;\r\ninterface\r\n",
      "mixed\rbreaks\n\r\nand\r\r\n",
      "no break at the end",
      QByteArray("\xEF\xBB\xBFwith a UTF-8 mark\r\n"),
      QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFtwo marks"),
      QByteArray("\xFF\xFE"
                 "a\0\r\0\n\0\x2D\x4E",
                 10),                           // UTF-16 LE "a\r\n中"
      QByteArray("\xFE\xFF\0b\0\r\x4E\x2D", 8), // UTF-16 BE "b\r中"
      QByteArray("\xE4\xB8\xAD\xE6\x96\x87 Chinese, \xF0\x9F\x98\x80 emoji"),
      QByteArray("bad \xC0\xAF overlong, \xED\xA0\x80 surrogate, \xF5\x80 too high, cut \xE4\xB8"),
      QByteArray("NUL\0inside", 10),
  };
  for (const QByteArray &Stored : Cases)
    EXPECT_EQ(TSearchText::FromStored(Stored.constData(), Stored.size()), EditorForm(Stored))
        << Stored.toHex().toStdString();
}

TEST(TSearchText, StoredBytesInALegacyNarrowEncodingAreDecodedByIt)
{
  TCodePageGuard Guard;
  // If GBK cannot be set, the test stops here and the guard still restores UTF-8.
  ASSERT_TRUE(TAnsiCodec::SetCodePageForTesting("GBK"));
  const QByteArray Gbk("unit \xD6\xD0\xCE\xC4;\r\n// \xB2\xE9\xD5\xD2\r\n"); // 中文, 查找
  EXPECT_EQ(TSearchText::FromStored(Gbk.constData(), Gbk.size()),
            QStringLiteral("unit 中文;\n// 查找\n").toUtf8());
}

TEST(TSearchText, Utf8ValidityAgreesWithQtsDecoder)
{
  // Byte sequences on both sides of the limits where UTF-8 stops being valid, plus a lone
  // continuation byte and a sequence cut off after eight ASCII bytes.
  const QByteArray Cases[] = {
      "plain ASCII over eight bytes long",
      QByteArray("\xC2\x80"),
      QByteArray("\xC1\xBF"),
      QByteArray("\xE0\x9F\xBF"),
      QByteArray("\xE0\xA0\x80"),
      QByteArray("\xED\x9F\xBF"),
      QByteArray("\xED\xA0\x80"),
      QByteArray("\xEF\xBF\xBF"),
      QByteArray("\xF0\x8F\xBF\xBF"),
      QByteArray("\xF0\x90\x80\x80"),
      QByteArray("\xF4\x8F\xBF\xBF"),
      QByteArray("\xF4\x90\x80\x80"),
      QByteArray("\xF8\x88\x80\x80\x80"),
      QByteArray("\x80"),
      QByteArray("abcdefgh\xE4\xB8"),
      QByteArray("abcdefgh\xE4\xB8\xAD tail"),
  };
  for (const QByteArray &Bytes : Cases) {
    // Stateless makes a sequence cut off at the end count as an error instead of being kept for
    // more input.
    QStringDecoder Decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString Decoded = Decoder.decode(Bytes);
    EXPECT_EQ(TSearchText::IsValidUtf8(Bytes.constData(), Bytes.size()), !Decoder.hasError())
        << Bytes.toHex().toStdString();
  }
}

TEST(TSearchText, LengthsInUtf16AndUtf8AgreeWithQt)
{
  // The lone surrogate followed by "x" tests the UTF-8 count; the UTF-16 count uses the text
  // without it.
  const QString Text = QStringLiteral("a é 中 😀 end") + QChar(0xD800) + QStringLiteral("x");
  const QByteArray Utf8 = QStringLiteral("a é 中 😀 end").toUtf8();
  // Each UTF-8 sequence counts one UTF-16 unit, and two for the emoji beyond the basic plane.
  EXPECT_EQ(TSearchText::Utf16Length(Utf8.constData(), Utf8.size()), QString::fromUtf8(Utf8).size());
  // A lone surrogate is written as "?", as QString::toUtf8 writes it.
  EXPECT_EQ(TSearchText::Utf8Length(reinterpret_cast<const char16_t *>(Text.utf16()), Text.size()),
            Text.toUtf8().size());
}

TEST(TSearchText, WholeWordsEndAtCharactersThatAreNotLettersDigitsMarksOrUnderscore)
{
  struct TCase {
    const char *Text;
    qsizetype Start, End;
    bool Whole;
  };
  // Start and End are byte offsets of the word in the UTF-8 text, so a multi-byte neighbour before
  // it moves Start by its byte length.
  const TCase Cases[] = {
      {"a b", 0, 1, true},
      {"ab", 0, 1, false},
      {"_a", 1, 2, false},
      {"1a", 1, 2, false},
      {"(a)", 1, 2, true},
      {"\xC3\xA9"
       "a",
       2, 3, false},
      {"中a", 3, 4, false},
      {"a\xCC\x81", 0, 1, false},
      {"a\xE3\x80\x80", 0, 1, true},
      {"a", 0, 1, true},
  };
  for (const TCase &C : Cases) {
    const QByteArray B(C.Text);
    EXPECT_EQ(TSearchText::IsWholeWord(B.constData(), B.size(), C.Start, C.End), C.Whole) << C.Text;
  }
}

} // namespace
