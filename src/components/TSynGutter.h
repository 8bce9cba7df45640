#pragma once

#include <QFont>
#include <QWidget>

class TSynEdit;

// The editor's gutter: the number of every visible line, counted from zero, on a white strip at
// the editor's left. Sized and placed by its TSynEdit; painted from the editor's first visible line
// and line height. User-interface thread only.
class TSynGutter : public QWidget {
  Q_OBJECT
public:
  explicit TSynGutter(TSynEdit *Editor);

  // Width that holds the largest line number of the editor.
  int RequiredWidth() const;
  QSize sizeHint() const override { return QSize(RequiredWidth(), 0); }

protected:
  void paintEvent(QPaintEvent *Event) override;

private:
  TSynEdit *FEditor;
};
