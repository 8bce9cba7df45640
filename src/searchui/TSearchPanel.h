#pragma once

#include "search/TSearchResult.h"
#include "search/TSearchRunner.h"
#include "search/TSearchSnapshot.h"

#include <QDockWidget>
#include <QModelIndex>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;
class QTreeView;
class TSearchIndex;
class TSearchResultModel;
class TThreadPool;

// The search panel, docked beside the editor: a query field, match case, whole word, regular
// expression, and the group searched; results appear while typing (after a short pause), grouped
// by code (group > code, hits) with a line per hit (line number, the line with the hit marked).
// Enter or a double click on a hit (or a code: its first hit) asks to open it (OpenHit); NextHit
// and PreviousHit step through the hits. Queries run on the pool; a newer one cancels the older.
// While the index is still being filled the panel says how far it is and searches what is there;
// when the index changes the query runs again. User-interface thread.
class TSearchPanel : public QDockWidget {
  Q_OBJECT
public:
  static constexpr int DebounceMs = 150;
  static constexpr int PollMs = 250;
  // Hit rows shown expanded at first; codes after them stay collapsed.
  static constexpr int ExpandedHits = 500;

  TSearchPanel(std::shared_ptr<TSearchIndex> Index, TThreadPool *Pool, QWidget *Parent = nullptr);
  ~TSearchPanel() override;

  // Shows the panel and puts the cursor in the query field, its text selected; Seed, when it is
  // one line, becomes the query.
  void Activate(const QString &Seed = QString());
  // Runs the query now, without waiting for typing to pause.
  void SearchNow();
  // True while a query waits to run or runs.
  bool Searching() const;
  void NextHit();
  void PreviousHit();
  TSearchResultModel *Model() const { return FModel; }

  QLineEdit *Edit_Query;
  QCheckBox *Cb_MatchCase;
  QCheckBox *Cb_WholeWord;
  QCheckBox *Cb_RegExp;
  QComboBox *Cb_Group;
  QLabel *Lbl_Status;
  QTreeView *Tree_Results;

signals:
  // Opens the hit's code and selects the hit; FocusEditor when the user picked it.
  void OpenHit(const TSearchHitPlace &Place, bool FocusEditor);

protected:
  bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
  void Schedule();
  void Start();
  void Delivered(const std::shared_ptr<TSearchResult> &Result, quint64 Sequence);
  void Poll();
  void ShowStatus();
  void RefreshGroups();
  void Activated(const QModelIndex &Index);
  void StepHit(int Direction);
  void Open(const QModelIndex &Hit, bool FocusEditor);

  std::shared_ptr<TSearchIndex> FIndex;
  TSearchRunner FRunner;
  TSearchResultModel *FModel;
  QTimer *FDebounce;
  QTimer *FPoll;
  quint64 FSequence = 0; // of the newest query started
  bool FRunning = false;
  quint64 FSearchedVersion = 0; // the index's version when the shown result was asked for
  QString FError;
  std::vector<TSearchGroup> FGroups; // listed after "all groups" in Cb_Group
};
