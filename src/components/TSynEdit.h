#pragma once

#include "components/TSynEditLines.h"
#include "components/TSynEditSearch.h"
#include "model/TSynPasSyn.h"

#include <QByteArrayView>
#include <QMenu>
#include <QPointer>
#include <Qsci/qsciscintilla.h>

class TSynGutter;
class TSynPasLexer;

// The code editor: a Scintilla editor with the Pascal highlighter, a gutter of line numbers
// counted from zero, the font "Courier New" 13 pixels high (a monospace font of that size where
// it is missing), no line wrapping, and the operations the program uses: its lines as a line list
// (Lines), the clipboard commands, the background colour as a colour number, SearchReplace, and the
// modified flag. The text is held whole, as UTF-8 with LF line breaks (Lines converts on the way in
// and out). Text positions of this interface count UTF-16 code units, a line break as one.
// User-interface thread only.
class TSynEdit : public QsciScintilla {
  Q_OBJECT
public:
  explicit TSynEdit(QWidget *Parent = nullptr);
  ~TSynEdit() override;

  TSynEditLines &Lines() { return FLines; }
  const TSynEditLines &Lines() const { return FLines; }

  // The attribute set of the Pascal highlighter (not owned); none shows plain text.
  TSynPasSyn *Highlighter() const;
  void SetHighlighter(TSynPasSyn *Value);
  TSynPasLexer *Lexer() const { return FLexer; }

  // Background colour as a colour number (system colours allowed); clWindow at start.
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);

  void CopyToClipboard() { copy(); }
  void CutToClipboard() { cut(); }
  void PasteFromClipboard() { paste(); }
  // Deletes the selected text.
  void ClearSelection() { removeSelectedText(); }
  void SelectAll() { selectAll(true); }
  // The selected text, its lines joined by CR LF.
  QString SelText() const;
  int SelStart() const;
  int SelLength() const;
  // Selects Length characters from Start (the caret ends at the selection's end).
  void SetSelection(int Start, int Length);
  // Selects Length characters from character Index of line Line (both counted from zero; a line
  // break counts as one character) and scrolls the selection into view.
  void SelectInLine(int Line, int Index, int Length);

  // Searches Search from the caret: forward from the selection's end, backwards (ssoBackwards)
  // from its start. A hit is selected and 1 returned. With ssoReplace the hit is replaced instead
  // and the caret put after the replacement (before it when going backwards, so the next search
  // backwards starts in front of the new text). With ssoReplaceAll every hit from the caret on (or
  // before it, going backwards) is replaced in one undoable edit and their number returned.
  // 0 when nothing was found (the selection is then left alone), when Search is empty or when it
  // holds a line break (hits never span lines).
  int SearchReplace(const QString &Search, const QString &Replace, TSynSearchOptions Options);

  // Whether the text was edited since it was last loaded or set, or since ClearModified. Undoing
  // back to that point clears it again. ModifiedChanged tells each change.
  bool Modified() const { return isModified(); }
  void ClearModified() { setModified(false); }

  // The menu shown on a right click; none shows the standard edit menu.
  QMenu *PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(QMenu *Menu) { FPopupMenu = Menu; }

  TSynGutter *Gutter() const { return FGutter; }
  // A font of Family PixelSize pixels high, or the system's monospace font of that size when
  // Family is not installed.
  static QFont MonospaceFont(const QString &Family, int PixelSize);

  // The whole text as UTF-8 with LF line breaks; valid until the text next changes.
  QByteArrayView Utf8Text() const;
  // Replaces the whole text with UTF-8 bytes (kept byte for byte, NUL bytes included); not an
  // undoable edit: the undo history starts afresh and the text counts as unmodified.
  void SetUtf8Text(QByteArrayView Text);
  // UTF-8 bytes of the text as UTF-16, a leading U+FEFF kept (QString::fromUtf8 drops it, which
  // would also shift every position after it).
  static QString FromUtf8(QByteArrayView Bytes);
  // Number of lines as Scintilla counts them (1 for the empty text).
  int LineCount() const;

signals:
  void ModifiedChanged(bool Modified);

protected:
  void resizeEvent(QResizeEvent *Event) override;
  void contextMenuEvent(QContextMenuEvent *Event) override;

private:
  long Send(unsigned int Message, unsigned long WParam = 0, long LParam = 0) const
  {
    return SendScintilla(Message, WParam, LParam);
  }
  // Byte positions of UTF-16 offsets (clamped to the text) and back.
  long PositionOf(qsizetype Offset, long From = 0, qsizetype FromOffset = 0) const;
  qsizetype OffsetOf(long Position) const;
  void UpdateGutterWidth();
  void ApplyBase();

  TSynEditLines FLines{*this};
  TSynPasLexer *FLexer;
  TSynGutter *FGutter;
  QPointer<QMenu> FPopupMenu;
  TColor FColor = clWindow;
  QFont FTextFont;
  int FGutterWidth = -1;
  bool FModifiedTold = false;
};
