/*
 * Checks TLineBreaks on a table of texts. Analyze must find the break kind and whether the text
 * ends in a break, the same from a QString as from Latin-1 bytes. ToStored and FromStored must
 * convert to the stored form and back without loss.
 */
#include "textcodec/TLineBreaks.h"

#include <gtest/gtest.h>

TEST(TLineBreaks, KindsStoredFormAndBackAgain)
{
  struct TCase {
    const char *Text;
    TLineBreak Kind;
    bool Final;
    const char *Stored;
  };
  // The stored form uses CR LF and gains a final break for text with one break kind, even for one
  // line without a break. Mixed text and empty text are stored unchanged. LF followed by CR counts
  // as Mixed, not as one break.
  const TCase Cases[] = {
      {"", TLineBreak::None, false, ""},
      {"one line", TLineBreak::None, false, "one line\r\n"},
      {"a\r\nb\r\n", TLineBreak::CrLf, true, "a\r\nb\r\n"},
      {"a\r\nb", TLineBreak::CrLf, false, "a\r\nb\r\n"},
      {"a\nb\n", TLineBreak::Lf, true, "a\r\nb\r\n"},
      {"a\n\nb", TLineBreak::Lf, false, "a\r\n\r\nb\r\n"},
      {"a\rb\r", TLineBreak::Cr, true, "a\r\nb\r\n"},
      {"\r", TLineBreak::Cr, true, "\r\n"},
      {"\n\n", TLineBreak::Lf, true, "\r\n\r\n"},
      {"a\r\nb\nc", TLineBreak::Mixed, false, "a\r\nb\nc"},
      {"a\n\rb\r\n", TLineBreak::Mixed, true, "a\n\rb\r\n"},
  };
  for (const TCase &C : Cases) {
    SCOPED_TRACE(C.Text);
    const QString Text = QString::fromLatin1(C.Text);
    const TLineBreakInfo Info = TLineBreaks::Analyze(Text);
    EXPECT_EQ(Info.Kind, C.Kind);
    EXPECT_EQ(Info.FinalBreak, C.Final);
    const TLineBreakInfo ByBytes = TLineBreaks::Analyze(QByteArray(C.Text));
    EXPECT_EQ(ByBytes.Kind, Info.Kind);
    EXPECT_EQ(ByBytes.FinalBreak, Info.FinalBreak);
    EXPECT_EQ(TLineBreaks::ToStored(Text, Info), QString::fromLatin1(C.Stored));
    EXPECT_EQ(TLineBreaks::ToStored(QByteArray(C.Text), Info), QByteArray(C.Stored));
    EXPECT_EQ(TLineBreaks::FromStored(TLineBreaks::ToStored(Text, Info), Info), Text);
    EXPECT_EQ(TLineBreaks::FromName(TLineBreaks::Name(Info.Kind)), Info.Kind);
  }
}
