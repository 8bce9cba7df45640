#include "search/TCaseFolding.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

// A text holding a character beyond ASCII whose fold is an ASCII letter (LONG S, KELVIN SIGN) is
// found wherever the character stands: at the start, at the end, on either side of an 8-byte
// boundary, among other characters beyond ASCII; a part of one, or none, is no hit.
TEST(TCaseFolding, TextsHoldingACharacterThatFoldsToAsciiAreFoundWhereverItStands)
{
  const QByteArray LongS = QString(QChar(0x017F)).toUtf8();  // C5 BF
  const QByteArray Kelvin = QString(QChar(0x212A)).toUtf8(); // E2 84 AA
  const QByteArray Ascii = "unit Classes; begin end.";
  for (const QByteArray &Fold : {LongS, Kelvin}) {
    for (qsizetype At = 0; At <= Ascii.size(); ++At) {
      QByteArray Text = Ascii;
      Text.insert(At, Fold);
      EXPECT_TRUE(TCaseFolding::HasFoldToAscii(Text.constData(), Text.size())) << At;
    }
    const QByteArray Chinese = QStringLiteral("代码搜索 ").toUtf8();
    EXPECT_TRUE(TCaseFolding::HasFoldToAscii((Chinese + Fold).constData(), Chinese.size() + Fold.size()));
    // Cut short by the text's end.
    const QByteArray Cut = Ascii + Fold.left(Fold.size() - 1);
    EXPECT_FALSE(TCaseFolding::HasFoldToAscii(Cut.constData(), Cut.size()));
    // Only the bytes given are read.
    const QByteArray Beyond = Ascii + Fold;
    EXPECT_FALSE(TCaseFolding::HasFoldToAscii(Beyond.constData(), Ascii.size()));
  }
  for (const QByteArray &Text : {QByteArray(), Ascii, QStringLiteral("代码搜索 ä ß é ŝ k s K").toUtf8(),
                                 QByteArray("\xC5\xC5\xBE\xE2\x84\xAB\xE2\x85\xAA\xFF", 10)})
    EXPECT_FALSE(TCaseFolding::HasFoldToAscii(Text.constData(), Text.size())) << Text.toHex().constData();
}

} // namespace
