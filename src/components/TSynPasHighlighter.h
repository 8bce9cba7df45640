#pragma once

#include "model/PasTokenizer.h"
#include "model/TSynPasSyn.h"

#include <QPointer>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <array>
#include <vector>

// Binds the Pascal tokenizer and the attribute set TSynPasSyn to a text document: each line is
// tokenized with the state the line before left, and every token gets the look of its
// attribute's kind. An attribute change re-highlights the whole document at once. Lines longer
// than MaxHighlightedLineLength are shown without highlighting (their state still carries on), as
// laying out a very long line with many formats is slow. User-interface thread only.
class TSynPasHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
public:
  static constexpr int MaxHighlightedLineLength = 10000;

  explicit TSynPasHighlighter(QTextDocument *Document);

  TSynPasSyn *Attributes() const { return FAttributes; }
  // The attribute set to draw with (not owned); none shows the text without highlighting.
  void SetAttributes(TSynPasSyn *Value);
  // The format given to tokens of a kind (as last built from the attributes).
  const QTextCharFormat &Format(TPasTokenKind Kind) const { return FFormats[static_cast<int>(Kind)]; }

  // Block states hold the tokenizer's state shifted by one, so that the state at the start of a
  // text (0) is the document's default (-1) and an untouched line never forces its successor.
  static int ToBlockState(TPasLineState State) { return static_cast<int>(State - 1u); }
  static TPasLineState FromBlockState(int Value) { return static_cast<TPasLineState>(Value) + 1u; }

protected:
  void highlightBlock(const QString &Text) override;

private:
  void AttributesChanged();
  void BuildFormats();

  QPointer<TSynPasSyn> FAttributes;
  QMetaObject::Connection FChangedConnection;
  std::array<QTextCharFormat, PasTokenKindCount> FFormats;
  std::array<bool, PasTokenKindCount> FPlain{}; // formats that change nothing are not applied
  std::vector<TPasToken> FTokens;
};
