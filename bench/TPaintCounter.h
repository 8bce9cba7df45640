#pragma once

#include <QEvent>
#include <QObject>

// Counts the paint events of the widgets it is installed on (an event filter). Main thread.
class TPaintCounter : public QObject {
public:
  int Count = 0;
  bool eventFilter(QObject *, QEvent *Event) override
  {
    if (Event->type() == QEvent::Paint) ++Count;
    return false;
  }
};
