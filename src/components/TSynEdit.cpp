#include "TSynEdit.h"

#include "components/TColorMap.h"
#include "components/TSynGutter.h"
#include "components/TSynPasLexer.h"

#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QScrollBar>
#include <QStringDecoder>
#include <vector>

namespace {

using Sci = QsciScintillaBase;

// Bytes the UTF-8 form of Text takes.
qsizetype Utf8Length(QStringView Text)
{
  qsizetype N = 0;
  const qsizetype Size = Text.size();
  for (qsizetype I = 0; I < Size; ++I) {
    const char16_t C = Text[I].unicode();
    if (C < 0x80)
      N += 1;
    else if (C < 0x800)
      N += 2;
    else if (QChar::isHighSurrogate(C) && I + 1 < Size && QChar::isLowSurrogate(Text[I + 1].unicode())) {
      N += 4;
      ++I;
    } else
      N += 3;
  }
  return N;
}

// Line breaks as the editor holds them: LF only.
QString WithLfBreaks(QString Text)
{
  return Text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

} // namespace

TSynEdit::TSynEdit(QWidget *Parent)
    : QsciScintilla(Parent), FLexer(new TSynPasLexer(this)), FGutter(new TSynGutter(this))
{
  setUtf8(true);
  setEolMode(QsciScintilla::EolUnix);
  setWrapMode(QsciScintilla::WrapNone);
  setFrameShape(QFrame::NoFrame);
  // No margins of Scintilla's own: the gutter is a widget beside the text area.
  for (int Margin = 0; Margin < 5; ++Margin)
    setMarginWidth(Margin, 0);
  Send(SCI_SETMARGINLEFT, 0, 4);
  // The horizontal scroll bar follows the widest line shown.
  Send(SCI_SETSCROLLWIDTHTRACKING, 1);
  Send(SCI_SETSCROLLWIDTH, 1);
  setTabWidth(8);
  setLexer(FLexer);

  FTextFont = MonospaceFont(QStringLiteral("Courier New"), 13);
  QWidget::setFont(FTextFont);
  SetColor(clWindow);
  const QPalette App = QGuiApplication::palette();
  setSelectionBackgroundColor(App.color(QPalette::Highlight));
  setSelectionForegroundColor(App.color(QPalette::HighlightedText));

  // Scintilla tells every time the save point is set, also when nothing changed.
  connect(this, &QsciScintilla::modificationChanged, this, [this](bool Value) {
    if (Value == FModifiedTold) return;
    FModifiedTold = Value;
    emit ModifiedChanged(Value);
  });
  connect(this, &QsciScintilla::linesChanged, this, &TSynEdit::UpdateGutterWidth);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, FGutter, qOverload<>(&QWidget::update));
  UpdateGutterWidth();
}

TSynEdit::~TSynEdit()
{
  // The lexer is a child of the editor; detach it before the editor's base goes.
  setLexer(nullptr);
}

QFont TSynEdit::MonospaceFont(const QString &Family, int PixelSize)
{
  QFont F(Family);
  F.setPixelSize(PixelSize);
  F.setStyleHint(QFont::TypeWriter);
  F.setFixedPitch(true);
  if (QFontInfo(F).family().compare(Family, Qt::CaseInsensitive) != 0) {
    F = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    F.setPixelSize(PixelSize);
  }
  return F;
}

TSynPasSyn *TSynEdit::Highlighter() const
{
  return FLexer->Attributes();
}

void TSynEdit::SetHighlighter(TSynPasSyn *Value)
{
  FLexer->SetAttributes(Value);
}

void TSynEdit::SetColor(TColor Value)
{
  FColor = Value;
  const QPalette App = QGuiApplication::palette();
  QColor C = TColorMap::ToQColor(Value, App);
  if (!C.isValid()) C = App.color(QPalette::Base);
  QPalette P = palette();
  P.setColor(QPalette::Base, C);
  // The caret and text without a look of its own are drawn in the text colour: light on a dark
  // background, dark on a light one.
  P.setColor(QPalette::Text, C.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black));
  setPalette(P);
  ApplyBase();
  // A caret that shows on the background.
  setCaretForegroundColor(C.lightness() < 128 ? Qt::white : Qt::black);
}

void TSynEdit::ApplyBase()
{
  // Scintilla sizes its fonts in points.
  QFont Font = FTextFont;
  Font.setPointSizeF(FTextFont.pixelSize() * 72.0 / logicalDpiY());
  FLexer->SetBase(Font, palette().color(QPalette::Base));
}

QByteArrayView TSynEdit::Utf8Text() const
{
  const auto *Data = static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
  return QByteArrayView(Data, Send(SCI_GETLENGTH));
}

