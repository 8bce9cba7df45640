// Speed of the tree component (the code editor's benchmarks are in editor/EditorBench.cpp).
#include "components/TVirtualStringTree.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// 100 groups of 1,000 codes added, then cleared.
void BM_TreeFillAndClear(benchmark::State &State)
{
  TVirtualStringTree Tree;
  // Each node gets 80 bytes of data, which the fill loop writes into.
  Tree.SetNodeDataSize(80);
  Tree.OnGetText = [](TVirtualStringTree *, PVirtualNode, int, TVSTTextType, QString &Text) {
    Text = "Code";
  };
  Tree.resize(300, 600);
  // The tree is shown and pending events are processed before timing, so setup work stays out of
  // the figure.
  Tree.show();
  QApplication::processEvents();
  for (auto _ : State) {
    for (int G = 0; G < 100; ++G) {
      const PVirtualNode Group = Tree.AddChild(nullptr);
      for (int C = 0; C < 1000; ++C)
        static_cast<char *>(Tree.GetNodeData(Tree.AddChild(Group)))[0] = 1;
    }
    // A synchronous paint of the filled tree is counted within each iteration.
    Tree.viewport()->repaint();
    Tree.Clear();
  }
  // 100 groups, each counted with its 1,000 children, make 100,100 nodes.
  State.counters["Nodes"] = 100 * 1001;
}

// The reload pattern: every group's children deleted and re-added, groups stay.
void BM_TreeReloadGroups(benchmark::State &State)
{
  TVirtualStringTree Tree;
  Tree.SetNodeDataSize(80);
  Tree.resize(300, 600);
  Tree.show();
  std::vector<PVirtualNode> Groups;
  for (int G = 0; G < 100; ++G)
    Groups.push_back(Tree.AddChild(nullptr));
  // The groups are created once, before the loop; only their children are deleted and re-added.
  for (auto _ : State) {
    for (PVirtualNode Group : Groups) {
      Tree.DeleteChildren(Group);
      for (int C = 0; C < 1000; ++C)
        Tree.AddChild(Group);
    }
  }
}

} // namespace

BENCHMARK(BM_TreeFillAndClear)->Unit(benchmark::kMillisecond)->Name("Tree/Fill100x1000AndClear");
BENCHMARK(BM_TreeReloadGroups)->Unit(benchmark::kMillisecond)->Name("Tree/Reload100x1000");

int main(int argc, char **argv)
{
  // Defaults to the offscreen platform so the benchmark runs without a display, unless a platform
  // is already set.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
