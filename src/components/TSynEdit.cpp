#include "TSynEdit.h"

#include "components/TColorMap.h"
#include "components/TSynGutter.h"
#include "components/TSynPasHighlighter.h"

#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <vector>

TSynEdit::TSynEdit(QWidget *Parent)
    : QPlainTextEdit(Parent), FHighlighter(new TSynPasHighlighter(document())), FGutter(new TSynGutter(this)),
      FLoadTimer(new QTimer(this))
{
  FLoadTimer->setInterval(0);
  connect(FLoadTimer, &QTimer::timeout, this, &TSynEdit::LoadSlice);
  // Replacing the text and appending the slices of a long one are no edits: the flag is told
  // once the text is in.
  connect(document(), &QTextDocument::modificationChanged, this, [this] {
    if (!FSettingText) TellModified();
  });
  setFont(MonospaceFont(QStringLiteral("Courier New"), 13));
  setFrameShape(QFrame::NoFrame);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 8);
  SetColor(clWindow);
  connect(FHighlighter, &TSynPasHighlighter::RedrawNeeded, viewport(), qOverload<>(&QWidget::update));
  connect(this, &QPlainTextEdit::blockCountChanged, this, &TSynEdit::UpdateGutterWidth);
  connect(this, &QPlainTextEdit::updateRequest, this, &TSynEdit::UpdateGutter);
  UpdateGutterWidth();
}

TSynEdit::~TSynEdit() = default;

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
  return FHighlighter->Attributes();
}

void TSynEdit::SetHighlighter(TSynPasSyn *Value)
{
  FHighlighter->SetAttributes(Value);
}

void TSynEdit::SetColor(TColor Value)
{
  FColor = Value;
  const QPalette App = QGuiApplication::palette();
  QColor C = TColorMap::ToQColor(Value, App);
  if (!C.isValid()) C = App.color(QPalette::Base);
  QPalette P = palette();
  P.setColor(QPalette::Base, C);
  setPalette(P);
}

void TSynEdit::ClearSelection()
{
  FinishLoading();
  textCursor().removeSelectedText();
}

QString TSynEdit::SelText() const
{
  return textCursor().selectedText().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
}

int TSynEdit::SelStart() const
{
  return textCursor().selectionStart();
}

int TSynEdit::SelLength() const
{
  const QTextCursor C = textCursor();
  return C.selectionEnd() - C.selectionStart();
}

void TSynEdit::SetSelection(int Start, int Length)
{
  FinishLoading();
  QTextCursor C(document());
  const int Last = document()->characterCount() - 1;
  C.setPosition(qBound(0, Start, Last));
  C.setPosition(qBound(0, Start + Length, Last), QTextCursor::KeepAnchor);
  setTextCursor(C);
}

namespace {
// A text of up to FirstSlice characters is set in one go; a longer one shows its first
// FirstSlice characters at once and gets the rest in slices of Slice characters. Filling a text
// document costs a few microseconds per line, so a slice keeps the event loop waiting for a few
// tens of milliseconds at most.
constexpr qsizetype FirstSlice = 64 * 1024;
constexpr qsizetype Slice = 256 * 1024;

// Where to cut a text near Pos: after the next line break within a short distance, so slices
// hold whole lines; anywhere otherwise (a cut inside a line just continues that line).
qsizetype CutNear(const QString &Text, qsizetype Pos)
{
  if (Pos >= Text.size()) return Text.size();
  const qsizetype Nl = Text.indexOf(u'\n', Pos);
  return (Nl >= 0 && Nl - Pos < 4096) ? Nl : Pos;
}
} // namespace

void TSynEdit::SetDocumentText(const QString &Text)
{
  if (Loading()) EndLoading();
  if (Text.size() <= FirstSlice) {
    FSettingText = true;
    setPlainText(Text);
    document()->setModified(false);
    FSettingText = false;
    TellModified();
    return;
  }
  const qsizetype Cut = CutNear(Text, FirstSlice);
  FSettingText = true;
  setPlainText(Text.left(Cut));
  FSettingText = false;
  FPending = Text;
  FPendingPos = Cut;
  FWasReadOnly = isReadOnly();
  setReadOnly(true);
  document()->setUndoRedoEnabled(false);
  FLoadTimer->start();
}