void TSynEdit::SetUtf8Text(QByteArrayView Text)
{
  const bool WasReadOnly = isReadOnly();
  if (WasReadOnly) Send(SCI_SETREADONLY, 0);
  // Not recorded for undo: the history starts afresh with the new text.
  Send(SCI_SETUNDOCOLLECTION, 0);
  Send(SCI_CLEARALL);
  Send(SCI_SETSCROLLWIDTH, 1);
  Send(SCI_SETXOFFSET, 0);
  if (!Text.isEmpty()) SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(Text.size()), Text.data());
  Send(SCI_SETUNDOCOLLECTION, 1);
  Send(SCI_EMPTYUNDOBUFFER);
  Send(SCI_SETSAVEPOINT);
  Send(SCI_GOTOPOS, 0);
  if (WasReadOnly) Send(SCI_SETREADONLY, 1);
}

QString TSynEdit::FromUtf8(QByteArrayView Bytes)
{
  QStringDecoder Decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  return Decoder(Bytes);
}

int TSynEdit::LineCount() const
{
  return static_cast<int>(Send(SCI_GETLINECOUNT));
}

long TSynEdit::PositionOf(qsizetype Offset, long From, qsizetype FromOffset) const
{
  if (Offset <= FromOffset) return From;
  const long Length = Send(SCI_GETLENGTH);
  const long P = Send(SCI_POSITIONRELATIVECODEUNITS, From, static_cast<long>(Offset - FromOffset));
  // Scintilla answers 0 for a place beyond the text.
  return P <= From ? Length : P;
}

qsizetype TSynEdit::OffsetOf(long Position) const
{
  return Send(SCI_COUNTCODEUNITS, 0, Position);
}

QString TSynEdit::SelText() const
{
  const long Start = Send(SCI_GETSELECTIONSTART);
  const long End = Send(SCI_GETSELECTIONEND);
  const auto *Data = reinterpret_cast<const char *>(Send(SCI_GETRANGEPOINTER, Start, End - Start));
  return FromUtf8(QByteArrayView(Data, End - Start)).replace(u'\n', QLatin1String("\r\n"));
}

int TSynEdit::SelStart() const
{
  return static_cast<int>(OffsetOf(Send(SCI_GETSELECTIONSTART)));
}

int TSynEdit::SelLength() const
{
  return static_cast<int>(Send(SCI_COUNTCODEUNITS, Send(SCI_GETSELECTIONSTART), Send(SCI_GETSELECTIONEND)));
}

void TSynEdit::SetSelection(int Start, int Length)
{
  const long Anchor = PositionOf(std::max(Start, 0));
  const long Caret = PositionOf(std::max(Start, 0) + std::max(Length, 0), Anchor, std::max(Start, 0));
  Send(SCI_SETSEL, Anchor, Caret);
}

void TSynEdit::SelectInLine(int Line, int Index, int Length)
{
  if (Line < 0) return;
  if (Line >= LineCount()) Line = LineCount() - 1;
  const long LineStart = Send(SCI_POSITIONFROMLINE, Line);
  const long LineEnd = Send(SCI_GETLINEENDPOSITION, Line);
  const long Anchor = std::min(PositionOf(std::max(Index, 0), LineStart), LineEnd);
  const long Caret = PositionOf(std::max(Length, 0), Anchor);
  Send(SCI_SETSEL, Anchor, Caret);
  Send(SCI_SCROLLRANGE, Anchor, Caret);
}

