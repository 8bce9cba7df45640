/*
 * Builds the search dock and drives its queries. Typing or changing an option restarts a
 * single-shot debounce timer, whose timeout builds a query from the widgets and hands it to the
 * runner. Each start takes a new sequence number, and a result comes back through the main-thread
 * queue and is kept only while its number is still the newest. A poll timer refreshes groups and
 * status while the panel is visible and reruns the query when the index version moves. Hits are
 * opened by emitting OpenHit with the place the result gives.
 */
#include "TSearchPanel.h"

#include "concurrency/TMainThreadQueue.h"
#include "search/TSearchIndex.h"
#include "search/TSearchQuery.h"
#include "searchui/TSearchHitDelegate.h"
#include "searchui/TSearchResultModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <set>

namespace {

// Formats counts for the status line with the digit grouping of the Chinese locale, whatever the
// system locale is.
QString Number(qint64 N)
{
  return QLocale(QLocale::Chinese).toString(N);
}

} // namespace

TSearchPanel::TSearchPanel(std::shared_ptr<TSearchIndex> Index, TThreadPool *Pool, QWidget *Parent)
    : QDockWidget(Parent), FIndex(Index), FRunner(Index, Pool)
{
  setObjectName(QStringLiteral("SearchPanel"));
  //: Find in All Codes (the search panel's title)
  setWindowTitle(tr("全局搜索"));
  setAccessibleName(windowTitle());
  setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);

  auto *Body = new QWidget(this);
  auto *Layout = new QVBoxLayout(Body);
  Layout->setContentsMargins(4, 4, 4, 4);
  Layout->setSpacing(4);

  Edit_Query = new QLineEdit(Body);
  Edit_Query->setObjectName(QStringLiteral("Edit_Query"));
  //: Text to find (the search panel's query field)
  Edit_Query->setPlaceholderText(tr("搜索所有代码"));
  //: Search text (accessible name of the query field)
  Edit_Query->setAccessibleName(tr("搜索内容"));
  Edit_Query->setClearButtonEnabled(true);
  Layout->addWidget(Edit_Query);

  auto *Options = new QHBoxLayout;
  //: Match case
  Cb_MatchCase = new QCheckBox(tr("区分大小写"), Body);
  Cb_MatchCase->setObjectName(QStringLiteral("Cb_MatchCase"));
  //: Whole words
  Cb_WholeWord = new QCheckBox(tr("全字匹配"), Body);
  Cb_WholeWord->setObjectName(QStringLiteral("Cb_WholeWord"));
  //: Regular expression
  Cb_RegExp = new QCheckBox(tr("正则表达式"), Body);
  Cb_RegExp->setObjectName(QStringLiteral("Cb_RegExp"));
  for (QCheckBox *Box : {Cb_MatchCase, Cb_WholeWord, Cb_RegExp}) {
    Box->setAccessibleName(Box->text());
    Options->addWidget(Box);
  }
  Options->addStretch(1);
  Layout->addLayout(Options);

  Cb_Group = new QComboBox(Body);
  Cb_Group->setObjectName(QStringLiteral("Cb_Group"));
  //: Groups searched (accessible name of the group filter)
  Cb_Group->setAccessibleName(tr("搜索范围"));
  Layout->addWidget(Cb_Group);

  Lbl_Status = new QLabel(Body);
  Lbl_Status->setObjectName(QStringLiteral("Lbl_Status"));
  Lbl_Status->setWordWrap(true);
  Layout->addWidget(Lbl_Status);

  FModel = new TSearchResultModel(this);
  Tree_Results = new QTreeView(Body);
  Tree_Results->setObjectName(QStringLiteral("Tree_Results"));
  //: Search results (accessible name of the result list)
  Tree_Results->setAccessibleName(tr("搜索结果"));
  Tree_Results->setHeaderHidden(true);
  Tree_Results->setUniformRowHeights(true);
  Tree_Results->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Tree_Results->setSelectionMode(QAbstractItemView::SingleSelection);
  Tree_Results->setModel(FModel);
  Tree_Results->setItemDelegate(new TSearchHitDelegate(Tree_Results));
  Layout->addWidget(Tree_Results, 1);
  setWidget(Body);
  resize(360, height());

  FDebounce = new QTimer(this);
  FDebounce->setSingleShot(true);
  FDebounce->setInterval(DebounceMs);
  connect(FDebounce, &QTimer::timeout, this, &TSearchPanel::Start);
  FPoll = new QTimer(this);
  FPoll->setInterval(PollMs);
  connect(FPoll, &QTimer::timeout, this, &TSearchPanel::Poll);
  FPoll->start();

  connect(Edit_Query, &QLineEdit::textChanged, this, &TSearchPanel::Schedule);
  for (QCheckBox *Box : {Cb_MatchCase, Cb_WholeWord, Cb_RegExp})
    connect(Box, &QCheckBox::toggled, this, &TSearchPanel::Schedule);
  connect(Cb_Group, &QComboBox::currentIndexChanged, this, &TSearchPanel::Schedule);
  connect(Tree_Results, &QTreeView::activated, this, &TSearchPanel::Activated);
  Edit_Query->installEventFilter(this);
  RefreshGroups();
  ShowStatus();
}

