#include "TSynPasLexer.h"

#include "components/SciSend.h"
#include "components/TColorMap.h"
#include "model/TUtf8.h"

#include <QGuiApplication>
#include <Qsci/qsciscintilla.h>
#include <cstring>

namespace {

using Sci = QsciScintillaBase;

// One line of UTF-8 as UTF-16 text; Offsets receives the byte offset of each UTF-16 unit and, last,
// the line's length (both units of a surrogate pair start at the pair's first byte). Empty
// Offsets: the line is ASCII, units and bytes are the same.
void DecodeLine(const char *Bytes, qsizetype Size, QString &Text, std::vector<int> &Offsets)
{
  const auto *P = reinterpret_cast<const unsigned char *>(Bytes);
  unsigned char Any = 0;
  for (qsizetype I = 0; I < Size; ++I)
    Any |= P[I];
  Offsets.clear();
  if (Any < 0x80) {
    Text = QString::fromLatin1(Bytes, Size);
    return;
  }
  Text.resize(Size);
  Offsets.resize(static_cast<size_t>(Size) + 1);
  QChar *Out = Text.data();
  qsizetype N = 0;
  for (qsizetype I = 0; I < Size;) {
    char32_t Code;
    const int Len = TUtf8::Decode(P + I, Size - I, Code);
    if (Code >= 0x10000) {
      Out[N] = QChar::highSurrogate(Code);
      Offsets[static_cast<size_t>(N++)] = static_cast<int>(I);
      Out[N] = QChar::lowSurrogate(Code);
    } else {
      Out[N] = QChar(static_cast<char16_t>(Code));
    }
    Offsets[static_cast<size_t>(N++)] = static_cast<int>(I);
    I += Len;
  }
  Offsets[static_cast<size_t>(N)] = static_cast<int>(Size);
  Offsets.resize(static_cast<size_t>(N) + 1);
  Text.truncate(N);
}

} // namespace

TSynPasLexer::TSynPasLexer(QObject *Parent) : QsciLexerCustom(Parent)
{
  FBackground = QGuiApplication::palette().color(QPalette::Base);
  ApplyLook();
}

QString TSynPasLexer::description(int Style) const
{
  if (Style >= 0 && Style < PasTokenKindCount)
    return QString::fromLatin1(TPasTokenizer::KindName(static_cast<TPasTokenKind>(Style)));
  if (Style == LineBreakStyle) return QStringLiteral("LineBreak");
  return QString();
}

void TSynPasLexer::setEditor(QsciScintilla *Editor)
{
  QsciLexerCustom::setEditor(Editor);
  if (!Editor) return;
  // Styling sets a line state per line and marks struck-out tokens; no one listens to those
  // changes, and telling each one costs as much as the styling.
  const long Mask = SciSend(Editor, Sci::SCI_GETMODEVENTMASK);
  SciSend(Editor, Sci::SCI_SETMODEVENTMASK,
          Mask & ~long(Sci::SC_MOD_CHANGELINESTATE | Sci::SC_MOD_CHANGEINDICATOR));
  for (int Kind = 0; Kind < PasTokenKindCount; ++Kind) {
    SciSend(Editor, Sci::SCI_INDICSETSTYLE, FirstStrikeIndicator + Kind, Sci::INDIC_STRIKE);
    Editor->SendScintilla(Sci::SCI_INDICSETFORE, FirstStrikeIndicator + Kind, color(Kind));
  }
}

void TSynPasLexer::SetAttributes(TSynPasSyn *Value)
{
  if (FAttributes == Value) return;
  disconnect(FChangedConnection);
  FAttributes = Value;
  if (Value) FChangedConnection = connect(Value, &TSynPasSyn::Changed, this, &TSynPasLexer::ApplyLook);
  ApplyLook();
}

void TSynPasLexer::SetBase(const QFont &Font, const QColor &Background)
{
  FFont = Font;
  FBackground = Background;
  ApplyLook();
}

void TSynPasLexer::ApplyLook()
{
  // System colours follow the application's palette, as they follow the system's on the platform
  // the colour numbers come from.
  const QPalette Palette = QGuiApplication::palette();
  const QColor Text = Palette.color(QPalette::Text);
  QsciScintilla *Editor = editor();
  // Only what differs is set: each change makes the editor measure its styles again.
  auto Set = [this](int Style, const QColor &Fore, const QColor &Back, const QFont &Font) {
    if (color(Style) != Fore) setColor(Fore, Style);
    if (paper(Style) != Back) setPaper(Back, Style);
    if (font(Style) == Font) return false;
    setFont(Font, Style);
    return true;
  };
  bool FirstFontChanged = false;
  unsigned Strike = 0;
  for (int Kind = 0; Kind < PasTokenKindCount; ++Kind) {
    QColor Fore = Text, Back = FBackground;
    QFont Font = FFont;
    if (FAttributes) {
      const TSynHighlighterAttributes &A = FAttributes->Attribute(static_cast<TPasTokenKind>(Kind));
      const QColor F = TColorMap::ToQColor(A.Foreground(), Palette);
      const QColor B = TColorMap::ToQColor(A.Background(), Palette);
      if (F.isValid()) Fore = F;
      if (B.isValid()) Back = B;
      Font.setBold(A.Style() & fsBold);
      Font.setItalic(A.Style() & fsItalic);
      Font.setUnderline(A.Style() & fsUnderline);
      if (A.Style() & fsStrikeOut) Strike |= 1u << Kind;
    }
    const bool FontChanged = Set(Kind, Fore, Back, Font);
    if (Kind == 0) FirstFontChanged = FontChanged;
    if (Editor) Editor->SendScintilla(Sci::SCI_INDICSETFORE, FirstStrikeIndicator + Kind, Fore);
  }
  Set(LineBreakStyle, Text, FBackground, FFont);
  Set(Sci::STYLE_DEFAULT, Text, FBackground, FFont);
  // The editor gives the default style the font of style 0 whenever that one changes; the default
  // style keeps the editor's plain font.
  if (FirstFontChanged) emit fontChanged(FFont, Sci::STYLE_DEFAULT);

  const unsigned Was = FStrikeKinds;
  FStrikeKinds = Strike;
  if (!Editor || Strike == Was) return;
  const long Length = SciSend(Editor, Sci::SCI_GETLENGTH);
  for (int Kind = 0; Kind < PasTokenKindCount; ++Kind) {
    if ((Was & ~Strike) & (1u << Kind)) {
      SciSend(Editor, Sci::SCI_SETINDICATORCURRENT, FirstStrikeIndicator + Kind);
      SciSend(Editor, Sci::SCI_INDICATORCLEARRANGE, 0, Length);
    }
  }
  // A kind newly struck out is marked as its text is styled again: from the start, lazily.
  if (Strike & ~Was) {
    startStyling(0);
    Editor->viewport()->update();
  }
}