int TSynEdit::SearchReplace(const QString &Search, const QString &Replace, TSynSearchOptions Options)
{
  if (Search.isEmpty() || Search.contains(u'\n') || Search.contains(u'\r')) return 0;
  const QByteArrayView Bytes = Utf8Text();
  const QString Raw = FromUtf8(Bytes);
  const TSynEditSearch Engine(Search, Options);
  const bool Backward = Options.testFlag(ssoBackwards);
  const bool ReplaceAll = Options.testFlag(ssoReplaceAll);
  const bool DoReplace = ReplaceAll || Options.testFlag(ssoReplace);
  const long SelBegin = Send(SCI_GETSELECTIONSTART);
  const long SelEnd = Send(SCI_GETSELECTIONEND);
  const qsizetype CaretStart = OffsetOf(SelBegin);
  const qsizetype CaretEnd = CaretStart + Send(SCI_COUNTCODEUNITS, SelBegin, SelEnd);
  const qsizetype Len = Search.size();
  const QByteArray NewText = WithLfBreaks(Replace).toUtf8();
  // The byte position of an offset of the text, counted from a known pair.
  auto PositionAt = [&](qsizetype Offset, qsizetype FromOffset, long From) {
    return Offset >= FromOffset
               ? From + static_cast<long>(Utf8Length(QStringView(Raw).mid(FromOffset, Offset - FromOffset)))
               : From - static_cast<long>(Utf8Length(QStringView(Raw).mid(Offset, FromOffset - Offset)));
  };

  if (!ReplaceAll) {
    const qsizetype Hit =
        Backward ? Engine.FindBackward(Raw, 0, CaretStart) : Engine.FindForward(Raw, CaretEnd, Raw.size());
    if (Hit < 0) return 0;
    const long HitStart =
        Backward ? PositionAt(Hit, CaretStart, SelBegin) : PositionAt(Hit, CaretEnd, SelEnd);
    const long HitEnd = PositionAt(Hit + Len, Hit, HitStart);
    if (!DoReplace) {
      // The caret goes where the next search in the same direction continues.
      if (Backward)
        Send(SCI_SETSEL, HitEnd, HitStart);
      else
        Send(SCI_SETSEL, HitStart, HitEnd);
      return 1;
    }
    Send(SCI_BEGINUNDOACTION);
    Send(SCI_SETTARGETRANGE, HitStart, HitEnd);
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(NewText.size()), NewText.constData());
    Send(SCI_ENDUNDOACTION);
    Send(SCI_GOTOPOS, Backward ? HitStart : HitStart + NewText.size());
    return 1;
  }

  // Replace all: the hits are taken from the text as it is now, so no hit lies inside a
  // replacement, whichever the direction.
  std::vector<qsizetype> Hits;
  if (Backward) {
    for (qsizetype To = CaretStart; To >= Len;) {
      const qsizetype Hit = Engine.FindBackward(Raw, 0, To);
      if (Hit < 0) break;
      Hits.push_back(Hit);
      To = Hit;
    }
    std::reverse(Hits.begin(), Hits.end());
  } else {
    for (qsizetype From = CaretEnd; From + Len <= Raw.size();) {
      const qsizetype Hit = Engine.FindForward(Raw, From, Raw.size());
      if (Hit < 0) break;
      Hits.push_back(Hit);
      From = Hit + Len;
    }
  }
  if (Hits.empty()) return 0;

  // One edit from the first hit to the end of the last: each edit costs Scintilla time in
  // proportion to its position in the text, so editing hit by hit would be slow in a long text.
  // The new bytes of that span are the text's own bytes between the hits and the replacement; the
  // hits' byte positions are found in one pass from the caret (or from the start, going backwards).
  qsizetype Offset = Backward ? 0 : CaretEnd;
  long Position = Backward ? 0 : SelEnd;
  long Begin = -1, End = -1;
  QByteArray SpanBytes;
  for (const qsizetype Hit : Hits) {
    const long HitStart = PositionAt(Hit, Offset, Position);
    const long HitEnd = PositionAt(Hit + Len, Hit, HitStart);
    if (Begin < 0) {
      Begin = HitStart;
      SpanBytes.reserve(Bytes.size() - Begin + static_cast<qsizetype>(Hits.size()) * NewText.size());
    } else {
      SpanBytes.append(Bytes.data() + End, HitStart - End);
    }
    SpanBytes.append(NewText);
    End = HitEnd;
    Offset = Hit + Len;
    Position = HitEnd;
  }
  Send(SCI_BEGINUNDOACTION);
  Send(SCI_SETTARGETRANGE, Begin, End);
  SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(SpanBytes.size()), SpanBytes.constData());
  Send(SCI_ENDUNDOACTION);
  // Forward: after the last replacement; backwards: before the first one.
  Send(SCI_GOTOPOS, Backward ? Begin : Begin + SpanBytes.size());
  return static_cast<int>(Hits.size());
}

void TSynEdit::UpdateGutterWidth()
{
  const int Width = FGutter->RequiredWidth();
  if (Width != FGutterWidth) {
    FGutterWidth = Width;
    setViewportMargins(Width, 0, 0, 0);
    const QRect R = contentsRect();
    FGutter->setGeometry(QRect(R.left(), R.top(), Width, R.height()));
  }
  FGutter->update();
}

void TSynEdit::resizeEvent(QResizeEvent *Event)
{
  QsciScintilla::resizeEvent(Event);
  const QRect R = contentsRect();
  FGutter->setGeometry(QRect(R.left(), R.top(), FGutter->RequiredWidth(), R.height()));
}

void TSynEdit::contextMenuEvent(QContextMenuEvent *Event)
{
  if (!FPopupMenu) {
    QsciScintilla::contextMenuEvent(Event);
    return;
  }
  FPopupMenu->popup(Event->globalPos());
  Event->accept();
}