void TSynEdit::LoadSlice()
{
  if (!Loading()) return;
  const qsizetype End = CutNear(FPending, FPendingPos + Slice);
  QTextCursor C(document());
  C.movePosition(QTextCursor::End);
  C.insertText(QStringView(FPending).mid(FPendingPos, End - FPendingPos).toString());
  FPendingPos = End;
  if (FPendingPos >= FPending.size()) EndLoading();
}

void TSynEdit::FinishLoading()
{
  // Slice by slice, as the event loop would, which keeps the peak memory of the copies low.
  while (Loading()) LoadSlice();
}

void TSynEdit::EndLoading()
{
  FLoadTimer->stop();
  FPending = QString();
  FPendingPos = -1;
  document()->setUndoRedoEnabled(true);
  document()->setModified(false);
  setReadOnly(FWasReadOnly);
  TellModified();
}

void TSynEdit::ClearModified()
{
  document()->setModified(false);
  TellModified();
}

void TSynEdit::TellModified()
{
  const bool Now = !Loading() && document()->isModified();
  if (Now == FModifiedTold) return;
  FModifiedTold = Now;
  emit ModifiedChanged(Now);
}

int TSynEdit::SearchReplace(const QString &Search, const QString &Replace, TSynSearchOptions Options)
{
  FinishLoading();
  if (Search.isEmpty()) return 0;
  const QString Raw = document()->toRawText();
  const TSynEditSearch Engine(Search, Options);
  const bool Backward = Options.testFlag(ssoBackwards);
  const bool ReplaceAll = Options.testFlag(ssoReplaceAll);
  const bool DoReplace = ReplaceAll || Options.testFlag(ssoReplace);
  const QTextCursor Caret = textCursor();
  const qsizetype Len = Search.size();

  if (!ReplaceAll) {
    const qsizetype Hit = Backward ? Engine.FindBackward(Raw, 0, Caret.selectionStart())
                                   : Engine.FindForward(Raw, Caret.selectionEnd(), Raw.size());
    if (Hit < 0) return 0;
    QTextCursor C(document());
    if (!DoReplace) {
      // The caret goes where the next search in the same direction continues.
      C.setPosition(static_cast<int>(Backward ? Hit + Len : Hit));
      C.setPosition(static_cast<int>(Backward ? Hit : Hit + Len), QTextCursor::KeepAnchor);
      setTextCursor(C);
      ensureCursorVisible();
      return 1;
    }
    C.setPosition(static_cast<int>(Hit));
    C.setPosition(static_cast<int>(Hit + Len), QTextCursor::KeepAnchor);
    C.insertText(Replace);
    if (Backward) C.setPosition(static_cast<int>(Hit));
    setTextCursor(C);
    ensureCursorVisible();
    return 1;
  }

  // Replace all: the hits are taken from the text as it is now, so no hit lies inside a
  // replacement, whichever the direction.
  std::vector<qsizetype> Hits;
  if (Backward) {
    for (qsizetype To = Caret.selectionStart(); To >= Len;) {
      const qsizetype Hit = Engine.FindBackward(Raw, 0, To);
      if (Hit < 0) break;
      Hits.push_back(Hit);
      To = Hit;
    }
    std::reverse(Hits.begin(), Hits.end());
  } else {
    for (qsizetype From = Caret.selectionEnd(); From + Len <= Raw.size();) {
      const qsizetype Hit = Engine.FindForward(Raw, From, Raw.size());
      if (Hit < 0) break;
      Hits.push_back(Hit);
      From = Hit + Len;
    }
  }
  if (Hits.empty()) return 0;

  // Edits from the last hit to the first keep the earlier positions valid; inside one edit block
  // they are one undo step and one change notice. (Putting the whole span between the first and
  // the last hit back as one new string would rebuild every line in it, which for a large text
  // costs far more than the edits themselves.)
  const qsizetype First = Hits.front();
  QTextCursor C(document());
  C.beginEditBlock();
  int LastEnd = 0;
  for (auto It = Hits.rbegin(); It != Hits.rend(); ++It) {
    C.setPosition(static_cast<int>(*It));
    C.setPosition(static_cast<int>(*It + Len), QTextCursor::KeepAnchor);
    C.insertText(Replace);
    if (It == Hits.rbegin()) LastEnd = C.position();
  }
  C.endEditBlock();
  // Each replacement before the last one moved it by the same amount.
  const int Grow = LastEnd - static_cast<int>(Hits.back() + Len);
  C.setPosition(LastEnd + Grow * static_cast<int>(Hits.size() - 1));
  // Forward: after the last replacement; backwards: before the first one.
  if (Backward) C.setPosition(static_cast<int>(First));
  setTextCursor(C);
  ensureCursorVisible();
  return static_cast<int>(Hits.size());
}

