#pragma once

#include "model/PasTokenizer.h"
#include "model/TSynPasSyn.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <Qsci/qscilexercustom.h>
#include <vector>

// Highlights the text of a QsciScintilla with the Pascal tokenizer and shows it in the look of a
// TSynPasSyn attribute set. Scintilla asks for styles lazily, range by range (only what is about to
// be shown, from the first line not yet styled on); each range is tokenized line by line from the
// state the line before left (kept as Scintilla's line state), and the token kinds become style
// numbers: style N is attribute N, LineBreakStyle the line breaks. Changing an attribute changes
// the styles' look without tokenizing again; a strike-out is drawn by one indicator per kind,
// filled while styling. Without attributes the text shows in the editor's plain look.
// User-interface thread only.
class TSynPasLexer : public QsciLexerCustom {
  Q_OBJECT
public:
  static constexpr int LineBreakStyle = PasTokenKindCount;
  // Indicators FirstStrikeIndicator + kind draw the strike-out of a kind.
  static constexpr int FirstStrikeIndicator = 8;

  explicit TSynPasLexer(QObject *Parent = nullptr);

  const char *language() const override { return "Pascal"; }
  QString description(int Style) const override;
  void styleText(int Start, int End) override;
  void setEditor(QsciScintilla *Editor) override;

  TSynPasSyn *Attributes() const { return FAttributes; }
  // The attribute set to show (not owned); none shows plain text.
  void SetAttributes(TSynPasSyn *Value);
  // The editor's font and background colour, which the styles are built on: an attribute without
  // a background colour of its own shows the editor's background.
  void SetBase(const QFont &Font, const QColor &Background);

  // The look of a kind's style as last applied.
  QColor Foreground(TPasTokenKind Kind) const { return color(static_cast<int>(Kind)); }
  QColor Background(TPasTokenKind Kind) const { return paper(static_cast<int>(Kind)); }
  bool StrikeOut(TPasTokenKind Kind) const { return FStrikeKinds & (1u << static_cast<int>(Kind)); }

private:
  void ApplyLook();
  void StyleLines(int FirstLine, qsizetype From, qsizetype To);

  QPointer<TSynPasSyn> FAttributes;
  QMetaObject::Connection FChangedConnection;
  QFont FFont;
  QColor FBackground;
  unsigned FStrikeKinds = 0; // bit per kind whose attribute is struck out
  std::vector<TPasToken> FTokens;
  std::vector<int> FUnitBytes; // byte offset of each UTF-16 unit of the line being styled
  QByteArray FStyles;
};
