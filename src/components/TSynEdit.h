#pragma once

#include "components/TSynEditLines.h"
#include "components/TSynEditSearch.h"
#include "model/TSynPasSyn.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTimer>

#include <QMenu>
class TSynGutter;
class TSynPasHighlighter;

// The code editor: a plain-text editor with the Pascal highlighter, a gutter of line numbers
// counted from zero, the font "Courier New" 13 pixels high (a monospace font of that size where
// it is missing), no line wrapping, and the operations the program uses: its lines as a line list
// (Lines), the clipboard commands, the background colour as a colour number, and SearchReplace.
// Text positions are those of the document, where a line break counts as one character.
// User-interface thread only.
class TSynEdit : public QPlainTextEdit {
  Q_OBJECT
public:
  explicit TSynEdit(QWidget *Parent = nullptr);
  ~TSynEdit() override;

  TSynEditLines &Lines() { return FLines; }
  const TSynEditLines &Lines() const { return FLines; }

  // The attribute set of the Pascal highlighter (not owned); none shows plain text.
  TSynPasSyn *Highlighter() const;
  void SetHighlighter(TSynPasSyn *Value);
  TSynPasHighlighter *HighlighterAdapter() const { return FHighlighter; }

  // Background colour as a colour number (system colours allowed); clWindow at start.
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);

  void CopyToClipboard()
  {
    FinishLoading();
    copy();
  }
  void CutToClipboard()
  {
    FinishLoading();
    cut();
  }
  void PasteFromClipboard()
  {
    FinishLoading();
    paste();
  }
  // Deletes the selected text.
  void ClearSelection();
  void SelectAll()
  {
    FinishLoading();
    selectAll();
  }
  QString SelText() const;
  int SelStart() const;
  int SelLength() const;
  // Selects Length characters from Start (the caret ends at the selection's end).
  void SetSelection(int Start, int Length);

  // Searches Search from the caret: forward from the selection's end, backwards (ssoBackwards)
  // from its start. A hit is selected and 1 returned. With ssoReplace the hit is replaced instead
  // and the caret put after the replacement (before it when going backwards, so the next search
  // backwards starts in front of the new text). With ssoReplaceAll every hit from the caret on (or
  // before it, going backwards) is replaced in one undoable step and their number returned.
  // 0 when nothing was found (the selection is then left alone) or Search is empty.
  int SearchReplace(const QString &Search, const QString &Replace, TSynSearchOptions Options);

  // The menu shown on a right click; none shows the standard edit menu.
  QMenu *PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(QMenu *Menu) { FPopupMenu = Menu; }

  TSynGutter *Gutter() const { return FGutter; }
  // A font of Family PixelSize pixels high, or the system's monospace font of that size when
  // Family is not installed.
  static QFont MonospaceFont(const QString &Family, int PixelSize);

  // For the gutter: the first block shown and the rectangle of a block in viewport coordinates.
  QTextBlock FirstVisibleBlock() const { return firstVisibleBlock(); }
  QRectF BlockRect(const QTextBlock &Block) const;
  // Replaces the whole text ('\n' between lines); the undo history starts afresh. A long text is
  // shown at once with its first part and the rest is appended in slices from the event loop,
  // the editor being read-only meanwhile; every operation of this class and of Lines() that
  // reads or changes the text first finishes such a load.
  void SetDocumentText(const QString &Text);
  // True while the rest of a long text is still being appended.
  bool Loading() const { return FPendingPos >= 0; }
  // Appends what is left of a long text now.
  void FinishLoading();

  // Whether the text was edited since it was last loaded or set, or since ClearModified. Undoing
  // back to that point clears it again. ModifiedChanged tells each change.
  bool Modified() const { return document()->isModified(); }
  void ClearModified();

signals:
  void ModifiedChanged(bool Modified);

protected:
  void paintEvent(QPaintEvent *Event) override;
  void resizeEvent(QResizeEvent *Event) override;
  void keyPressEvent(QKeyEvent *Event) override;
  void contextMenuEvent(QContextMenuEvent *Event) override;
  QMimeData *createMimeDataFromSelection() const override;

private:
  void HighlightVisible();
  void LoadSlice();
  void EndLoading();
  void UpdateGutterWidth();
  void UpdateGutter(const QRect &Rect, int Dy);
  void TellModified();

  TSynEditLines FLines{*this};
  TSynPasHighlighter *FHighlighter;
  TSynGutter *FGutter;
  QPointer<QMenu> FPopupMenu;
  TColor FColor = clWindow;
  // The long text being loaded ('\n' between lines) and where its unloaded rest starts (-1: none).
  QString FPending;
  qsizetype FPendingPos = -1;
  bool FWasReadOnly = false;
  // The modified state last told, and whether the text is being replaced (no edit).
  bool FModifiedTold = false;
  bool FSettingText = false;
  QTimer *FLoadTimer;
};
