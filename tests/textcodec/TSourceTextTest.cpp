/*
 * Checks that TSourceText turns file bytes into a stored form of UTF-8 with CR LF breaks, and that
 * the file's own text can be rebuilt from that form. It also covers storing under a legacy ANSI
 * code page set through TAnsiCodec.
 */
#include "textcodec/TSourceText.h"
#include "TextSamples.h"
#include "model/TAnsiCodec.h"

#include <gtest/gtest.h>

namespace {

// Sets the process-wide code page for one test and puts UTF-8 back when it goes out of scope, so
// later tests run under UTF-8 again.
struct TCodePageGuard {
  explicit TCodePageGuard(const char *Name) { EXPECT_TRUE(TAnsiCodec::SetCodePageForTesting(Name)); }
  ~TCodePageGuard() { TAnsiCodec::SetCodePageForTesting("UTF-8"); }
};

TSourceText Read(const QByteArray &Bytes)
{
  return TSourceText::FromBytes(Bytes, TEncodingDetector::Detect(Bytes, {}), true);
}

} // namespace

TEST(TSourceText, StoredFormKeepsEveryCharacterAndTheFileCanBeRebuilt)
{
  struct TCase {
    const char *Name;
    QByteArray Bytes;
    QByteArray Stored;
  };
  // A byte-order mark is dropped from the stored form, but a U+FEFF right after it is text and is
  // kept. The GBK case has mixed breaks and keeps them unchanged.
  const TCase Cases[] = {
      {"UTF-8, LF, no last break", "a\n\xE4\xB8\xAD", "a\r\n\xE4\xB8\xAD\r\n"},
      {"UTF-8 mark, CR LF",
       "\xEF\xBB\xBF"
       "a\r\nb\r\n",
       "a\r\nb\r\n"},
      {"UTF-8 text starting with U+FEFF after the mark", "\xEF\xBB\xBF\xEF\xBB\xBFx",
       "\xEF\xBB\xBF\xEF\xBB\xBFx\r\n"},
      {"CP1252, CR", InCodePage(QStringLiteral("// Größe\rend."), "CP1252"),
       "// Gr\xC3\xB6\xC3\x9F"
       "e\r\nend.\r\n"},
      {"GBK, mixed breaks", InCodePage(QStringLiteral("// 中文注释\r\nx\ny"), "GBK"),
       "// \xE4\xB8\xAD\xE6\x96\x87\xE6\xB3\xA8\xE9\x87\x8A\r\nx\ny"},
      {"UTF-16 LE mark", QByteArray("\xFF\xFEx\0\n\0", 6), "x\r\n"},
  };
  for (const TCase &C : Cases) {
    SCOPED_TRACE(C.Name);
    const TSourceText T = Read(C.Bytes);
    EXPECT_TRUE(T.Report.Clean());
    EXPECT_EQ(T.Stored, C.Stored);
    // What reading the code gives, turned back into the file's own breaks, is the file's text.
    const QString Back = TLineBreaks::FromStored(TSourceText::StoredText(T.Stored), T.Breaks);
    EXPECT_EQ(Back, T.Text);
    // Reading the bytes again with the encoding found the first time must give the same stored
    // bytes.
    EXPECT_EQ(TSourceText::FromBytes(C.Bytes, T.Encoding, true).Stored, T.Stored);
  }
}

TEST(TSourceText, StoreWithALegacyCodePageKeepsWhatItCannotHold)
{
  TCodePageGuard Page("CP1252");
  // Fits the narrow encoding: stored in it.
  EXPECT_EQ(TSourceText::StoredBytes(QStringLiteral("Größe\r\n")), QByteArray("Gr\xF6\xDF"
                                                                              "e\r\n"));
  // Chinese does not: UTF-8 behind a mark, which reading a code decodes by.
  const QString Chinese = QStringLiteral("// 中文 Größe\r\n");
  const QByteArray Stored = TSourceText::StoredBytes(Chinese);
  EXPECT_TRUE(Stored.startsWith("\xEF\xBB\xBF"));
  EXPECT_EQ(TSourceText::StoredText(Stored), Chinese);
  // A UTF-8 file with a mark and an LF break is stored with CR LF and a final break added.
  const TSourceText T = Read(QByteArray("\xEF\xBB\xBF// \xE4\xB8\xAD\n"));
  EXPECT_EQ(TSourceText::StoredText(T.Stored), QStringLiteral("// 中\r\n"));
}
