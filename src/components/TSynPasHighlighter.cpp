/*
 * Highlights a QTextDocument on demand with the Pascal tokenizer. ContentsChange lowers FValid,
 * the count of leading blocks whose stored end state is current; StateBefore tokenizes forward
 * from there to get a block's start state. HighlightBlocks carries that state across the requested
 * blocks and rebuilds layout formats only where the cached TBlockFormats no longer matches.
 * AttributesChanged rebuilds the per-kind formats and bumps FGeneration, so every cache entry goes
 * stale.
 */
#include "TSynPasHighlighter.h"

#include "components/TColorMap.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <QTextLayout>

namespace {
// What a block was last highlighted from: its text revision, its start state and the look.
struct TBlockFormats : QTextBlockUserData {
  int Revision = -1;
  TPasLineState StartState = 0;
  quint32 Generation = 0;
};
} // namespace

TSynPasHighlighter::TSynPasHighlighter(QTextDocument *Document) : QObject(Document), FDocument(Document)
{
  connect(Document, &QTextDocument::contentsChange, this, &TSynPasHighlighter::ContentsChange);
  BuildFormats();
}

void TSynPasHighlighter::SetAttributes(TSynPasSyn *Value)
{
  if (FAttributes == Value) return;
  // Only the current attribute set's Changed triggers a rebuild.
  disconnect(FChangedConnection);
  FAttributes = Value;
  if (Value)
    FChangedConnection = connect(Value, &TSynPasSyn::Changed, this, &TSynPasHighlighter::AttributesChanged);
  // Also runs for a null Value: every format becomes empty and the shown blocks repaint plain.
  AttributesChanged();
}

void TSynPasHighlighter::AttributesChanged()
{
  BuildFormats();
  ++FGeneration;
  emit RedrawNeeded();
}

void TSynPasHighlighter::BuildFormats()
{
  // System colours follow the application's palette, as they follow the system's on the platform
  // the colour numbers come from.
  const QPalette Palette = QGuiApplication::palette();
  for (size_t I = 0; I < PasTokenKindCount; ++I) {
    QTextCharFormat F;
    if (FAttributes) {
      const TSynHighlighterAttributes &A = FAttributes->Attribute(static_cast<TPasTokenKind>(I));
      const QColor Back = TColorMap::ToQColor(A.Background(), Palette);
      const QColor Fore = TColorMap::ToQColor(A.Foreground(), Palette);
      if (Back.isValid()) F.setBackground(Back);
      if (Fore.isValid()) F.setForeground(Fore);
      if (A.Style() & fsBold) F.setFontWeight(QFont::Bold);
      if (A.Style() & fsItalic) F.setFontItalic(true);
      if (A.Style() & fsUnderline) F.setFontUnderline(true);
      if (A.Style() & fsStrikeOut) F.setFontStrikeOut(true);
    }
    // A kind whose format sets no property never gets a format range.
    FPlain[I] = F.properties().isEmpty();
    FFormats[I] = F;
  }
}

void TSynPasHighlighter::ContentsChange(int Position, int, int)
{
  const QTextBlock B = FDocument->findBlock(Position);
  // The edited block and all after it lose their valid end state; with no block found, states
  // restart from block 0.
  FValid = std::min(FValid, B.isValid() ? B.blockNumber() : 0);
}

TPasLineState TSynPasHighlighter::StateBefore(const QTextBlock &Block)
{
  const int N = Block.blockNumber();
  if (N <= 0) return 0;
  // Tokenizes from the first stale block up to the block before Block, storing each end state;
  // e.g. FValid 3 and N 7 tokenize blocks 3 to 6.
  if (FValid < N) {
    QTextBlock B = FDocument->findBlockByNumber(FValid);
    TPasLineState State = FValid == 0 ? 0 : FromBlockState(B.previous().userState());
    for (; B.isValid() && B.blockNumber() < N; B = B.next()) {
      State = TPasTokenizer::TokenizeLine(B.text(), State, FTokens);
      B.setUserState(ToBlockState(State));
    }
    FValid = N;
  }
  return FromBlockState(Block.previous().userState());
}

std::vector<QTextBlock> TSynPasHighlighter::HighlightBlocks(const QTextBlock &First, const QTextBlock &Last)
{
  std::vector<QTextBlock> Changed;
  if (!First.isValid()) return Changed;
  TPasLineState State = StateBefore(First);
  // An invalid Last means First alone.
  const int LastNumber = Last.isValid() ? Last.blockNumber() : First.blockNumber();
  for (QTextBlock B = First; B.isValid() && B.blockNumber() <= LastNumber; B = B.next()) {
    const QString Text = B.text();
    const TPasLineState Start = State;
    State = TPasTokenizer::TokenizeLine(Text, Start, FTokens);
    B.setUserState(ToBlockState(State));
    // The valid prefix grows only when this block directly continues it.
    if (B.blockNumber() == FValid) FValid = B.blockNumber() + 1;

    auto *Data = static_cast<TBlockFormats *>(B.userData());
    // Text, start state and formats are unchanged since the last setFormats, so the ranges are
    // kept; the end state was still stored above.
    if (Data && Data->Revision == B.revision() && Data->StartState == Start &&
        Data->Generation == FGeneration)
      continue;
    QList<QTextLayout::FormatRange> Ranges;
    // Over-long lines get no ranges, which clears any formats they had.
    if (FAttributes && Text.size() <= MaxHighlightedLineLength) {
      for (const TPasToken &T : FTokens) {
        const auto K = static_cast<size_t>(T.Kind);
        if (!FPlain[K]) Ranges.append({T.Start, T.Length, FFormats[K]});
      }
    }
    QTextLayout *Layout = B.layout();
    // A block that had no formats and gets none is neither touched nor reported, so its layout is
    // not redone.
    if (!(Ranges.isEmpty() && Layout->formats().isEmpty())) {
      Layout->setFormats(Ranges);
      Changed.push_back(B);
    }
    if (!Data) {
      Data = new TBlockFormats;
      B.setUserData(Data);
    }
    Data->Revision = B.revision();
    Data->StartState = Start;
    Data->Generation = FGeneration;
  }
  return Changed;
}
