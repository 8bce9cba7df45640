/*
 * Tests the tree component with its node-data and callback features: nodes are added under
 * parents, each carries a fixed-size zeroed data block, and removals, selection and freeing are
 * observed through the OnGetText, OnFreeNode and OnChange callbacks. Each test gets a fresh tree
 * from the fixture, sized for 80-byte records. Node handles are checked after removal and must
 * read as invalid rather than stale. The GUI tests show the tree and drive it with real key and
 * mouse events.
 */
#include "components/TVirtualStringTree.h"

#include <QAbstractItemModelTester>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The shape of the record the program keeps in each node: plain, fixed size, with short names.
struct TTestRecord {
  quint8 Kind;
  // 64 characters plus the terminator; Add truncates longer names through qstrncpy.
  char Name[65];
  qint32 ID;
  qint32 TabID;
  quint8 Version;
};
// The record must fit in the 80-byte blocks the fixture asks for, or writes through GetNodeData
// would run past the block.
static_assert(sizeof(TTestRecord) <= 80);

class TreeTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Set before any node exists; the data-size test shows a later call, once nodes exist, throws
    // EVirtualTreeError.
    Tree.SetNodeDataSize(80);
    // Gives the viewport a known height, so row rectangles exist and the empty-space click in the
    // popup test lands below the rows.
    Tree.resize(300, 400);
  }
  PVirtualNode Add(PVirtualNode Parent, const char *Name)
  {
    const PVirtualNode N = Tree.AddChild(Parent);
    // GetNodeData yields null for an invalid node, so the copy is skipped.
    if (auto *R = Tree.GetNodeData<TTestRecord>(N)) qstrncpy(R->Name, Name, sizeof(R->Name));
    return N;
  }
  QString NameOf(PVirtualNode N) const { return QString::fromLatin1(Tree.GetNodeData<TTestRecord>(N)->Name); }

  TVirtualStringTree Tree;
};

} // namespace

