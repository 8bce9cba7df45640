/*
 * A floating frame over its parent window where the user types part of a code name and picks from
 * a list of codes ranked by FMatcher. Popup reloads the matcher's candidates from the index's
 * snapshot when the version has changed, shows the frame and focuses the field. Every edit reruns
 * Refresh, which refills the list and resizes the frame. FShown keeps the matches in row order, so
 * Accept maps the current row back to a candidate and emits OpenCode. Keys reach eventFilter from
 * both the field and the list.
 */
#include "TQuickOpenPalette.h"

#include "search/TSearchIndex.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QVBoxLayout>

TQuickOpenPalette::TQuickOpenPalette(std::shared_ptr<TSearchIndex> Index, QWidget *Parent)
    : QFrame(Parent), FIndex(std::move(Index))
{
  setObjectName(QStringLiteral("QuickOpen"));
  //: Quick Open (accessible name of the palette)
  setAccessibleName(tr("快速打开"));
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);
  auto *Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(6, 6, 6, 6);
  Layout->setSpacing(4);
  Edit_Name = new QLineEdit(this);
  Edit_Name->setObjectName(QStringLiteral("Edit_Name"));
  //: Type part of a code's name (the quick open field)
  Edit_Name->setPlaceholderText(tr("输入代码名的一部分"));
  //: Code name (accessible name of the quick open field)
  Edit_Name->setAccessibleName(tr("代码名"));
  Layout->addWidget(Edit_Name);
  List_Codes = new QListWidget(this);
  List_Codes->setObjectName(QStringLiteral("List_Codes"));
  //: Matching codes (accessible name of the quick open list)
  List_Codes->setAccessibleName(tr("匹配的代码"));
  List_Codes->setUniformItemSizes(true);
  Layout->addWidget(List_Codes);
  hide();

  connect(Edit_Name, &QLineEdit::textChanged, this, &TQuickOpenPalette::Refresh);
  connect(List_Codes, &QListWidget::itemActivated, this, &TQuickOpenPalette::Accept);
  Edit_Name->installEventFilter(this);
  List_Codes->installEventFilter(this);
  // Closes when the focus goes anywhere outside it.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *Now) {
    // A null Now, as when focus leaves the application, leaves the frame open.
    if (isVisible() && Now && !isAncestorOf(Now) && Now != this) hide();
  });
}

void TQuickOpenPalette::Popup(const std::vector<std::pair<int, int>> &Recent)
{
  // Also builds the candidates on the first popup, when there are none yet.
  if (FIndex->Version() != FVersion || FMatcher.Candidates().empty()) {
    const auto Snap = FIndex->Snapshot();
    std::vector<TFuzzyCandidate> Candidates;
    Candidates.reserve(Snap->Entries.size());
    for (const TSearchEntry &E : Snap->Entries)
      Candidates.push_back({E.GroupId, E.CodeId, E.Name, Snap->Groups[static_cast<size_t>(E.Group)].Name});
    FMatcher.SetCandidates(std::move(Candidates));
    FVersion = Snap->Version;
  }
  FMatcher.SetRecent(Recent);
  show();
  raise();
  // Clearing emits textChanged only when text was present, so Refresh is also called directly.
  Edit_Name->clear();
  Refresh();
  Edit_Name->setFocus(Qt::ShortcutFocusReason);
}

void TQuickOpenPalette::Place()
{
  QWidget *Over = parentWidget();
  if (!Over) return;
  // Just below the menus and toolbars of a main window, centred; as many rows as are listed.
  const auto *Main = qobject_cast<QMainWindow *>(Over);
  const int Top = Main && Main->centralWidget() ? Main->centralWidget()->y() + 2 : 8;
  // Width is the parent's minus 40, kept within 240 to 560: a 400-wide parent gives 360, and a
  // 1000-wide one gives 560.
  const int Width = std::min(560, std::max(240, Over->width() - 40));
  // The font height is the floor for a row, as when the list has no rows.
  const int Row = std::max(List_Codes->sizeHintForRow(0), fontMetrics().height() + 2);
  const int Rows = std::clamp(List_Codes->count(), 1, VisibleRows);
  // Capped to the room below Top less an 8-pixel margin, and then raised to at least 60.
  const int Height = std::min(Over->height() - Top - 8, Edit_Name->sizeHint().height() + Row * Rows + 24);
  setGeometry((Over->width() - Width) / 2, Top, Width, std::max(Height, 60));
}

void TQuickOpenPalette::Refresh()
{
  FShown = FMatcher.Match(Edit_Name->text(), MaxResults);
  List_Codes->clear();
  for (const TFuzzyMatch &M : FShown) {
    const TFuzzyCandidate &C = FMatcher.Candidates()[static_cast<size_t>(M.Candidate)];
    List_Codes->addItem(QStringLiteral("%1  \u2014  %2").arg(C.Name, C.GroupName));
  }
  // Selecting the first row lets Enter open the first match at once.
  if (List_Codes->count() > 0) List_Codes->setCurrentRow(0);
  // Place runs only while shown; Popup shows the frame before calling Refresh.
  if (isVisible()) Place();
}

void TQuickOpenPalette::Accept()
{
  const int Row = List_Codes->currentRow();
  // Row is -1 when the list is empty.
  if (Row < 0 || Row >= static_cast<int>(FShown.size())) return;
  const TFuzzyCandidate C =
      FMatcher.Candidates()[static_cast<size_t>(FShown[static_cast<size_t>(Row)].Candidate)];
  hide();
  emit OpenCode(C.GroupId, C.CodeId);
}

bool TQuickOpenPalette::eventFilter(QObject *Watched, QEvent *Event)
{
  if (Event->type() != QEvent::KeyPress) return QFrame::eventFilter(Watched, Event);
  const auto *Key = static_cast<QKeyEvent *>(Event);
  switch (Key->key()) {
  case Qt::Key_Escape:
    hide();
    if (parentWidget()) parentWidget()->setFocus();
    return true;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    Accept();
    return true;
  case Qt::Key_Up:
  case Qt::Key_Down:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
    // In the list itself, these keys keep the list's own handling.
    if (Watched == Edit_Name && List_Codes->count() > 0) {
      // The list moves while the cursor stays in the field.
      const int Step = (Key->key() == Qt::Key_PageUp || Key->key() == Qt::Key_PageDown) ? 10 : 1;
      const int Sign = (Key->key() == Qt::Key_Up || Key->key() == Qt::Key_PageUp) ? -1 : 1;
      // PageUp from row 3 gives clamp(-7, 0, count - 1), which is row 0.
      List_Codes->setCurrentRow(
          std::clamp(List_Codes->currentRow() + Sign * Step, 0, List_Codes->count() - 1));
      return true;
    }
    break;
  default:
    break;
  }
  return QFrame::eventFilter(Watched, Event);
}
