#include "TSynPasHighlighter.h"

#include "components/TColorMap.h"

#include <QGuiApplication>

TSynPasHighlighter::TSynPasHighlighter(QTextDocument *Document) : QSyntaxHighlighter(Document) {}

void TSynPasHighlighter::SetAttributes(TSynPasSyn *Value)
{
  if (FAttributes == Value) return;
  disconnect(FChangedConnection);
  FAttributes = Value;
  if (Value)
    FChangedConnection = connect(Value, &TSynPasSyn::Changed, this, &TSynPasHighlighter::AttributesChanged);
  AttributesChanged();
}

void TSynPasHighlighter::AttributesChanged()
{
  BuildFormats();
  rehighlight();
}

void TSynPasHighlighter::BuildFormats()
{
  // System colours follow the application's palette, as they follow the system's on the platform
  // the colour numbers come from.
  const QPalette Palette = QGuiApplication::palette();
  for (int I = 0; I < PasTokenKindCount; ++I) {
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
    FPlain[static_cast<size_t>(I)] = F.properties().isEmpty();
    FFormats[static_cast<size_t>(I)] = F;
  }
}

void TSynPasHighlighter::highlightBlock(const QString &Text)
{
  if (!FAttributes) return;
  const TPasLineState State =
      TPasTokenizer::TokenizeLine(Text, FromBlockState(previousBlockState()), FTokens);
  setCurrentBlockState(ToBlockState(State));
  if (Text.size() > MaxHighlightedLineLength) return;
  for (const TPasToken &T : FTokens) {
    const auto K = static_cast<size_t>(T.Kind);
    if (!FPlain[K]) setFormat(T.Start, T.Length, FFormats[K]);
  }
}