TEST_F(TreeTest, ModelStaysConsistentThroughEveryOperation)
{
  // Fatal mode aborts at the first inconsistency the tester sees in any signal emitted by the
  // operations below.
  QAbstractItemModelTester Tester(Tree.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  // Makes every display query go through the callback while the model changes.
  Tree.OnGetText = [](TVirtualStringTree *, PVirtualNode, int, TVSTTextType, QString &Text) { Text += "!"; };
  std::vector<PVirtualNode> Groups;
  // Four groups of five children: 24 nodes in all.
  for (int G = 0; G < 4; ++G) {
    Groups.push_back(Tree.AddChild(nullptr));
    for (int C = 0; C < 5; ++C)
      Tree.AddChild(Groups.back());
  }
  Tree.SetExpanded(Groups[1], true);
  // Removes the middle row of an expanded group, leaving four children whose rows must shift down
  // by one.
  Tree.DeleteNode(Tree.Child(Groups[1], 2));
  // Removing a whole root row moves Groups[3] from row 3 to row 2.
  Tree.DeleteNode(Groups[2]);
  // Emptying a group and then adding to it again checks remove-then-insert on the same parent.
  Tree.DeleteChildren(Groups[0]);
  Tree.AddChild(Groups[0]);
  Tree.InvalidateNode(Groups[3]);
  EXPECT_EQ(Tree.RootNodeCount(), 3);
  EXPECT_EQ(Tree.ChildCount(Groups[1]), 4);
  // Rows renumbered after a removal in the middle.
  for (int I = 0; I < Tree.ChildCount(Groups[1]); ++I) {
    const PVirtualNode C = Tree.Child(Groups[1], I);
    EXPECT_EQ(Tree.IndexOf(C).row(), I);
    EXPECT_EQ(Tree.NodeParent(C), Groups[1]);
  }
  // Groups[2] was removed, so the fourth group now sits at row 2.
  EXPECT_EQ(Tree.IndexOf(Groups[3]).row(), 2);
  Tree.Clear();
  EXPECT_EQ(Tree.TotalCount(), 0);
  Tree.AddChild(nullptr);
  // After Clear the model must still report new rows.
  EXPECT_EQ(Tree.Model()->rowCount(), 1);
}

TEST_F(TreeTest, NodesAreAppendedInOrderWithZeroFilledData)
{
  const PVirtualNode A = Add(nullptr, "A");
  const PVirtualNode B = Add(nullptr, "B");
  const PVirtualNode A1 = Add(A, "A1");
  const PVirtualNode A2 = Add(A, "A2");
  EXPECT_EQ(Tree.Child(nullptr, 0), A);
  EXPECT_EQ(Tree.Child(nullptr, 1), B);
  EXPECT_EQ(Tree.Child(A, 1), A2);
  EXPECT_EQ(Tree.NodeParent(A1), A);
  EXPECT_TRUE(Tree.NodeParent(A).IsNone());
  EXPECT_EQ(NameOf(A2), "A2");

  // Data blocks start zeroed, also where freed blocks are reused.
  for (int I = 0; I < 50; ++I)
    std::memset(Tree.GetNodeData(Tree.AddChild(B)), 0xFF, 80);
  // Frees 50 blocks that were filled with 0xFF; the 50 additions below may reuse them and must
  // still see zeros.
  Tree.DeleteChildren(B);
  for (int N = 0; N < 50; ++N) {
    const auto *Bytes = static_cast<const unsigned char *>(Tree.GetNodeData(Tree.AddChild(B)));
    ASSERT_NE(Bytes, nullptr);
    for (int I = 0; I < 80; ++I)
      ASSERT_EQ(Bytes[I], 0) << I;
  }
  // A null handle has no data block.
  EXPECT_EQ(Tree.GetNodeData(nullptr), nullptr);
  EXPECT_THROW(Tree.SetNodeDataSize(100), EVirtualTreeError);
}

TEST_F(TreeTest, TextIsNodeUnlessReplacedAndIsTheRowsAccessibleName)
{
  const PVirtualNode A = Add(nullptr, "Alpha");
  const PVirtualNode Empty = Add(nullptr, "");
  // With no OnGetText handler the text falls back to "Node".
  EXPECT_EQ(Tree.Text(A), "Node");
  Tree.OnGetText = [this](TVirtualStringTree *Sender, PVirtualNode Node, int Column, TVSTTextType,
                          QString &Text) {
    EXPECT_EQ(Sender, &Tree);
    EXPECT_EQ(Column, NoColumn);
    // Leaving Text untouched keeps the default, which is why the empty name still shows "Node".
    if (!NameOf(Node).isEmpty()) Text = NameOf(Node);
  };
  EXPECT_EQ(Tree.Text(A), "Alpha");
  EXPECT_EQ(Tree.Text(Empty), "Node");
  // The model's display role goes through the same callback, so the row's accessible name matches
  // Text.
  EXPECT_EQ(Tree.Model()->data(Tree.IndexOf(A), Qt::DisplayRole).toString(), "Alpha");
}

TEST_F(TreeTest, RemovedNodesAreDetectedNotUsed)
{
  const PVirtualNode G = Add(nullptr, "G");
  const PVirtualNode C = Add(G, "C");
  const PVirtualNode Other = Add(nullptr, "Other");
  const PVirtualNode OtherChild = Add(Other, "X");

  Tree.DeleteChildren(G);
  // A removed handle answers every query with an empty result and is never dereferenced.
  EXPECT_FALSE(Tree.IsValid(C));
  EXPECT_EQ(Tree.GetNodeData(C), nullptr);
  EXPECT_TRUE(Tree.NodeParent(C).IsNone());
  EXPECT_EQ(Tree.ChildCount(C), 0);
  EXPECT_FALSE(Tree.Selected(C));
  EXPECT_FALSE(Tree.IndexOf(C).isValid());
  // Adding under a removed node throws rather than creating an orphan.
  EXPECT_THROW(Tree.AddChild(C), EVirtualTreeError);
  const int Before = Tree.TotalCount();
  Tree.DeleteNode(C);     // nothing happens
  Tree.DeleteChildren(C); // nothing happens
  Tree.SetExpanded(C, true);
  EXPECT_EQ(Tree.TotalCount(), Before);
  EXPECT_TRUE(Tree.IsValid(G));
  Tree.DeleteNode(Other);
  EXPECT_FALSE(Tree.IsValid(Other));
  EXPECT_FALSE(Tree.IsValid(OtherChild));
  Tree.Clear();
  EXPECT_FALSE(Tree.IsValid(G));
  EXPECT_EQ(Tree.GetNodeData(G), nullptr);

  // Ids are never handed out again, in this tree or another one.
  const PVirtualNode New = Tree.AddChild(nullptr);
  for (PVirtualNode Old : {G, C, Other, OtherChild})
    EXPECT_NE(New, Old);
  TVirtualStringTree Second;
  Second.SetNodeDataSize(80);
  // A handle from one tree is not valid in another.
  EXPECT_FALSE(Second.IsValid(New));
  EXPECT_EQ(Second.GetNodeData(New), nullptr);
}

TEST_F(TreeTest, DeleteChildrenKeepsTheNodeAndLeavesItCollapsed)
{
  const PVirtualNode G = Add(nullptr, "G");
  for (int I = 0; I < 3; ++I)
    Add(G, "C");
  Tree.SetExpanded(G, true);
  ASSERT_TRUE(Tree.Expanded(G));
  Tree.DeleteChildren(G);
  EXPECT_TRUE(Tree.IsValid(G));
  EXPECT_EQ(Tree.ChildCount(G), 0);
  // DeleteChildren also collapses the node.
  EXPECT_FALSE(Tree.Expanded(G));
  // New children (as a reload adds them) do not reopen it.
  Add(G, "D");
  // Adding children afterwards does not restore the earlier expanded state.
  EXPECT_FALSE(Tree.Expanded(G));
  Tree.SetExpanded(G, true);
  EXPECT_TRUE(Tree.Expanded(G));
}

TEST_F(TreeTest, FreeNodeIsRaisedForEachNodeChildrenFirstWhileItsDataIsThere)
{
  const PVirtualNode A = Add(nullptr, "A");
  Add(A, "A1");
  const PVirtualNode A2 = Add(A, "A2");
  Add(A2, "A2x");
  const PVirtualNode B = Add(nullptr, "B");
  Add(B, "B1");

  QStringList Freed;
  Tree.OnFreeNode = [&](TVirtualStringTree *Sender, PVirtualNode Node) {
    EXPECT_EQ(Sender, &Tree);
    // Raised before the node is invalidated, so its data can still be read.
    ASSERT_TRUE(Tree.IsValid(Node));
    Freed << NameOf(Node);
    // The tree rejects structural changes while it is freeing nodes.
    EXPECT_THROW(Tree.AddChild(nullptr), EVirtualTreeError);
  };
  Tree.DeleteNode(A);
  // Children are freed before their parent, depth first: A1, then A2x before A2, then A.
  EXPECT_EQ(Freed, QStringList({"A1", "A2x", "A2", "A"}));
  Freed.clear();
  Tree.DeleteChildren(B);
  EXPECT_EQ(Freed, QStringList({"B1"}));
  Freed.clear();
  Add(B, "B2");
  Tree.Clear();
  EXPECT_EQ(Freed, QStringList({"B2", "B"}));
  EXPECT_EQ(Tree.TotalCount(), 0);
}

TEST_F(TreeTest, SelectionChangesRaiseOnChangeButRemovalsDoNot)
{
  const PVirtualNode A = Add(nullptr, "A");
  const PVirtualNode B = Add(nullptr, "B");
  const PVirtualNode B1 = Add(B, "B1");
  // Key and mouse events need an exposed window, or they reach no visible rows.
  Tree.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Tree));
  std::vector<PVirtualNode> Changes;
  Tree.OnChange = [&](TVirtualStringTree *Sender, PVirtualNode Node) {
    EXPECT_EQ(Sender, &Tree);
    // OnChange runs after the selection is updated, so the first selected node is the one passed
    // in.
    EXPECT_EQ(Tree.GetFirstSelected(), Node);
    Changes.push_back(Node);
  };

  Tree.SetSelected(A);
  EXPECT_EQ(Changes, std::vector<PVirtualNode>({A}));
  // Keyboard.
  Tree.setFocus();
  // B is collapsed, so Down moves from A to B, the next visible row.
  QTest::keyClick(&Tree, Qt::Key_Down);
  EXPECT_EQ(Tree.GetFirstSelected(), B);
  // Mouse: a left click on the first row.
  QTest::mouseClick(Tree.viewport(), Qt::LeftButton, {}, Tree.visualRect(Tree.IndexOf(A)).center());
  EXPECT_EQ(Changes, std::vector<PVirtualNode>({A, B, A}));
  // Clicking the selected node again is no change.
  QTest::mouseClick(Tree.viewport(), Qt::LeftButton, {}, Tree.visualRect(Tree.IndexOf(A)).center());
  EXPECT_EQ(Changes.size(), 3u);

  Tree.SetExpanded(B, true);
  Tree.SetSelected(B1);
  Changes.clear();
  // Removing the selected B1 clears the selection without raising OnChange.
  Tree.DeleteChildren(B);
  EXPECT_TRUE(Changes.empty());
  EXPECT_TRUE(Tree.GetFirstSelected().IsNone());
  // Removing other nodes leaves the selection alone.
  Tree.SetSelected(A);
  Changes.clear();
  Tree.DeleteNode(B);
  EXPECT_TRUE(Changes.empty());
  EXPECT_EQ(Tree.GetFirstSelected(), A);
  Tree.Clear();
  EXPECT_TRUE(Changes.empty());
  EXPECT_TRUE(Tree.GetFirstSelected().IsNone());
}

