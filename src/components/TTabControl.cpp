/*
 * Builds a tab strip from a QTabBar and two tool buttons over one page widget, and turns the bar's
 * current-index changes into OnChange. FLastIndex holds the index last announced; FRemoving mutes
 * the bar's own signal while tabs go, so RemoveTab and Clear compare against FLastIndex themselves
 * and raise OnChange at most once each. UpdateCloseButtons runs after each change to the tabs or
 * the current index, keeping a close button on the current tab alone and disabling the strip
 * buttons when there are no tabs.
 */
#include "TTabControl.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

TTabControl::TTabControl(QWidget *Parent) : QWidget(Parent)
{
  FLayout = new QVBoxLayout(this);
  FLayout->setContentsMargins(0, 0, 0, 0);
  FLayout->setSpacing(0);

  auto *Strip = new QHBoxLayout;
  Strip->setContentsMargins(0, 0, 0, 0);
  Strip->setSpacing(0);
  FTabBar = new QTabBar(this);
  FTabBar->setAccessibleName(QStringLiteral("TabControl"));
  FTabBar->setExpanding(false);
  FTabBar->setUsesScrollButtons(true);
  // Removing the current tab makes the tab to its left current, or the new first tab when it was
  // first.
  FTabBar->setSelectionBehaviorOnRemove(QTabBar::SelectLeftTab);
  FTabBar->setStyleSheet(QStringLiteral("QTabBar::tab { height: 20px; } QTabBar::tab:selected { font-weight: bold; }"));
  Strip->addWidget(FTabBar, 1);

  FListButton = new QToolButton(this);
  FListButton->setArrowType(Qt::DownArrow);
  FListButton->setAutoRaise(true);
  FListButton->setAccessibleName(QStringLiteral("TabList"));
  FListButton->setToolTip(QStringLiteral("TabList"));
  Strip->addWidget(FListButton);

  FCloseButton = new QToolButton(this);
  FCloseButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  FCloseButton->setAutoRaise(true);
  FCloseButton->setAccessibleName(QStringLiteral("CloseTab"));
  FCloseButton->setToolTip(QStringLiteral("CloseTab"));
  Strip->addWidget(FCloseButton);
  FLayout->addLayout(Strip);

  connect(FTabBar, &QTabBar::currentChanged, this, [this](int Index) {
    UpdateCloseButtons();
    // The close button follows the new current tab even during a removal; the announcement is then
    // left to RemoveTab or Clear, and a repeat of the announced index is ignored.
    if (FRemoving || Index == FLastIndex) return;
    FLastIndex = Index;
    emit OnChange(this);
  });
  connect(FCloseButton, &QToolButton::clicked, this, &TTabControl::CloseCurrentTab);
  connect(FListButton, &QToolButton::clicked, this, &TTabControl::ShowTabList);
  UpdateCloseButtons();
}

void TTabControl::SetPage(QWidget *Page)
{
  // The previous page is destroyed later by the event loop; a null Page leaves the control without
  // one.
  if (FPage) FPage->deleteLater();
  FPage = Page;
  if (Page) FLayout->addWidget(Page, 1);
}

int TTabControl::Count() const { return FTabBar->count(); }

int TTabControl::TabIndex() const { return FTabBar->currentIndex(); }

void TTabControl::SetTabIndex(int Index)
{
  // -1 clears the current tab; any other out-of-range index is ignored.
  if (Index < -1 || Index >= Count()) return;
  FTabBar->setCurrentIndex(Index);
}

int TTabControl::AddTab(const QString &Caption)
{
  const int Index = FTabBar->addTab(Caption);
  FTabBar->setTabToolTip(Index, Caption);
  UpdateCloseButtons();
  return Index;
}

QString TTabControl::TabCaption(int Index) const { return FTabBar->tabText(Index); }

void TTabControl::SetTabCaption(int Index, const QString &Caption)
{
  if (FTabBar->tabText(Index) != Caption) FTabBar->setTabText(Index, Caption);
}

void TTabControl::RemoveTab(int Index)
{
  if (Index < 0 || Index >= Count()) return;
  // Taken before removal, when the index still names the removed tab.
  const bool WasCurrent = Index == TabIndex();
  FRemoving = true;
  FTabBar->removeTab(Index);
  FRemoving = false;
  // E.g. removing tab 0 while tab 2 is current shifts the current tab to index 1, so Now differs
  // from FLastIndex and OnChange is raised although the same tab stays current.
  const int Now = TabIndex();
  // Removing the current tab always shows another one (or none), even when its index is the
  // same as before, so the change is announced whenever the current tab was removed.
  if (WasCurrent || Now != FLastIndex) {
    FLastIndex = Now;
    emit OnChange(this);
  }
  UpdateCloseButtons();
}

void TTabControl::Clear()
{
  // Removes from the end, so each removeTab call gets an index that still exists.
  FRemoving = true;
  while (Count() > 0) FTabBar->removeTab(Count() - 1);
  FRemoving = false;
  // One OnChange for the whole clear, and only if some tab had been announced as current.
  if (FLastIndex != -1) {
    FLastIndex = -1;
    emit OnChange(this);
  }
  UpdateCloseButtons();
}

void TTabControl::CloseCurrentTab()
{
  const int Index = TabIndex();
  if (Index < 0) return;
  bool AllowClose = true;
  // A handler may set AllowClose to false to keep the tab; with no handler connected it stays
  // true.
  emit OnClose(this, AllowClose);
  if (AllowClose) RemoveTab(Index);
}

void TTabControl::UpdateCloseButtons()
{
  // Only the active tab carries its own close button.
  for (int I = 0; I < Count(); ++I) {
    QWidget *Old = FTabBar->tabButton(I, QTabBar::RightSide);
    if (I == TabIndex()) {
      if (!Old) {
        // Created only for the current tab and only once; a tab that stops being current has its
        // button taken off below.
        auto *Button = new QToolButton(FTabBar);
        Button->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
        Button->setAutoRaise(true);
        Button->setFixedSize(16, 16);
        Button->setAccessibleName(QStringLiteral("CloseActiveTab"));
        connect(Button, &QToolButton::clicked, this, &TTabControl::CloseCurrentTab);
        FTabBar->setTabButton(I, QTabBar::RightSide, Button);
      }
    } else if (Old) {
      // Detached from the tab before being deleted later, so the bar no longer refers to it.
      FTabBar->setTabButton(I, QTabBar::RightSide, nullptr);
      Old->deleteLater();
    }
  }
  FCloseButton->setEnabled(Count() > 0);
  FListButton->setEnabled(Count() > 0);
}

void TTabControl::ShowTabList()
{
  QMenu Menu(this);
  for (int I = 0; I < Count(); ++I) {
    QAction *A = Menu.addAction(TabCaption(I));
    A->setCheckable(true);
    A->setChecked(I == TabIndex());
    // Each action keeps its own index; SetTabIndex ignores an index that is out of range.
    connect(A, &QAction::triggered, this, [this, I] { SetTabIndex(I); });
  }
  // Blocks until the menu closes, opening it just below the list button; the menu and its actions
  // are freed on return.
  Menu.exec(FListButton->mapToGlobal(QPoint(0, FListButton->height())));
}