QRectF TSynEdit::BlockRect(const QTextBlock &Block) const
{
  return blockBoundingGeometry(Block).translated(contentOffset());
}

void TSynEdit::UpdateGutterWidth()
{
  setViewportMargins(FGutter->RequiredWidth(), 0, 0, 0);
}

void TSynEdit::UpdateGutter(const QRect &Rect, int Dy)
{
  if (Dy != 0)
    FGutter->scroll(0, Dy);
  else
    FGutter->update(0, Rect.y(), FGutter->width(), Rect.height());
}

void TSynEdit::HighlightVisible()
{
  const QTextBlock First = firstVisibleBlock();
  if (!First.isValid()) return;
  const QPointF Offset = contentOffset();
  const qreal Bottom = viewport()->height();
  QTextBlock Last = First;
  for (QTextBlock B = First; B.isValid(); B = B.next()) {
    Last = B;
    if (blockBoundingGeometry(B).translated(Offset).bottom() >= Bottom) break;
  }
  // Blocks with new formats are laid out again before they are drawn.
  for (const QTextBlock &B : FHighlighter->HighlightBlocks(First, Last))
    document()->markContentsDirty(B.position(), B.length());
}

void TSynEdit::paintEvent(QPaintEvent *Event)
{
  HighlightVisible();
  QPlainTextEdit::paintEvent(Event);
}

void TSynEdit::resizeEvent(QResizeEvent *Event)
{
  QPlainTextEdit::resizeEvent(Event);
  const QRect R = contentsRect();
  FGutter->setGeometry(QRect(R.left(), R.top(), FGutter->RequiredWidth(), R.height()));
}

void TSynEdit::keyPressEvent(QKeyEvent *Event)
{
  FinishLoading();
  // Shift+Enter would put a line separator inside a line; here it breaks the line like Enter.
  if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) &&
      Event->modifiers().testFlag(Qt::ShiftModifier)) {
    QKeyEvent Plain(Event->type(), Event->key(), Event->modifiers() & ~Qt::ShiftModifier, Event->text(),
                    Event->isAutoRepeat(), static_cast<ushort>(Event->count()));
    QPlainTextEdit::keyPressEvent(&Plain);
    Event->setAccepted(Plain.isAccepted());
    return;
  }
  QPlainTextEdit::keyPressEvent(Event);
}

void TSynEdit::contextMenuEvent(QContextMenuEvent *Event)
{
  if (!FPopupMenu) {
    QPlainTextEdit::contextMenuEvent(Event);
    return;
  }
  FPopupMenu->popup(Event->globalPos());
  Event->accept();
}

QMimeData *TSynEdit::createMimeDataFromSelection() const
{
  const_cast<TSynEdit *>(this)->FinishLoading();
  // The raw selection keeps non-breaking spaces, which the rich-text route turns into spaces.
  auto *Data = new QMimeData;
  Data->setText(textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
  return Data;
}