TEST_F(TreeTest, RightClickSelectsTheNodeBeforeThePopupMenuOpens)
{
  const PVirtualNode A = Add(nullptr, "A");
  const PVirtualNode B = Add(nullptr, "B");
  QMenu Menu;
  Menu.addAction("Rename");
  Tree.SetPopupMenu(&Menu);
  Tree.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Tree));
  Tree.SetSelected(A);

  std::vector<PVirtualNode> Changes;
  Tree.OnChange = [&](TVirtualStringTree *, PVirtualNode Node) { Changes.push_back(Node); };
  PVirtualNode SelectedWhenMenuOpened;
  QObject::connect(&Menu, &QMenu::aboutToShow, [&] { SelectedWhenMenuOpened = Tree.GetFirstSelected(); });

  const QPoint Pos = Tree.visualRect(Tree.IndexOf(B)).center();
  // The sequence press, context-menu event, release follows a real right click; the press must
  // select B before the menu's aboutToShow runs.
  QTest::mousePress(Tree.viewport(), Qt::RightButton, {}, Pos);
  QContextMenuEvent Event(QContextMenuEvent::Mouse, Pos, Tree.viewport()->mapToGlobal(Pos));
  QApplication::sendEvent(Tree.viewport(), &Event);
  QTest::mouseRelease(Tree.viewport(), Qt::RightButton, {}, Pos);

  EXPECT_EQ(Changes, std::vector<PVirtualNode>({B}));
  EXPECT_EQ(SelectedWhenMenuOpened, B);
  EXPECT_TRUE(Menu.isVisible());
  Menu.close();

  // A right click on empty space keeps the selection.
  Changes.clear();
  // Five pixels above the bottom of the viewport lies below both rows, so the press hits no node.
  QTest::mousePress(Tree.viewport(), Qt::RightButton, {}, QPoint(10, Tree.viewport()->height() - 5));
  EXPECT_TRUE(Changes.empty());
  EXPECT_EQ(Tree.GetFirstSelected(), B);
}
