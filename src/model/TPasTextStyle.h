#pragma once

#include "model/PasTokenizer.h"

#include <QString>
#include <array>

// The twelve highlighter attributes by ordinal; the same order as TPasTokenKind.
enum TPasTextStyle : int {
  ptsAsmAttri,
  ptsCharAttri,
  ptsCommentAttri,
  ptsDirectiveAttri,
  ptsFloatAttri,
  ptsHexAttri,
  ptsIdentifierAttri,
  ptsKeyAttri,
  ptsNumberAttri,
  ptsSpaceAttri,
  ptsStringAttri,
  ptsSymbolAttri,
};

constexpr int PasTextStyleCount = 12;
static_assert(PasTextStyleCount == PasTokenKindCount);

// The settings section of each attribute, indexed by TPasTextStyle.
inline const std::array<QString, PasTextStyleCount> CodeStyleNames = {
    QStringLiteral("Asm"),        QStringLiteral("Char"),   QStringLiteral("Comment"),
    QStringLiteral("Directive"),  QStringLiteral("Float"),  QStringLiteral("Hex"),
    QStringLiteral("Identifier"), QStringLiteral("Key"),    QStringLiteral("Number"),
    QStringLiteral("Space"),      QStringLiteral("String"), QStringLiteral("Symbol"),
};
