#pragma once

#include "components/PVirtualNode.h"
#include "components/TVirtualTreeModel.h"

#include <QPointer>
#include <QTreeView>
#include <functional>
#include <type_traits>

#include <QMenu>

// Which text a tree asks for in OnGetText.
enum class TVSTTextType { ttNormal, ttStatic };

// Column number passed to OnGetText by a tree without header columns.
constexpr int NoColumn = -1;

// The string tree of groups and codes: a header-less, whole-row, single-selection tree view whose
// nodes carry only a data block of NodeDataSize bytes; the text of a node is asked from OnGetText
// whenever it is shown ("Node" unless the handler replaces it). Nodes are PVirtualNode handles
// that stay safe to keep after their node is removed (see IsValid).
// Events: OnChange when the selection changes (mouse, keyboard, a right click, which selects the
// node under the mouse before the popup menu opens, or SetSelected), OnGetText, and OnFreeNode
// before each node is freed (children before their parent). Removing nodes raises no OnChange.
// User-interface thread only.
class TVirtualStringTree : public QTreeView {
  Q_OBJECT
public:
  using TVTChangeEvent = std::function<void(TVirtualStringTree *Sender, PVirtualNode Node)>;
  using TVSTGetTextEvent = std::function<void(TVirtualStringTree *Sender, PVirtualNode Node, int Column,
                                              TVSTTextType TextType, QString &CellText)>;
  using TVTFreeNodeEvent = std::function<void(TVirtualStringTree *Sender, PVirtualNode Node)>;
  using TVSTGetHintEvent =
      std::function<void(TVirtualStringTree *Sender, PVirtualNode Node, QString &HintText)>;

  explicit TVirtualStringTree(QWidget *Parent = nullptr);

  TVTChangeEvent OnChange;
  TVSTGetTextEvent OnGetText;
  TVTFreeNodeEvent OnFreeNode;
  // The tooltip of the node under the mouse; an empty text shows none.
  TVSTGetHintEvent OnGetHint;

  // Bytes of data per node; set before the first node is added (EVirtualTreeError otherwise).
  int NodeDataSize() const { return FModel->NodeDataSize(); }
  void SetNodeDataSize(int Value) { FModel->SetNodeDataSize(Value); }

  // Appends a node as the last child of Parent, or after the root nodes when Parent is none.
  // Its data block is zero-filled. EVirtualTreeError when Parent has been removed.
  PVirtualNode AddChild(PVirtualNode Parent);
  // The node's data block; null for none, a removed node, or a data size of 0.
  void *GetNodeData(PVirtualNode Node) const { return FModel->NodeData(Node); }
  template <class T> T *GetNodeData(PVirtualNode Node) const
  {
    static_assert(std::is_trivially_copyable_v<T>, "node data must be a plain record");
    Q_ASSERT(sizeof(T) <= static_cast<size_t>(NodeDataSize()));
    return sizeof(T) <= static_cast<size_t>(NodeDataSize()) ? static_cast<T *>(GetNodeData(Node)) : nullptr;
  }
  // Removes every child of Node (with their children); Node stays and is left collapsed.
  void DeleteChildren(PVirtualNode Node);
  // Removes Node with all its children.
  void DeleteNode(PVirtualNode Node);
  // Removes every node.
  void Clear();

  // False for none and for nodes that have been removed.
  bool IsValid(PVirtualNode Node) const { return FModel->IsValid(Node); }
  // The selected node, or none.
  PVirtualNode GetFirstSelected() const;
  bool Selected(PVirtualNode Node) const;
  // Selects Node alone (or clears the selection), making it current; raises OnChange on a change.
  void SetSelected(PVirtualNode Node, bool Value = true);
  void ClearSelection();
  // The parent of a node; none for root nodes.
  PVirtualNode NodeParent(PVirtualNode Node) const { return FModel->NodeParent(Node); }
  // Children of Node, of the root level when Node is none.
  int ChildCount(PVirtualNode Node) const { return FModel->ChildCount(Node); }
  PVirtualNode Child(PVirtualNode Node, int Index) const { return FModel->Child(Node, Index); }
  int RootNodeCount() const { return FModel->ChildCount({}); }
  int TotalCount() const { return FModel->TotalCount(); }
  bool Expanded(PVirtualNode Node) const;
  void SetExpanded(PVirtualNode Node, bool Value);
  // The node's text as shown (after OnGetText).
  QString Text(PVirtualNode Node) const { return FModel->NodeText(Node); }
  // The node at a point of the viewport, or none.
  PVirtualNode GetNodeAt(const QPoint &Pos) const { return FModel->NodeOf(indexAt(Pos)); }

  // Redraws the nodes (after a record's name changed); InvalidateNode refreshes one node's text.
  void Repaint();
  void InvalidateNode(PVirtualNode Node) { FModel->NodeChanged(Node); }

  // The menu shown on a right click (after the node under the mouse is selected); none by default.
  QMenu *PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(QMenu *Menu) { FPopupMenu = Menu; }

  // The model, for views and tests; change the tree through the methods above.
  TVirtualTreeModel *Model() const { return FModel; }
  QModelIndex IndexOf(PVirtualNode Node) const { return FModel->IndexOf(Node); }

protected:
  void mousePressEvent(QMouseEvent *Event) override;
  void contextMenuEvent(QContextMenuEvent *Event) override;
  bool viewportEvent(QEvent *Event) override;

private:
  void SelectionChanged();
  bool IsInside(PVirtualNode Node, PVirtualNode Root, bool ChildrenOnly) const;
  void RemoveNodes(PVirtualNode Root, bool ChildrenOnly, const std::function<void()> &Remove);

  TVirtualTreeModel *FModel;
  QPointer<QMenu> FPopupMenu;
  int FStructureChanges = 0;
};
