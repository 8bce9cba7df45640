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
    : QPlainTextEdit(Parent), FHighlighter(new TSynPasHighlighter(document())), FGutter(new TSynGutter(this))
{
  setFont(MonospaceFont(QStringLiteral("Courier New"), 13));
  setFrameShape(QFrame::NoFrame);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 8);
  SetColor(clWindow);
  connect(this, &QPlainTextEdit::blockCountChanged, this, &TSynEdit::UpdateGutterWidth);
  connect(this, &QPlainTextEdit::updateRequest, this, &TSynEdit::UpdateGutter);
  UpdateGutterWidth();
}

TSynEdit::~TSynEdit()
{
  // The highlighter must not run on the document while the editor is being torn down.
  FHighlighter->SetAttributes(nullptr);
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
  QTextCursor C(document());
  const int Last = document()->characterCount() - 1;
  C.setPosition(qBound(0, Start, Last));
  C.setPosition(qBound(0, Start + Length, Last), QTextCursor::KeepAnchor);
  setTextCursor(C);
}

void TSynEdit::SetDocumentText(const QString &Text)
{
  setPlainText(Text);
}

int TSynEdit::SearchReplace(const QString &Search, const QString &Replace, TSynSearchOptions Options)
{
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

  // Replace all: the hits are taken from the text as it is now (so no hit lies inside a
  // replacement), the new text between the first and the last hit is built in one string and
  // put in with a single edit, which is one undo step.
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

  const qsizetype First = Hits.front();
  const qsizetype End = Hits.back() + Len;
  QString Span;
  Span.reserve(End - First + static_cast<qsizetype>(Hits.size()) * (Replace.size() - Len));
  qsizetype Pos = First;
  for (const qsizetype Hit : Hits) {
    Span.append(QStringView(Raw).mid(Pos, Hit - Pos));
    Span.append(Replace);
    Pos = Hit + Len;
  }
  QTextCursor C(document());
  C.beginEditBlock();
  C.setPosition(static_cast<int>(First));
  C.setPosition(static_cast<int>(End), QTextCursor::KeepAnchor);
  C.insertText(Span);
  C.endEditBlock();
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

void TSynEdit::resizeEvent(QResizeEvent *Event)
{
  QPlainTextEdit::resizeEvent(Event);
  const QRect R = contentsRect();
  FGutter->setGeometry(QRect(R.left(), R.top(), FGutter->RequiredWidth(), R.height()));
}

void TSynEdit::keyPressEvent(QKeyEvent *Event)
{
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
  // The raw selection keeps non-breaking spaces, which the rich-text route turns into spaces.
  auto *Data = new QMimeData;
  Data->setText(textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
  return Data;
}
