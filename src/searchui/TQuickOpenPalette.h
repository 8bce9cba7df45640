#pragma once

#include "search/TFuzzyNameMatcher.h"

#include <QFrame>

#include <memory>
#include <utility>
#include <vector>

class QLineEdit;
class QListWidget;
class TSearchIndex;

// Quick open: a small palette over the window's top with a name field and the codes whose names
// match it (letters in order; group and name shown), best first, the recently opened ones first
// while the field is empty. Enter (or a double click) asks to open the chosen code (OpenCode);
// Escape, or the focus going elsewhere, closes it. Matching runs on the user-interface thread,
// within a frame over 50,000 names. User-interface thread.
class TQuickOpenPalette : public QFrame {
  Q_OBJECT
public:
  static constexpr int MaxResults = 50;
  // Rows shown without scrolling.
  static constexpr int VisibleRows = 14;

  TQuickOpenPalette(std::shared_ptr<TSearchIndex> Index, QWidget *Parent);

  // Shows the palette over its parent with an empty field; Recent: group and code ids, most
  // recently opened first.
  void Popup(const std::vector<std::pair<int, int>> &Recent);

  QLineEdit *Edit_Name;
  QListWidget *List_Codes;

signals:
  void OpenCode(int GroupId, int CodeId);

protected:
  bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
  void Refresh();
  void Accept();
  void Place();

  std::shared_ptr<TSearchIndex> FIndex;
  TFuzzyNameMatcher FMatcher;
  quint64 FVersion = 0; // the index's version the names were taken from
  std::vector<TFuzzyMatch> FShown;
};