void TSynPasLexer::styleText(int Start, int End)
{
  QsciScintilla *Editor = editor();
  if (!Editor || End <= Start) return;
  // Whole lines, from the one holding Start through the one holding End - 1.
  const int FirstLine = static_cast<int>(SciSend(Editor, Sci::SCI_LINEFROMPOSITION, Start));
  const int LastLine = static_cast<int>(SciSend(Editor, Sci::SCI_LINEFROMPOSITION, End - 1));
  const int LineCount = static_cast<int>(SciSend(Editor, Sci::SCI_GETLINECOUNT));
  const qsizetype From = SciSend(Editor, Sci::SCI_POSITIONFROMLINE, FirstLine);
  const qsizetype To = LastLine + 1 < LineCount ? SciSend(Editor, Sci::SCI_POSITIONFROMLINE, LastLine + 1)
                                                : SciSend(Editor, Sci::SCI_GETLENGTH);
  if (To > From) StyleLines(FirstLine, From, To);
}

void TSynPasLexer::StyleLines(int FirstLine, qsizetype From, qsizetype To)
{
  QsciScintilla *Editor = editor();
  const qsizetype Size = To - From;
  const char *Bytes = reinterpret_cast<const char *>(SciSend(Editor, Sci::SCI_GETRANGEPOINTER, From, Size));
  if (!Bytes) return;
  if (FStrikeKinds) {
    for (int Kind = 0; Kind < PasTokenKindCount; ++Kind) {
      if (!(FStrikeKinds & (1u << Kind))) continue;
      SciSend(Editor, Sci::SCI_SETINDICATORCURRENT, FirstStrikeIndicator + Kind);
      SciSend(Editor, Sci::SCI_INDICATORCLEARRANGE, From, Size);
    }
  }
  FStyles.resize(Size);
  char *Styles = FStyles.data();
  TPasLineState State =
      FirstLine > 0 ? static_cast<TPasLineState>(SciSend(Editor, Sci::SCI_GETLINESTATE, FirstLine - 1)) : 0;
  QString Text;
  int Line = FirstLine;
  for (qsizetype P = 0; P < Size; ++Line) {
    // The line ends at a CR, an LF or a CR LF, as Scintilla's lines do.
    qsizetype E = P;
    while (E < Size && Bytes[E] != '\n' && Bytes[E] != '\r')
      ++E;
    const qsizetype Break = E >= Size                                                    ? 0
                            : (Bytes[E] == '\r' && E + 1 < Size && Bytes[E + 1] == '\n') ? 2
                                                                                         : 1;

    DecodeLine(Bytes + P, E - P, Text, FUnitBytes);
    State = TPasTokenizer::TokenizeLine(Text, State, FTokens);
    const bool Ascii = FUnitBytes.empty();
    for (const TPasToken &T : FTokens) {
      const int Begin = Ascii ? T.Start : FUnitBytes[static_cast<size_t>(T.Start)];
      const int End = Ascii ? T.Start + T.Length : FUnitBytes[static_cast<size_t>(T.Start + T.Length)];
      std::memset(Styles + P + Begin, static_cast<int>(T.Kind), static_cast<size_t>(End - Begin));
      if (FStrikeKinds & (1u << static_cast<int>(T.Kind))) {
        SciSend(Editor, Sci::SCI_SETINDICATORCURRENT, FirstStrikeIndicator + static_cast<int>(T.Kind));
        SciSend(Editor, Sci::SCI_INDICATORFILLRANGE, From + P + Begin, End - Begin);
      }
    }
    std::memset(Styles + E, LineBreakStyle, static_cast<size_t>(Break));
    SciSend(Editor, Sci::SCI_SETLINESTATE, Line, static_cast<long>(static_cast<int>(State)));
    P = E + Break;
  }
  startStyling(static_cast<int>(From));
  Editor->SendScintilla(Sci::SCI_SETSTYLINGEX, static_cast<unsigned long>(Size), Styles);
}
