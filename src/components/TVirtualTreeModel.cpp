/*
 * Keeps the tree as parent-owned vectors of nodes plus an id map, so a PVirtualNode handle
 * resolves through Find and a QModelIndex carries the node pointer as its internal pointer. Each
 * structural change first passes CheckNotFreeing, wraps its vector edit in the matching begin/end
 * signals, and marks the detached nodes Freeing so that IndexOfNode gives them no index. Only
 * after the views have been told are the nodes passed to FreeNodes. FreeNodes announces each node
 * child-first through FreeNotifier and then erases it from FById, after which its handle no longer
 * resolves.
 */
#include "TVirtualTreeModel.h"

#include <QThread>
#include <atomic>
#include <cstring>

namespace {
// Ids are unique across all trees of the process and never reused, so a handle of a removed
// node (or of another tree's node) resolves to nothing.
std::atomic<quint64> NextNodeId{1};
} // namespace

TVirtualTreeModel::TVirtualTreeModel(QObject *Parent) : QAbstractItemModel(Parent) {}

// Clearing FById drops only raw pointers; the nodes themselves are freed by FRoots' owning
// pointers when the members are destroyed, so FreeNotifier is not called.
TVirtualTreeModel::~TVirtualTreeModel()
{
  // The nodes go without notifications: whoever would be told is being destroyed as well.
  FById.clear();
}

void TVirtualTreeModel::SetNodeDataSize(int Value)
{
  if (Value < 0) throw EVirtualTreeError(QStringLiteral("Invalid node data size %1.").arg(Value));
  // An unchanged size returns before the node check, so setting the current size while nodes exist
  // is allowed.
  if (Value == FNodeDataSize) return;
  // The check uses FById, which still holds the node being announced in FreeNodes, so the size
  // cannot change from a FreeNotifier handler either.
  if (!FById.empty())
    throw EVirtualTreeError(QStringLiteral("The node data size cannot change while the tree has nodes."));
  FNodeDataSize = Value;
}

TVirtualTreeModel::TNode *TVirtualTreeModel::Find(PVirtualNode Node) const
{
  if (Node.IsNone()) return nullptr;
  const auto It = FById.find(Node.Id());
  // A detached node stays in FById until FreeNodes erases it, so Find still succeeds for a node
  // marked Freeing; callers that change the tree check Freeing themselves.
  return It == FById.end() ? nullptr : It->second;
}

void TVirtualTreeModel::CheckNotFreeing() const
{
  // Q_ASSERT_X checks the thread only in debug builds; the freeing check below applies in every
  // build.
  Q_ASSERT_X(QThread::currentThread() == thread(), "TVirtualTreeModel", "changed off its thread");
  // FFreeing is above zero only while FreeNodes runs, that is, from inside a FreeNotifier handler.
  if (FFreeing > 0)
    throw EVirtualTreeError(QStringLiteral("The tree cannot change while it is freeing nodes."));
}

