/*
 * Drives a QProgressDialog on a fixed 0 to 1000 scale from any Done and Total pair, and takes a
 * deleted dialog as cancelled.
 */
#include "TWorkProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {
constexpr int EventsEveryMs = 40;
constexpr int ShowAfterMs = 400;
// Progress is shown in thousandths of Total, whatever unit the caller counts in.
constexpr int Scale = 1000;
} // namespace

TWorkProgress::TWorkProgress(QWidget *Parent, const QString &Title)
{
  //: Cancel (the button of a progress dialog)
  FDialog =
      new QProgressDialog(QString(), QCoreApplication::translate("TWorkProgress", "取消"), 0, Scale, Parent);
  FDialog->setObjectName(QStringLiteral("WorkProgress"));
  FDialog->setWindowTitle(Title);
  FDialog->setAccessibleName(Title);
  FDialog->setWindowModality(Qt::WindowModal);
  FDialog->setMinimumDuration(ShowAfterMs);
  // With auto close and auto reset off, reaching the maximum neither hides nor resets the dialog;
  // it goes away only in the destructor.
  FDialog->setAutoClose(false);
  FDialog->setAutoReset(false);
  FDialog->setValue(0);
}

TWorkProgress::~TWorkProgress()
{
  // If the parent already deleted the dialog, the guarded pointer is null and the delete does
  // nothing.
  delete FDialog.data();
}

bool TWorkProgress::Step(qint64 Done, qint64 Total, const QString &Label)
{
  if (!FDialog) return false;
  if (Total > 0) {
    if (FDialog->maximum() != Scale) FDialog->setRange(0, Scale);
    // Example: Done 3 of Total 8 gives 3 * 1000 / 8 = 375; Done past Total is clamped to 1000.
    FDialog->setValue(static_cast<int>(std::clamp<qint64>(Done * Scale / Total, 0, Scale)));
  } else if (FDialog->maximum() != 0) {
    FDialog->setRange(0, 0);
  }
  FDialog->setLabelText(Label);
  // Events run at the first step too, so that a cancel already asked for is seen at once.
  if (!FSinceEvents.isValid() || FSinceEvents.elapsed() >= EventsEveryMs) {
    FSinceEvents.restart();
    // Until the dialog shows, user input is left queued and only other events run.
    QCoreApplication::processEvents(FDialog->isVisible() ? QEventLoop::AllEvents
                                                         : QEventLoop::ExcludeUserInputEvents);
  }
  return !Cancelled();
}

bool TWorkProgress::Cancelled() const
{
  return !FDialog || FDialog->wasCanceled();
}
