// The code editor over real Pascal (Debian's fpc-source; generated units when it is missing):
//   Load/2MB          the 2 MB text loaded until the whole of it is in the editor and the first screen
//                     is painted; counters first_screen_ms (load call and first paint), busy_total_ms
//                     (the user-interface thread's work until the whole text is in) and busy_max_ms
//                     (its longest stretch without a return to the event loop)
//   Type/100KB        one character typed at the end of a 100 KB text until the editor is repainted
//   Type/2MBEnd       the same at the end of the 2 MB text
//   Scroll/2MB        from the top of a freshly loaded 2 MB text to its end until painted
#include "app/TBenchStore.h"
#include "components/TSynEdit.h"
#include "model/TSynPasSyn.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

void Fail(const char *What)
{
  std::fprintf(stderr, "bench_editor: %s\n", What);
  std::abort();
}

double Ms(qint64 Ns)
{
  return static_cast<double>(Ns) / 1e6;
}

// Counts the paint events of a widget.
class TPaintCounter : public QObject {
public:
  int Count = 0;
  bool eventFilter(QObject *, QEvent *Event) override
  {
    if (Event->type() == QEvent::Paint) ++Count;
    return false;
  }
};

// The editor as the main window has it: the highlighter's default look, a window of 1000 x 700.
struct TEditorWindow {
  TSynPasSyn Attributes;
  TSynEdit Editor;
  TPaintCounter Paints;

  TEditorWindow()
  {
    Editor.SetHighlighter(&Attributes);
    Editor.resize(1000, 700);
    Editor.show();
    Editor.viewport()->installEventFilter(&Paints);
    QApplication::processEvents();
  }
  ~TEditorWindow() { Editor.viewport()->removeEventFilter(&Paints); }

  bool WholeTextIn() const { return !Editor.Loading(); }

  // Loads Bytes and runs the event loop until the whole text is in and painted.
  void Load(const QByteArray &Bytes)
  {
    Editor.Lines().LoadFromBytes(Bytes.constData(), Bytes.size());
    while (!WholeTextIn()) QApplication::processEvents();
    QApplication::processEvents();
  }

  // Runs the event loop until what is pending (the repaint a change asked for) is done; fails when
  // the editor was not painted.
  void Repainted(const char *What)
  {
    Paints.Count = 0;
    QApplication::processEvents();
    if (Paints.Count < 1) Fail(What);
  }

  // One key typed into the editor (press and release, as the keyboard sends them).
  void Key(int Code, const QString &Text)
  {
    QKeyEvent Press(QEvent::KeyPress, Code, Qt::NoModifier, Text);
    QKeyEvent Release(QEvent::KeyRelease, Code, Qt::NoModifier, Text);
    QApplication::sendEvent(&Editor, &Press);
    QApplication::sendEvent(&Editor, &Release);
  }
};

const QByteArray &Text2MB()
{
  static const QByteArray Text = TBenchStore::Get().Text(2 * 1024 * 1024);
  return Text;
}

const QByteArray &Text100KB()
{
  static const QByteArray Text = TBenchStore::Get().Text(100 * 1024);
  return Text;
}

void BM_Load_2MB(benchmark::State &State)
{
  const QByteArray &Bytes = Text2MB();
  TEditorWindow W;
  double FirstScreen = 0, BusyTotal = 0, BusyMax = 0;
  int Lines = 0;
  for (auto _ : State) {
    QElapsedTimer Whole;
    Whole.start();
    W.Editor.Lines().LoadFromBytes(Bytes.constData(), Bytes.size());
    W.Editor.viewport()->repaint();
    const qint64 First = Whole.nsecsElapsed();
    qint64 Busy = First, Longest = First;
    while (!W.WholeTextIn()) {
      QElapsedTimer Stretch;
      Stretch.start();
      QApplication::processEvents();
      const qint64 Ns = Stretch.nsecsElapsed();
      Busy += Ns;
      Longest = std::max(Longest, Ns);
    }
    State.SetIterationTime(static_cast<double>(Whole.nsecsElapsed()) / 1e9);
    FirstScreen += Ms(First);
    BusyTotal += Ms(Busy);
    BusyMax = std::max(BusyMax, Ms(Longest));
    State.PauseTiming();
    Lines = W.Editor.Lines().Count();
    W.Editor.Lines().Clear();
    QApplication::processEvents();
    State.ResumeTiming();
  }
  const double N = static_cast<double>(State.iterations());
  State.counters["first_screen_ms"] = FirstScreen / N;
  State.counters["busy_total_ms"] = BusyTotal / N;
  State.counters["busy_max_ms"] = BusyMax;
  State.counters["lines"] = Lines;
  State.SetBytesProcessed(State.iterations() * Bytes.size());
}

// One character typed at the end of the text, until repainted; it is taken back outside the timing.
void TypeAtEnd(benchmark::State &State, const QByteArray &Bytes)
{
  TEditorWindow W;
  W.Load(Bytes);
  const QString Before = W.Editor.Lines().Text();
  // Positions count a line break as one character.
  const int End = static_cast<int>(Before.size()) - W.Editor.Lines().Count() + 1;
  W.Editor.SetSelection(End, 0);
  W.Editor.setFocus();
  QApplication::processEvents();
  for (auto _ : State) {
    W.Key(Qt::Key_X, QStringLiteral("x"));
    W.Repainted("type: the editor was not painted");
    State.PauseTiming();
    W.Key(Qt::Key_Backspace, QString());
    QApplication::processEvents();
    State.ResumeTiming();
  }
  if (W.Editor.Lines().Text() != Before) Fail("type: the text changed");
}

void BM_Type_100KB(benchmark::State &State)
{
  TypeAtEnd(State, Text100KB());
}
void BM_Type_2MBEnd(benchmark::State &State)
{
  TypeAtEnd(State, Text2MB());
}

void BM_Scroll_2MB(benchmark::State &State)
{
  const QByteArray &Bytes = Text2MB();
  TEditorWindow W;
  for (auto _ : State) {
    State.PauseTiming();
    W.Editor.Lines().Clear();
    W.Load(Bytes);
    if (W.Editor.verticalScrollBar()->value() != 0) Fail("scroll: not at the top");
    State.ResumeTiming();
    QScrollBar *Bar = W.Editor.verticalScrollBar();
    Bar->setValue(Bar->maximum());
    W.Repainted("scroll: the editor was not painted");
  }
}

} // namespace

// The 2 MB load first, so that its figures are not skewed by what the others leave in memory.
BENCHMARK(BM_Load_2MB)->Name("Load/2MB")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_Type_100KB)->Name("Type/100KB")->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_Type_2MBEnd)->Name("Type/2MBEnd")->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_Scroll_2MB)->Name("Scroll/2MB")->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
