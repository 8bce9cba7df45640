/*
 * Shows a TVirtualTreeModel in a header-less, single-selection, read-only QTreeView and routes the
 * model's text requests and node freeing to the OnGetText and OnFreeNode callbacks. Selection
 * changes reach OnChange with the first selected node, except while RemoveNodes runs: it counts
 * itself in FStructureChanges, drops the selection and current row when they lie among the removed
 * nodes, then runs the removal. Right clicks select the row under the mouse before FPopupMenu
 * opens, and tool tips come from OnGetHint.
 */
#include "TVirtualStringTree.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>

TVirtualStringTree::TVirtualStringTree(QWidget *Parent)
    : QTreeView(Parent), FModel(new TVirtualTreeModel(this))
{
  // Text is always asked for with NoColumn and ttNormal; without OnGetText, Text is left as the
  // model passed it.
  FModel->TextProvider = [this](PVirtualNode Node, QString &Text) {
    if (OnGetText) OnGetText(this, Node, NoColumn, TVSTTextType::ttNormal, Text);
  };
  FModel->FreeNotifier = [this](PVirtualNode Node) {
    if (OnFreeNode) OnFreeNode(this, Node);
  };
  setModel(FModel);
  setHeaderHidden(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setAllColumnsShowFocus(true);
  setUniformRowHeights(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setContextMenuPolicy(Qt::DefaultContextMenu);

  // setModel installs a new selection model, so the connection is made after it.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TVirtualStringTree::SelectionChanged);
}

PVirtualNode TVirtualStringTree::AddChild(PVirtualNode Parent)
{
  return FModel->AddChild(Parent);
}

bool TVirtualStringTree::IsInside(PVirtualNode Node, PVirtualNode Root, bool ChildrenOnly) const
{
  // A none Root stands for the whole tree, as Clear passes, so every node is inside.
  if (Root.IsNone()) return true;
  // With ChildrenOnly, Root itself is outside; descendants are found by walking parents upward.
  if (!ChildrenOnly && Node == Root) return true;
  for (PVirtualNode P = FModel->NodeParent(Node); !P.IsNone(); P = FModel->NodeParent(P))
    if (P == Root) return true;
  return false;
}

void TVirtualStringTree::RemoveNodes(PVirtualNode Root, bool ChildrenOnly,
                                     const std::function<void()> &Remove)
{
  // Removing nodes is no selection change the program hears of (a removed node's handle simply
  // stops being valid). Qt would move a removed current row's selection to a neighbour; the
  // selection and current row are dropped instead when they are among the removed nodes.
  ++FStructureChanges;
  // Restores the count on every exit, including an exception from Remove, so a failed removal does
  // not mute OnChange afterwards.
  struct TGuard {
    int &Count;
    ~TGuard() { --Count; }
  } Guard{FStructureChanges};
  const PVirtualNode Current = FModel->NodeOf(currentIndex());
  const PVirtualNode Sel = GetFirstSelected();
  // Cleared before the removal so Qt has nothing to move to a neighbour; a selection outside the
  // removed nodes is kept.
  if (!Sel.IsNone() && IsInside(Sel, Root, ChildrenOnly)) selectionModel()->clearSelection();
  if (!Current.IsNone() && IsInside(Current, Root, ChildrenOnly))
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  Remove();
}

void TVirtualStringTree::DeleteChildren(PVirtualNode Node)
{
  if (!FModel->IsValid(Node)) return;
  RemoveNodes(Node, true, [&] { FModel->DeleteChildren(Node); });
  const QModelIndex I = FModel->IndexOf(Node);
  // The node itself remains, now without children, and is shown collapsed.
  if (I.isValid()) collapse(I);
}

void TVirtualStringTree::DeleteNode(PVirtualNode Node)
{
  if (!FModel->IsValid(Node)) return;
  RemoveNodes(Node, false, [&] { FModel->DeleteNode(Node); });
}

void TVirtualStringTree::Clear()
{
  RemoveNodes({}, false, [&] { FModel->Clear(); });
}

PVirtualNode TVirtualStringTree::GetFirstSelected() const
{
  const QModelIndexList Rows = selectionModel()->selectedRows();
  // Only the first selected row counts; no selection gives a none handle.
  return Rows.isEmpty() ? PVirtualNode() : FModel->NodeOf(Rows.first());
}

bool TVirtualStringTree::Selected(PVirtualNode Node) const
{
  const QModelIndex I = FModel->IndexOf(Node);
  return I.isValid() && selectionModel()->isSelected(I);
}

void TVirtualStringTree::SetSelected(PVirtualNode Node, bool Value)
{
  const QModelIndex I = FModel->IndexOf(Node);
  if (!I.isValid()) return;
  // Selecting also makes the row current and drops any other selection; deselecting leaves the
  // current row where it is.
  if (Value)
    selectionModel()->setCurrentIndex(I, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  else
    selectionModel()->select(I, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

void TVirtualStringTree::ClearSelection()
{
  selectionModel()->clearSelection();
}

bool TVirtualStringTree::Expanded(PVirtualNode Node) const
{
  const QModelIndex I = FModel->IndexOf(Node);
  return I.isValid() && isExpanded(I);
}

void TVirtualStringTree::SetExpanded(PVirtualNode Node, bool Value)
{
  const QModelIndex I = FModel->IndexOf(Node);
  if (I.isValid()) setExpanded(I, Value);
}

void TVirtualStringTree::Repaint()
{
  viewport()->update();
}

void TVirtualStringTree::mousePressEvent(QMouseEvent *Event)
{
  // QTreeView's own press handling is skipped for the right button; the context menu event that
  // follows opens the popup on the node just selected.
  if (Event->button() == Qt::RightButton) {
    // A right click selects the node under the mouse first, so the popup menu acts on it.
    const QModelIndex I = indexAt(Event->position().toPoint());
    if (I.isValid())
      selectionModel()->setCurrentIndex(I, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Event->accept();
    return;
  }
  QTreeView::mousePressEvent(Event);
}

void TVirtualStringTree::contextMenuEvent(QContextMenuEvent *Event)
{
  if (!FPopupMenu) {
    QTreeView::contextMenuEvent(Event);
    return;
  }
  // popup returns at once; accepting keeps the event from going on to the parent.
  FPopupMenu->popup(Event->globalPos());
  Event->accept();
}

bool TVirtualStringTree::viewportEvent(QEvent *Event)
{
  // Other events, and tool tips when no OnGetHint is set, take QTreeView's normal path.
  if (Event->type() != QEvent::ToolTip || !OnGetHint) return QTreeView::viewportEvent(Event);
  auto *Help = static_cast<QHelpEvent *>(Event);
  const PVirtualNode Node = GetNodeAt(Help->pos());
  QString Hint;
  // Off any node the hint stays empty, so a tip already shown is hidden.
  if (Node) OnGetHint(this, Node, Hint);
  if (Hint.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(Help->globalPos(), Hint, viewport(), visualRect(IndexOf(Node)));
  return true;
}

void TVirtualStringTree::SelectionChanged()
{
  // Selection changes caused by RemoveNodes are not reported.
  if (FStructureChanges > 0) return;
  if (OnChange) OnChange(this, GetFirstSelected());
}