TSearchPanel::~TSearchPanel()
{
  FRunner.Cancel();
}

void TSearchPanel::Activate(const QString &Seed)
{
  RefreshGroups();
  show();
  raise();
  // Only a one-line seed is taken, since the query field holds a single line. Setting it emits
  // textChanged and so schedules a search. An empty or multi-line seed leaves the previous query
  // in place.
  if (!Seed.isEmpty() && !Seed.contains(u'\n') && !Seed.contains(u'\r') &&
      !Seed.contains(QChar::ParagraphSeparator))
    Edit_Query->setText(Seed);
  Edit_Query->setFocus(Qt::ShortcutFocusReason);
  Edit_Query->selectAll();
}

bool TSearchPanel::Searching() const
{
  // A pending debounce counts as searching, so Poll does not rerun the old query while a newly
  // typed one waits.
  return FRunning || FDebounce->isActive();
}

void TSearchPanel::Schedule()
{
  FDebounce->start();
}

void TSearchPanel::SearchNow()
{
  FDebounce->stop();
  Start();
}

void TSearchPanel::Start()
{
  FDebounce->stop();
  RefreshGroups();
  TSearchOptions Options;
  Options.MatchCase = Cb_MatchCase->isChecked();
  Options.WholeWord = Cb_WholeWord->isChecked();
  Options.RegularExpression = Cb_RegExp->isChecked();
  Options.GroupId =
      Cb_Group->currentData().isValid() ? Cb_Group->currentData().toInt() : TSearchOptions::AllGroups;
  auto Query = std::make_shared<TSearchQuery>(Edit_Query->text(), Options);
  // Recorded before the query runs, so an index change during the run still differs from this
  // version and Poll reruns the query.
  FSearchedVersion = FIndex->Version();
  // Every start takes a new number, even one that ends below without running, so a result still on
  // its way from an earlier query fails the check in Delivered.
  const quint64 Sequence = ++FSequence;
  FError = Query->IsValid() ? QString() : Query->ErrorText();
  // An empty field or an invalid regular expression clears the results instead of searching;
  // FError keeps the engine's message for the status line.
  if (!Query->IsValid() || Edit_Query->text().isEmpty()) {
    FRunner.Cancel();
    FRunning = false;
    FModel->SetResult(nullptr);
    ShowStatus();
    return;
  }
  FRunning = true;
  const QPointer<TSearchPanel> Self(this);
  FRunner.Start(std::move(Query), [Self, Sequence](std::shared_ptr<TSearchResult> Result) {
    // On the pool thread: handed to the user-interface thread, where the panel may be gone.
    TMainThreadQueue::Queue([Self, Sequence, Result = std::move(Result)] {
      if (Self) Self->Delivered(Result, Sequence);
    });
  });
  ShowStatus();
}