PVirtualNode TVirtualTreeModel::AddChild(PVirtualNode Parent)
{
  CheckNotFreeing();
  TNode *P = nullptr;
  if (!Parent.IsNone()) {
    P = Find(Parent);
    // Freeing rejects a parent that is detached but not yet announced, such as an ancestor of the
    // node whose FreeNotifier is running.
    if (!P || P->Freeing)
      throw EVirtualTreeError(QStringLiteral("Cannot add a child to a tree node that no longer exists."));
  }
  auto &Siblings = ChildrenOf(P);
  auto Node = std::make_unique<TNode>();
  Node->Id = NextNodeId.fetch_add(1, std::memory_order_relaxed);
  Node->Parent = P;
  // The new row is the next free position, which push_back fills below, so Row stays equal to the
  // vector index.
  Node->Row = static_cast<int>(Siblings.size());
  if (FNodeDataSize > 0) {
    // Rounds up to whole max_align_t units; for example, if max_align_t is 16 bytes, a size of 20
    // gives 2 units, or 32 bytes.
    const size_t Units =
        (static_cast<size_t>(FNodeDataSize) + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
    // Zeroed byte by byte: value-initialising the elements need not clear their padding.
    Node->Data = std::make_unique_for_overwrite<std::max_align_t[]>(Units);
    std::memset(Node->Data.get(), 0, Units * sizeof(std::max_align_t));
  }
  // The handle is taken while Node still owns the node, before it is moved into Siblings.
  const PVirtualNode Result(Node->Id);
  // Qt requires the begin signal before the node becomes visible through the vector; a null P
  // gives the invalid index, meaning the root level.
  beginInsertRows(IndexOfNode(P), Node->Row, Node->Row);
  FById.emplace(Node->Id, Node.get());
  Siblings.push_back(std::move(Node));
  endInsertRows();
  return Result;
}

void TVirtualTreeModel::DeleteChildren(PVirtualNode Node)
{
  CheckNotFreeing();
  TNode *N = Find(Node);
  // A childless node returns here because the removal range 0..size-1 would be empty.
  if (!N || N->Freeing || N->Children.empty()) return;
  beginRemoveRows(IndexOfNode(N), 0, static_cast<int>(N->Children.size()) - 1);
  std::vector<std::unique_ptr<TNode>> Removed = std::move(N->Children);
  // A moved-from vector is valid but unspecified, so it is cleared to be known empty.
  N->Children.clear();
  // Marked before endRemoveRows so that any index a view asks for during the signal comes back
  // invalid.
  for (auto &C : Removed)
    C->Freeing = true;
  endRemoveRows();
  // Notifications come after endRemoveRows, so handlers see a model that no longer contains these
  // nodes.
  FreeNodes(std::move(Removed));
}

void TVirtualTreeModel::DeleteNode(PVirtualNode Node)
{
  CheckNotFreeing();
  TNode *N = Find(Node);
  if (!N || N->Freeing) return;
  auto &Siblings = ChildrenOf(N->Parent);
  const int Row = N->Row;
  beginRemoveRows(IndexOfNode(N->Parent), Row, Row);
  std::vector<std::unique_ptr<TNode>> Removed;
  // The owning pointer leaves its slot before erase, so erasing does not free the node.
  Removed.push_back(std::move(Siblings[static_cast<size_t>(Row)]));
  Siblings.erase(Siblings.begin() + Row);
  // Later siblings move down one row; for example, deleting row 1 of 4 renumbers the old rows 2
  // and 3 to 1 and 2, keeping Row equal to the vector index that index() and IndexOfNode rely on.
  for (size_t I = static_cast<size_t>(Row); I < Siblings.size(); ++I)
    Siblings[I]->Row = static_cast<int>(I);
  N->Freeing = true;
  endRemoveRows();
  FreeNodes(std::move(Removed));
}

void TVirtualTreeModel::Clear()
{
  CheckNotFreeing();
  // An empty tree emits no reset.
  if (FRoots.empty()) return;
  // A reset makes the views drop every index at once instead of removing rows one range at a time.
  beginResetModel();
  std::vector<std::unique_ptr<TNode>> Removed = std::move(FRoots);
  FRoots.clear();
  for (auto &R : Removed)
    R->Freeing = true;
  endResetModel();
  FreeNodes(std::move(Removed));
}

void TVirtualTreeModel::FreeNodes(std::vector<std::unique_ptr<TNode>> Nodes)
{
  // Post-order without recursion (deep chains are fine): every node is announced while its data
  // and its parent are still there, then dropped from the id map and freed.
  struct TFrame {
    TNode *Node;
    size_t Next;
  };
  std::vector<TFrame> Stack;
  // The guard restores the count on every exit, including an exception raised by FreeNotifier.
  ++FFreeing;
  struct TGuard {
    int &Count;
    ~TGuard() { --Count; }
  } Guard{FFreeing};
  for (auto &Top : Nodes) {
    Stack.push_back({Top.get(), 0});
    while (!Stack.empty()) {
      TFrame &F = Stack.back();
      // For a root R with children A and B, the order is A announced, B announced, then R.
      if (F.Next < F.Node->Children.size()) {
        TNode *C = F.Node->Children[F.Next++].get();
        // The top-level nodes were already marked by the caller; deeper nodes are marked here.
        C->Freeing = true;
        Stack.push_back({C, 0});
        // push_back may reallocate Stack and leave F dangling, so the loop restarts and reads
        // Stack.back() again.
        continue;
      }
      // Taken before pop_back, which destroys the frame F refers to.
      TNode *Done = F.Node;
      Stack.pop_back();
      // The node is still in FById here, so IsValid and NodeData work inside the handler.
      if (FreeNotifier) FreeNotifier(PVirtualNode(Done->Id));
      FById.erase(Done->Id);
      // Its children are already out of the map; free them now to keep the peak low.
      Done->Children.clear();
    }
  }
  // Nodes (and what is left of their subtrees) are freed here.
}

void *TVirtualTreeModel::NodeData(PVirtualNode Node) const
{
  const TNode *N = Find(Node);
  // Data is null when the size was 0 at insertion.
  return N ? static_cast<void *>(N->Data.get()) : nullptr;
}

PVirtualNode TVirtualTreeModel::NodeParent(PVirtualNode Node) const
{
  const TNode *N = Find(Node);
  return (N && N->Parent) ? PVirtualNode(N->Parent->Id) : PVirtualNode();
}

int TVirtualTreeModel::ChildCount(PVirtualNode Node) const
{
  // None means the root level, whereas a removed handle below counts 0 rather than the roots.
  if (Node.IsNone()) return static_cast<int>(FRoots.size());
  const TNode *N = Find(Node);
  return N ? static_cast<int>(N->Children.size()) : 0;
}

PVirtualNode TVirtualTreeModel::Child(PVirtualNode Node, int Index) const
{
  const TNode *N = Node.IsNone() ? nullptr : Find(Node);
  // A removed handle yields none instead of falling through to the root level.
  if (!Node.IsNone() && !N) return {};
  const auto &Children = ChildrenOf(N);
  if (Index < 0 || static_cast<size_t>(Index) >= Children.size()) return {};
  return PVirtualNode(Children[static_cast<size_t>(Index)]->Id);
}

int TVirtualTreeModel::NodeIndex(PVirtualNode Node) const
{
  const TNode *N = Find(Node);
  return N ? N->Row : -1;
}

QModelIndex TVirtualTreeModel::IndexOfNode(const TNode *Node) const
{
  // Null (the root) and freeing nodes both give the invalid index, which Qt treats as the root.
  if (!Node || Node->Freeing) return {};
  return createIndex(Node->Row, 0, const_cast<TNode *>(Node));
}

QModelIndex TVirtualTreeModel::IndexOf(PVirtualNode Node) const
{
  return IndexOfNode(Find(Node));
}

PVirtualNode TVirtualTreeModel::NodeOf(const QModelIndex &Index) const
{
  // An index from another model is rejected because NodeAt would misread its internal pointer.
  if (!Index.isValid() || Index.model() != this) return {};
  return PVirtualNode(NodeAt(Index)->Id);
}

QString TVirtualTreeModel::NodeText(PVirtualNode Node) const
{
  // The default stays when no provider is set or the node has been removed; the provider may
  // overwrite it.
  QString Text = QStringLiteral("Node");
  if (TextProvider && IsValid(Node)) TextProvider(Node, Text);
  return Text;
}

void TVirtualTreeModel::NodeChanged(PVirtualNode Node)
{
  const QModelIndex I = IndexOf(Node);
  // Only nodes that are valid and not being freed have an index to refresh.
  if (I.isValid()) emit dataChanged(I, I, {Qt::DisplayRole});
}

QModelIndex TVirtualTreeModel::index(int Row, int Column, const QModelIndex &Parent) const
{
  if (Column != 0 || Row < 0) return {};
  const TNode *P = Parent.isValid() ? NodeAt(Parent) : nullptr;
  const auto &Children = ChildrenOf(P);
  if (static_cast<size_t>(Row) >= Children.size()) return {};
  return createIndex(Row, 0, Children[static_cast<size_t>(Row)].get());
}

QModelIndex TVirtualTreeModel::parent(const QModelIndex &Child) const
{
  if (!Child.isValid()) return {};
  // A root node's Parent is null, which gives the invalid index.
  return IndexOfNode(NodeAt(Child)->Parent);
}

int TVirtualTreeModel::rowCount(const QModelIndex &Parent) const
{
  // By Qt convention only column 0 has children.
  if (Parent.isValid() && Parent.column() != 0) return 0;
  return static_cast<int>(ChildrenOf(Parent.isValid() ? NodeAt(Parent) : nullptr).size());
}

int TVirtualTreeModel::columnCount(const QModelIndex &) const
{
  return 1;
}

bool TVirtualTreeModel::hasChildren(const QModelIndex &Parent) const
{
  return rowCount(Parent) > 0;
}

QVariant TVirtualTreeModel::data(const QModelIndex &Index, int Role) const
{
  if (!Index.isValid() || Role != Qt::DisplayRole) return {};
  return NodeText(PVirtualNode(NodeAt(Index)->Id));
}

Qt::ItemFlags TVirtualTreeModel::flags(const QModelIndex &Index) const
{
  if (!Index.isValid()) return Qt::NoItemFlags;
  // Items are neither editable nor draggable.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
