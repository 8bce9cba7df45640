#pragma once

#include <QWidget>

class QTabBar;
class QToolButton;
class QVBoxLayout;

// A strip of tabs over one page widget. The active tab has a close button, and another sits at
// the end of the strip beside a drop-down listing every tab; both close the current tab.
// OnChange is raised whenever the current tab changes (by the user or the program, or because a
// tab was removed); OnClose asks before the current tab is closed. User-interface thread.
class TTabControl : public QWidget {
  Q_OBJECT
public:
  explicit TTabControl(QWidget *Parent = nullptr);

  // The page under the strip (the editor's panel); owned by the control.
  void SetPage(QWidget *Page);

  int Count() const;
  int TabIndex() const;
  // Makes tab Index current (-1 for none); raises OnChange when that changes the current tab.
  void SetTabIndex(int Index);
  // Appends a tab; returns its index. Does not change the current tab unless it is the first.
  int AddTab(const QString &Caption);
  QString TabCaption(int Index) const;
  void SetTabCaption(int Index, const QString &Caption);
  // Removes tab Index; the tab before it, or the new first tab, becomes current when it was.
  void RemoveTab(int Index);
  void Clear();
  // Runs the close button's command: OnClose, then removes the current tab when allowed.
  void CloseCurrentTab();

  QTabBar *TabBar() const { return FTabBar; }

signals:
  void OnChange(TTabControl *Sender);
  void OnClose(TTabControl *Sender, bool &AllowClose);

private:
  void UpdateCloseButtons();
  void ShowTabList();

  QTabBar *FTabBar;
  QToolButton *FListButton;
  QToolButton *FCloseButton;
  QVBoxLayout *FLayout;
  QWidget *FPage = nullptr;
  int FLastIndex = -1;
  bool FRemoving = false;
};
