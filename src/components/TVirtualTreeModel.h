#pragma once

#include "components/PVirtualNode.h"
#include "model/Exception.h"

#include <QAbstractItemModel>
#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

// Misuse of the tree: a node-data size changed while nodes exist, a child added to a removed node.
class EVirtualTreeError : public Exception {
public:
  using Exception::Exception;
};

// The item model behind TVirtualStringTree: a tree of nodes that hold no text, only a zero-filled
// data block of NodeDataSize bytes each. Nodes are addressed by PVirtualNode handles; a handle of
// a removed node resolves to nothing. Every node knows its parent and its row, and every parent
// keeps its children in a vector, so adding, finding and removing cost no row searches.
// One column; the display text comes from TextProvider ("Node" when none is set).
// User-interface thread only (the thread the model lives in).
class TVirtualTreeModel : public QAbstractItemModel {
  Q_OBJECT
public:
  explicit TVirtualTreeModel(QObject *Parent = nullptr);
  ~TVirtualTreeModel() override;

  // Asked for a node's display text. Default text: "Node".
  std::function<void(PVirtualNode Node, QString &Text)> TextProvider;
  // Told about each node about to be freed, children before their parent; the node is still
  // valid (its data readable) but no longer part of the model. Changing the tree from the handler
  // raises EVirtualTreeError.
  std::function<void(PVirtualNode Node)> FreeNotifier;

  int NodeDataSize() const { return FNodeDataSize; }
  // Raises EVirtualTreeError when nodes exist or the size is negative.
  void SetNodeDataSize(int Value);

  // Appends a node as the last child of Parent, or as the last root node when Parent is none.
  // Raises EVirtualTreeError when Parent is a removed node.
  PVirtualNode AddChild(PVirtualNode Parent);
  // Removes the children (with their children) of Node; nothing for a removed node.
  void DeleteChildren(PVirtualNode Node);
  // Removes Node with its children; nothing for none or a removed node.
  void DeleteNode(PVirtualNode Node);
  void Clear();

  bool IsValid(PVirtualNode Node) const { return Find(Node) != nullptr; }
  // The node's data block (NodeDataSize bytes, zero-filled when added); null for none, a removed
  // node or a data size of 0.
  void *NodeData(PVirtualNode Node) const;
  // None for root nodes, none and removed nodes.
  PVirtualNode NodeParent(PVirtualNode Node) const;
  // Children of Node; of the root level when Node is none. 0 for a removed node.
  int ChildCount(PVirtualNode Node) const;
  PVirtualNode Child(PVirtualNode Node, int Index) const;
  // Index of Node among its siblings, -1 for none and removed nodes.
  int NodeIndex(PVirtualNode Node) const;
  int TotalCount() const { return static_cast<int>(FById.size()); }

  QModelIndex IndexOf(PVirtualNode Node) const;
  PVirtualNode NodeOf(const QModelIndex &Index) const;
  QString NodeText(PVirtualNode Node) const;
  // Tells views that the node's text may have changed.
  void NodeChanged(PVirtualNode Node);

  QModelIndex index(int Row, int Column, const QModelIndex &Parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex &Child) const override;
  int rowCount(const QModelIndex &Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &Parent = QModelIndex()) const override;
  bool hasChildren(const QModelIndex &Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &Index, int Role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &Index) const override;

private:
  struct TNode {
    quint64 Id = 0;
    TNode *Parent = nullptr;
    int Row = 0;
    bool Freeing = false;
    std::vector<std::unique_ptr<TNode>> Children;
    std::unique_ptr<std::max_align_t[]> Data;
  };

  TNode *Find(PVirtualNode Node) const;
  TNode *NodeAt(const QModelIndex &Index) const { return static_cast<TNode *>(Index.internalPointer()); }
  std::vector<std::unique_ptr<TNode>> &ChildrenOf(TNode *Node) { return Node ? Node->Children : FRoots; }
  const std::vector<std::unique_ptr<TNode>> &ChildrenOf(const TNode *Node) const
  {
    return Node ? Node->Children : FRoots;
  }
  QModelIndex IndexOfNode(const TNode *Node) const;
  void FreeNodes(std::vector<std::unique_ptr<TNode>> Nodes);
  void CheckNotFreeing() const;

  int FNodeDataSize = 0;
  int FFreeing = 0;
  std::vector<std::unique_ptr<TNode>> FRoots;
  std::unordered_map<quint64, TNode *> FById;
};
