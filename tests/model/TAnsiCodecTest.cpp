#include "model/TAnsiCodec.h"

#include <gtest/gtest.h>

namespace {

struct TCodePageGuard {
  explicit TCodePageGuard(const char *Name) { EXPECT_TRUE(TAnsiCodec::SetCodePageForTesting(Name)); }
  ~TCodePageGuard() { TAnsiCodec::SetCodePageForTesting("UTF-8"); }
};

TEST(TAnsiCodec, DecodeTextByByteOrderMark)
{
  struct Case {
    QByteArray Bytes;
    QString Text;
    TTextEncoding Encoding;
  };
  const Case Cases[] = {
      {QByteArray("\xEF\xBB\xBFunit A;"), "unit A;", TTextEncoding::Utf8},
      {QByteArray("\xFF\xFE"
                  "a\0b\0",
                  6),
       "ab", TTextEncoding::Utf16LE},
      {QByteArray("\xFE\xFF\0a\0b", 6), "ab", TTextEncoding::Utf16BE},
      // Only the first mark is taken off: a text that itself starts with U+FEFF keeps it.
      {QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx"), QStringLiteral("\uFEFFx"), TTextEncoding::Utf8},
      {QByteArray("\xFF\xFE\xFF\xFEx\0", 6), QStringLiteral("\uFEFFx"), TTextEncoding::Utf16LE},
      // A byte left over after the last whole unit is marked, not dropped.
      {QByteArray("\xFF\xFE"
                  "a\0b",
                  5),
       QStringLiteral("a\uFFFD"), TTextEncoding::Utf16LE},
      {QByteArray("\xFE\xFF\0a\0", 5), QStringLiteral("a\uFFFD"), TTextEncoding::Utf16BE},
      {QByteArray("\xFF\xFE\0", 3), QStringLiteral("\uFFFD"), TTextEncoding::Utf16LE},
      {QByteArray("\xE4\xB8\xAD"), QString::fromUtf8("\xE4\xB8\xAD"), TTextEncoding::Ansi},
      {QByteArray(), QString(), TTextEncoding::Ansi},
      {QByteArray("\xEF\xBB"), QString::fromUtf8("\xEF\xBB"), TTextEncoding::Ansi},
      // Only the leading mark is the file's: a U+FEFF after it is text.
      {QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFhi"), QChar(0xFEFF) + QString("hi"), TTextEncoding::Utf8},
      {QByteArray("\xFF\xFE\xFF\xFEh\0", 6), QChar(0xFEFF) + QString("h"), TTextEncoding::Utf16LE},
  };
  // The narrow encoding has no mark: every byte is text.
  EXPECT_EQ(TAnsiCodec::Decode(QByteArray("\xEF\xBB\xBFx")), QStringLiteral("\uFEFFx"));
  for (const Case &C : Cases) {
    TTextEncoding Found = TTextEncoding::Utf16BE;
    EXPECT_EQ(TAnsiCodec::DecodeText(C.Bytes, &Found), C.Text) << C.Bytes.toHex().constData();
    EXPECT_EQ(Found, C.Encoding) << C.Bytes.toHex().constData();
  }
}

TEST(TAnsiCodec, EncodeTextRoundTripsEveryEncoding)
{
  const QString Text = QString::fromUtf8("begin // \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80\r\nend.");
  for (TTextEncoding E : {TTextEncoding::Utf8, TTextEncoding::Utf16LE, TTextEncoding::Utf16BE}) {
    TTextEncoding Found;
    EXPECT_EQ(TAnsiCodec::DecodeText(TAnsiCodec::EncodeText(Text, E, true), &Found), Text);
    EXPECT_EQ(Found, E);
  }
  EXPECT_EQ(TAnsiCodec::EncodeText(Text, TTextEncoding::Ansi, true), Text.toUtf8());
}

TEST(TAnsiCodec, LegacyCodePageReplacesWhatItCannotHold)
{
  TCodePageGuard Page("CP1252");
  EXPECT_EQ(TAnsiCodec::Encode(QString::fromUtf8("caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80!")),
            QByteArray("caf\xE9 ? ?!"));
  EXPECT_EQ(TAnsiCodec::Decode(QByteArray("caf\xE9")), QString::fromUtf8("caf\xC3\xA9"));
}

TEST(TAnsiCodec, Utf8LoneSurrogateBecomesDefaultCharacter)
{
  const QChar High(0xD800), Low(0xDC00), Fffd(0xFFFD);
  struct Case {
    QString Text;
    QByteArray Bytes;
  };
  const Case Cases[] = {
      {QString("a") + High + "b", "a?b"},
      {QString(High) + Fffd, "?\xEF\xBF\xBD"}, // a U+FFFD of the text stays one
      {QString(Fffd) + Low + High, "\xEF\xBF\xBD??"},
      {QString(High) + Low + Low, "\xF0\x90\x80\x80?"}, // a pair, then a lone low half
      {QString(Fffd), "\xEF\xBF\xBD"},
      {QString(QChar(0xDB0A)) + "\n", "?\n"},
      {QString("x") + Low, "x?"},
      {QString(QChar(0xDFFF)) + High, "??"},
  };
  for (const Case &C : Cases) EXPECT_EQ(TAnsiCodec::Encode(C.Text), C.Bytes) << C.Bytes.toHex().constData();
}

TEST(TAnsiCodec, NarrowDecodeKeepsEveryByteOrderMarkCharacter)
{
  // Narrow bytes carry no mark of their own: a leading EF BB BF is the character U+FEFF.
  EXPECT_EQ(TAnsiCodec::Decode(QByteArray("\xEF\xBB\xBFx")), QChar(0xFEFF) + QString("x"));
  const QString Text = QChar(0xFEFF) + QString("unit A;");
  EXPECT_EQ(TAnsiCodec::Decode(TAnsiCodec::Encode(Text)), Text);
  EXPECT_EQ(TAnsiCodec::CutBytes(Text, 64), Text);
}

TEST(TAnsiCodec, CutBytesKeepsWholeCharacters)
{
  const QString Han = QString::fromUtf8("\xE4\xB8\xAD"); // three bytes in UTF-8
  struct Case {
    QString Text;
    int Max;
    QString Expected;
  };
  const Case Cases[] = {
      {QString(70, 'a'), 64, QString(64, 'a')},
      {QString(10, 'a'), 64, QString(10, 'a')},
      {Han.repeated(22), 64, Han.repeated(21)}, // 63 bytes fit, the 22nd would cross 64
      {QString("a") + Han.repeated(21), 64, QString("a") + Han.repeated(21)}, // exactly 64
      {QString("ab") + Han.repeated(21), 64, QString("ab") + Han.repeated(20)},
  };
  for (const Case &C : Cases) EXPECT_EQ(TAnsiCodec::CutBytes(C.Text, C.Max), C.Expected) << C.Text.toStdString();

  TCodePageGuard Page("GBK"); // two bytes per Han character
  EXPECT_EQ(TAnsiCodec::CutBytes(QString("a") + Han.repeated(40), 64), QString("a") + Han.repeated(31));
}

} // namespace