void TSearchPanel::Delivered(const std::shared_ptr<TSearchResult> &Result, quint64 Sequence)
{
  // A result from any query but the newest is dropped, leaving FRunning set for the newer query.
  if (Sequence != FSequence) return;
  FRunning = false;
  // What was open and current stays so when the same query runs again over a changed index.
  std::set<std::pair<int, int>> Expanded;
  std::pair<int, int> CurrentCode{-1, -1};
  int CurrentHit = -1;
  if (const auto &Old = FModel->Result()) {
    for (int C = 0; C < Old->CodeCount(); ++C)
      if (Tree_Results->isExpanded(FModel->CodeIndex(C)))
        Expanded.insert({Old->Entry(C).GroupId, Old->Entry(C).CodeId});
    const QModelIndex Current = Tree_Results->currentIndex();
    if (Current.isValid()) {
      const TSearchEntry &E = Old->Entry(FModel->CodeOf(Current));
      CurrentCode = {E.GroupId, E.CodeId};
      CurrentHit = FModel->HitOf(Current);
    }
  }
  // Again is true when the old result had an open code or a current row; those are then restored
  // by group and code id rather than by row, since rows shift between results.
  const bool Again = !Expanded.empty() || CurrentCode.first >= 0;
  FModel->SetResult(Result);
  int Shown = 0;
  for (int C = 0; C < Result->CodeCount(); ++C) {
    const TSearchEntry &E = Result->Entry(C);
    // Without old state, codes open in order while fewer than ExpandedHits hit rows precede them.
    // Codes with 300, 300 and 10 stored hits open the first two (600 rows) and leave the third
    // closed.
    const bool Open = Again ? Expanded.count({E.GroupId, E.CodeId}) > 0 : Shown < ExpandedHits;
    if (Open) {
      Tree_Results->setExpanded(FModel->CodeIndex(C), true);
      Shown += Result->StoredHits(C);
    }
    if (std::make_pair(E.GroupId, E.CodeId) == CurrentCode) {
      // The same hit number is selected again when the new result still stores that many hits for
      // the code; otherwise the code row is selected.
      const QModelIndex Current = CurrentHit >= 0 && CurrentHit < Result->StoredHits(C)
                                      ? FModel->HitIndex(C, CurrentHit)
                                      : FModel->CodeIndex(C);
      Tree_Results->setCurrentIndex(Current);
      Tree_Results->scrollTo(Current);
    }
  }
  ShowStatus();
}

void TSearchPanel::Poll()
{
  if (!isVisible()) return;
  RefreshGroups();
  // The index changed since the shown result was asked for (a save, an import, its loading):
  // the query runs again.
  if (!Searching() && !Edit_Query->text().isEmpty() && FError.isEmpty() &&
      FIndex->Version() != FSearchedVersion)
    Start();
  else
    ShowStatus();
}

void TSearchPanel::ShowStatus()
{
  QStringList Parts;
  const TSearchProgress Progress = FIndex->Progress();
  if (!Progress.Complete)
    //: Indexing 1,234 of 4,000 codes
    Parts.append(tr("正在索引 %1 / %2 个代码").arg(Number(Progress.Indexed), Number(Progress.Total)));
  if (!FError.isEmpty()) {
    //: Regular expression error: <the engine's message>
    Parts.append(tr("正则表达式有误: %1").arg(FError));
  } else if (FRunning) {
    //: Searching...
    Parts.append(tr("正在搜索..."));
  } else if (const auto &R = FModel->Result()) {
    //: 12 hits in 3 codes
    QString Found =
        tr("%1 处匹配, %2 个代码").arg(Number(static_cast<qint64>(R->HitCount)), Number(R->CodeCount()));
    //: (the first 1,000,000 hits shown)
    if (R->Truncated) Found += tr(" (显示前 %1 处)").arg(Number(static_cast<qint64>(R->Hits.size())));
    Parts.append(Found);
  }
  Lbl_Status->setText(Parts.join(QStringLiteral("; ")));
}

void TSearchPanel::RefreshGroups()
{
  // Groups compare by id and name. The combo box is rebuilt only when they differ or when it is
  // still empty, as on the first call from the constructor.
  const std::vector<TSearchGroup> Groups = FIndex->Groups();
  const bool Same =
      Groups.size() == FGroups.size() &&
      std::equal(Groups.begin(), Groups.end(), FGroups.begin(),
                 [](const auto &A, const auto &B) { return A.GroupId == B.GroupId && A.Name == B.Name; });
  if (Same && Cb_Group->count() > 0) return;
  const QVariant Chosen = Cb_Group->currentData();
  // Blocked so that clearing and refilling the combo box does not emit currentIndexChanged and
  // schedule a search on every rebuild.
  const QSignalBlocker Quiet(Cb_Group);
  Cb_Group->clear();
  //: All groups (the group filter's first item)
  Cb_Group->addItem(tr("全部组"), TSearchOptions::AllGroups);
  for (const TSearchGroup &G : Groups)
    Cb_Group->addItem(G.Name, G.GroupId);
  FGroups = Groups;
  // The previous choice is looked up by its group id. When it is gone, findData gives -1 and the
  // filter falls back to the first item, all groups.
  const int At = Chosen.isValid() ? Cb_Group->findData(Chosen) : 0;
  Cb_Group->setCurrentIndex(At >= 0 ? At : 0);
  // The group searched is gone: every group is searched now.
  if (Chosen.isValid() && At < 0) Schedule();
}

