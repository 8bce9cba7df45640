#pragma once

#include "model/PasTokenizer.h"
#include "model/TSynPasSyn.h"

#include <QObject>
#include <QPointer>
#include <QTextBlock>
#include <QTextCharFormat>
#include <array>
#include <vector>

class QTextDocument;

// Binds the Pascal tokenizer and the attribute set TSynPasSyn to a text document, lazily: only
// the blocks the editor is about to paint get their formats (HighlightBlocks); for the blocks
// before them only the tokenizer's line state is computed and kept in the block's user state.
// A document of many thousands of lines thus costs neither the time nor the memory of a text
// layout with formats per line until those lines are shown. Edits invalidate the states from
// the first changed line on; an attribute change invalidates every format and asks for a redraw.
// Lines longer than MaxHighlightedLineLength are shown without highlighting (their state still
// carries on), as laying out a very long line with many formats is slow.
// User-interface thread only.
class TSynPasHighlighter : public QObject {
  Q_OBJECT
public:
  static constexpr int MaxHighlightedLineLength = 10000;

  explicit TSynPasHighlighter(QTextDocument *Document);

  TSynPasSyn *Attributes() const { return FAttributes; }
  // The attribute set to draw with (not owned); none shows the text without highlighting.
  void SetAttributes(TSynPasSyn *Value);
  // The format given to tokens of a kind (as last built from the attributes).
  const QTextCharFormat &Format(TPasTokenKind Kind) const { return FFormats[static_cast<size_t>(Kind)]; }

  // Brings the formats of the blocks from First to Last up to date; returns the blocks whose
  // formats changed (their layout must be redone).
  std::vector<QTextBlock> HighlightBlocks(const QTextBlock &First, const QTextBlock &Last);
  // The tokenizer's state at the start of a block.
  TPasLineState StateBefore(const QTextBlock &Block);

  // Block user states hold the tokenizer's state shifted by one, so that the state at the start
  // of a text (0) is the document's default (-1).
  static int ToBlockState(TPasLineState State) { return static_cast<int>(State - 1u); }
  static TPasLineState FromBlockState(int Value) { return static_cast<TPasLineState>(Value) + 1u; }

signals:
  // The look changed: every shown block must be painted again.
  void RedrawNeeded();

private:
  void ContentsChange(int Position, int Removed, int Added);
  void AttributesChanged();
  void BuildFormats();

  QTextDocument *FDocument;
  QPointer<TSynPasSyn> FAttributes;
  QMetaObject::Connection FChangedConnection;
  std::array<QTextCharFormat, PasTokenKindCount> FFormats;
  std::array<bool, PasTokenKindCount> FPlain{}; // formats that change nothing are not applied
  std::vector<TPasToken> FTokens;
  int FValid = 0;          // blocks [0, FValid) hold their valid end state
  quint32 FGeneration = 1; // bumped when the formats change
};
