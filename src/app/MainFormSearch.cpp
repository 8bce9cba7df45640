// Search across every code and quick open: the panel and the palette, their commands, opening a
// code or a hit from them, and the search index the window keeps up to date (its commands change
// it at once; a loader reads the store in the background at start-up, reload and store switch).
#include "TMainForm.h"

#include "app/TToolbarIcons.h"
#include "components/TSynEdit.h"
#include "components/TVirtualStringTree.h"
#include "concurrency/FiberPool.h"
#include "search/TSearchIndex.h"
#include "search/TSearchIndexLoader.h"
#include "searchui/TQuickOpenPalette.h"
#include "searchui/TSearchPanel.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr size_t RecentCodes = 50;
// Lines above and below a hit's line where it is looked for when the editor's text has changed.
constexpr int NearbyLines = 50;

} // namespace

void TMainForm::CreateSearch()
{
  FSearchIndex = std::make_shared<TSearchIndex>();
  SearchPanel = new TSearchPanel(FSearchIndex, FiberPool, this);
  addDockWidget(Qt::RightDockWidgetArea, SearchPanel);
  SearchPanel->hide();
  connect(SearchPanel, &TSearchPanel::OpenHit, this, &TMainForm::OpenSearchHit);
  QuickOpen = new TQuickOpenPalette(FSearchIndex, this);
  connect(QuickOpen, &TQuickOpenPalette::OpenCode, this, [this](int GroupId, int CodeId) {
    if (OpenCode(GroupId, CodeId)) CodeMemo->setFocus(Qt::OtherFocusReason);
  });

  // Edit menu: the commands with their keys, which the editor's own keys (Ctrl+F, Ctrl+H, F3,
  // Ctrl+S) leave free; they work wherever the focus is in the window.
  QMenu *Edit1 = menuBar()->findChild<QMenu *>(QStringLiteral("Edit1"));
  Edit1->addSeparator();
  const auto Command = [&](const char *Name, const QString &Caption, const QKeySequence &Key,
                           void (TMainForm::*Run)()) {
    QAction *A = AddMenuItem(Edit1, QString::fromLatin1(Name), Caption);
    A->setShortcut(Key);
    A->setShortcutContext(Qt::WindowShortcut);
    connect(A, &QAction::triggered, this, Run);
    return A;
  };
  //: Find in All Codes
  Command("GlobalSearch1", tr("全局搜索"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
          &TMainForm::GlobalSearch1Click);
  //: Quick Open
  Command("QuickOpen1", tr("快速打开"), QKeySequence(Qt::CTRL | Qt::Key_P), &TMainForm::QuickOpen1Click);
  //: Next Result
  Command("NextHit1", tr("下一个结果"), QKeySequence(Qt::Key_F4), &TMainForm::NextHit1Click);
  //: Previous Result
  Command("PrevHit1", tr("上一个结果"), QKeySequence(Qt::SHIFT | Qt::Key_F4), &TMainForm::PrevHit1Click);

  Toolbar->addSeparator();
  Btn_GlobalSearch = new QToolButton(Toolbar);
  Btn_GlobalSearch->setObjectName(QStringLiteral("Btn_GlobalSearch"));
  //: Find in all codes. (the toolbar button's hint, in the style of the other hints)
  const QString Hint = tr("全局搜索.");
  Btn_GlobalSearch->setIcon(TToolbarIcons::Icon(TToolbarIcons::SearchPicture));
  Btn_GlobalSearch->setIconSize(QSize(32, 32));
  Btn_GlobalSearch->setFixedSize(38, 38);
  Btn_GlobalSearch->setAutoRaise(true);
  Btn_GlobalSearch->setToolTip(Hint);
  Btn_GlobalSearch->setAccessibleName(Hint);
  Btn_GlobalSearch->setText(Hint);
  Btn_GlobalSearch->setToolButtonStyle(Qt::ToolButtonIconOnly);
  Toolbar->addWidget(Btn_GlobalSearch);
  connect(Btn_GlobalSearch, &QToolButton::clicked, this, &TMainForm::GlobalSearch1Click);
}

void TMainForm::GlobalSearch1Click()
{
  // A one-line selection in the editor is what the user wants to find.
  SearchPanel->Activate(CodeMemo->hasFocus() ? CodeMemo->SelText() : QString());
}

void TMainForm::QuickOpen1Click()
{
  QuickOpen->Popup(FRecentCodes);
}

void TMainForm::NextHit1Click()
{
  SearchPanel->NextHit();
}

void TMainForm::PrevHit1Click()
{
  SearchPanel->PreviousHit();
}

int TMainForm::GroupIdOf(PVirtualNode Group) const
{
  const TNodeData *Data = NodeData(Group);
  return Data ? Data->TabID : -1;
}

bool TMainForm::OpenCode(int GroupId, int CodeId)
{
  // Found by ids each time: nothing is kept across the tree's changes.
  for (const PVirtualNode Group : FNodes) {
    if (GroupIdOf(Group) != GroupId) continue;
    for (int I = 0; I < TitleTree->ChildCount(Group); ++I) {
      const PVirtualNode Node = TitleTree->Child(Group, I);
      const TNodeData *Data = NodeData(Node);
      if (!Data || Data->ID != CodeId) continue;
      TitleTree->SetExpanded(Group, true);
      // The code shown already stays as it is (with any edits); another one is opened as a click
      // in the tree opens it, also when its node is the one selected while another tab is shown.
      if (FSelectMember != Node) {
        if (TitleTree->Selected(Node))
          TitleTreeChange(TitleTree, Node);
        else
          TitleTree->SetSelected(Node, true);
      }
      TitleTree->scrollTo(TitleTree->IndexOf(Node));
      return FSelectMember == Node;
    }
  }
  return false;
}

void TMainForm::OpenSearchHit(const TSearchHitPlace &Place, bool FocusEditor)
{
  if (!OpenCode(Place.GroupId, Place.CodeId)) {
    QApplication::beep();
    return;
  }
  CodeMemo->SetSelection(static_cast<int>(Place.Position), Place.Length);
  if (CodeMemo->SelText() != Place.Text) {
    // The editor holds another text than the one searched (edits not saved yet): the hit is looked
    // for in its line and then in the lines around it, nearest first; failing that, its line is
    // shown.
    const TSynEditLines &Lines = CodeMemo->Lines();
    const int Last = std::min(Lines.Count() - 1, Place.Line + NearbyLines);
    std::vector<qint64> Starts{0};
    for (int L = 0; L < Last; ++L)
      Starts.push_back(Starts.back() + Lines.Strings(L).size() + 1);
    qint64 Found = -1;
    for (int Distance = 0; Distance <= NearbyLines && Found < 0; ++Distance)
      for (const int L : {Place.Line - Distance, Place.Line + Distance}) {
        if (L < 0 || L > Last || (Distance == 0 && L != Place.Line)) continue;
        const QString Line = Lines.Strings(L);
        const qsizetype After = Line.indexOf(Place.Text, std::min<qsizetype>(Place.Column, Line.size()));
        const qsizetype Before = Line.lastIndexOf(Place.Text, Place.Column);
        const qsizetype Column =
            After < 0 ? Before
                      : (Before < 0 || After - Place.Column <= Place.Column - Before ? After : Before);
        if (Column >= 0) {
          Found = Starts[static_cast<size_t>(L)] + Column;
          break;
        }
      }
    if (Found >= 0)
      CodeMemo->SetSelection(static_cast<int>(Found), Place.Length);
    else if (Place.Line <= Last)
      CodeMemo->SetSelection(static_cast<int>(Starts[static_cast<size_t>(Place.Line)]), 0);
  }
  if (FocusEditor) CodeMemo->setFocus(Qt::OtherFocusReason);
}

void TMainForm::CodesOfGroupChanged(int GroupId)
{
  if (FSearchLoader) FSearchLoader->LoadGroup(GroupId);
}

void TMainForm::StartSearchIndexing()
{
  if (!FSearchLoader) return;
  std::vector<TSearchGroup> Groups;
  for (const PVirtualNode Node : FNodes)
    if (const TNodeData *Data = NodeData(Node)) Groups.push_back({Data->TabID, Data->Name.ToString()});
  FSearchLoader->LoadAll(Groups);
}

void TMainForm::StopSearchIndexing()
{
  if (FSearchLoader) FSearchLoader->Stop();
}

void TMainForm::RecordRecentCode(int GroupId, int CodeId)
{
  const std::pair<int, int> Key{GroupId, CodeId};
  std::erase(FRecentCodes, Key);
  FRecentCodes.insert(FRecentCodes.begin(), Key);
  if (FRecentCodes.size() > RecentCodes) FRecentCodes.resize(RecentCodes);
}
