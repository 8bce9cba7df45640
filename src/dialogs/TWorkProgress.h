#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

class QWidget;

// The progress of a long command run on the user-interface thread: a window-modal progress dialog
// with a Cancel button ("取消"), shown once the work has taken a moment. Step keeps it painted and
// its Cancel button working by running the event loop now and then (at most every 40 ms); until
// the dialog shows, user input waits, so no other command can start in between. Every Step may
// thus run other handlers: a command looks its tree nodes up again by id afterwards.
// User-interface thread only.
class TWorkProgress {
public:
  TWorkProgress(QWidget *Parent, const QString &Title);
  ~TWorkProgress();
  TWorkProgress(const TWorkProgress &) = delete;
  TWorkProgress &operator=(const TWorkProgress &) = delete;

  // Done of Total (any unit; a Total of 0 shows a busy bar) with Label; false once cancelled.
  bool Step(qint64 Done, qint64 Total, const QString &Label);
  bool Cancelled() const;
  QProgressDialog *Dialog() const { return FDialog; }

private:
  QPointer<QProgressDialog> FDialog;
  QElapsedTimer FSinceEvents;
};