void TSearchPanel::Activated(const QModelIndex &Index)
{
  if (!Index.isValid()) return;
  QModelIndex Hit = Index;
  // A code row stands for its first hit; a code row with no stored hits opens nothing.
  if (!FModel->IsHit(Index)) {
    Hit = FModel->HitIndex(FModel->CodeOf(Index), 0);
    if (!Hit.isValid()) return;
  }
  Open(Hit, true);
}

void TSearchPanel::Open(const QModelIndex &Hit, bool FocusEditor)
{
  const auto &R = FModel->Result();
  if (!R || !FModel->IsHit(Hit)) return;
  emit OpenHit(R->Place(FModel->CodeOf(Hit), FModel->HitOf(Hit)), FocusEditor);
}

void TSearchPanel::NextHit()
{
  StepHit(1);
}
void TSearchPanel::PreviousHit()
{
  StepHit(-1);
}

void TSearchPanel::StepHit(int Direction)
{
  const auto &R = FModel->Result();
  if (!R || R->Hits.empty()) return;
  // Hits in order across codes, wrapping around at either end.
  int Code = 0;
  int Hit = -1;
  const QModelIndex Current = Tree_Results->currentIndex();
  if (Current.isValid()) {
    Code = FModel->CodeOf(Current);
    Hit = FModel->HitOf(Current);
    if (Hit < 0 && Direction < 0) Hit = 0; // from a code row back to the hit before its first
  } else if (Direction < 0) {
    Code = 0;
    Hit = 0;
  }
  // The walk starts one step off. With stored hits 2, 0 and 1 and hit 1 of code 0 current,
  // stepping forward gives hit 2, past code 0's end; code 1 is skipped as empty and hit 0 of code
  // 2 is chosen. With nothing current, stepping back wraps to the last hit of the last code.
  Hit += Direction;
  // The guard bounds the walk to one pass over all codes plus one, so codes without stored hits
  // cannot loop forever. A walk that finds no hit leaves an invalid target.
  for (int Guard = 0; Guard <= R->CodeCount() + 1; ++Guard) {
    if (Hit >= 0 && Hit < R->StoredHits(Code)) break;
    Code = (Code + Direction + R->CodeCount()) % R->CodeCount();
    Hit = Direction > 0 ? 0 : R->StoredHits(Code) - 1;
  }
  const QModelIndex Target = FModel->HitIndex(Code, Hit);
  if (!Target.isValid()) return;
  show();
  Tree_Results->setExpanded(FModel->CodeIndex(Code), true);
  Tree_Results->setCurrentIndex(Target);
  Tree_Results->scrollTo(Target);
  Open(Target, false);
}

bool TSearchPanel::eventFilter(QObject *Watched, QEvent *Event)
{
  if (Watched == Edit_Query && Event->type() == QEvent::KeyPress) {
    const auto *Key = static_cast<QKeyEvent *>(Event);
    // Enter searches at once, skipping the debounce wait, and is kept from the line edit.
    if (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) {
      SearchNow();
      return true;
    }
    // Down moves into the results only when there are rows. It selects the first hit or, when the
    // first code stores none, the first code row; otherwise the key goes on to the field.
    if (Key->key() == Qt::Key_Down && FModel->rowCount() > 0) {
      Tree_Results->setFocus(Qt::TabFocusReason);
      if (!Tree_Results->currentIndex().isValid()) {
        const QModelIndex First = FModel->HitIndex(0, 0);
        Tree_Results->setCurrentIndex(First.isValid() ? First : FModel->CodeIndex(0));
      }
      return true;
    }
  }
  return QDockWidget::eventFilter(Watched, Event);
}
