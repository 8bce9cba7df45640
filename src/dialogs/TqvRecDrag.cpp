/*
 * Filters the drag-and-drop events of one control. A drag that carries at least one local file is
 * accepted as a copy, and its drop emits each local path and then the whole list. Every other
 * event goes on to the base filter, so the control handles it itself.
 */
#include "TqvRecDrag.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

bool HasLocalFiles(const QMimeData *Data)
{
  // One local file URL is enough to accept the drag; remote URLs alone are refused.
  if (!Data || !Data->hasUrls()) return false;
  for (const QUrl &U : Data->urls())
    if (U.isLocalFile()) return true;
  return false;
}

} // namespace

void TqvRecDrag::SetControl(QWidget *Value)
{
  // The filter moves with the control; FControl is a QPointer, so a destroyed control reads as
  // null.
  if (FControl) FControl->removeEventFilter(this);
  FControl = Value;
  if (FControl) {
    FControl->setAcceptDrops(true);
    FControl->installEventFilter(this);
  }
}

bool TqvRecDrag::eventFilter(QObject *Watched, QEvent *Event)
{
  const QEvent::Type Type = Event->type();
  // The event type first: the control may be part-way through its destruction here.
  if ((Type != QEvent::DragEnter && Type != QEvent::DragMove && Type != QEvent::Drop) || Watched != FControl)
    return QObject::eventFilter(Watched, Event);
  switch (Type) {
  case QEvent::DragEnter:
  case QEvent::DragMove: {
    auto *E = static_cast<QDragMoveEvent *>(Event);
    if (!HasLocalFiles(E->mimeData())) break;
    E->setDropAction(Qt::CopyAction);
    E->accept();
    return true;
  }
  case QEvent::Drop: {
    auto *E = static_cast<QDropEvent *>(Event);
    if (!HasLocalFiles(E->mimeData())) break;
    E->setDropAction(Qt::CopyAction);
    E->accept();
    QStringList Files;
    for (const QUrl &U : E->mimeData()->urls())
      if (U.isLocalFile()) {
        Files.append(U.toLocalFile());
        emit OnReceiveFile(Files.last());
      }
    emit OnReceiveFiles(Files);
    return true;
  }
  default:
    break;
  }
  return QObject::eventFilter(Watched, Event);
}
