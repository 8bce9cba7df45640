// The folder import through the window, over the same 2,600 real units: the whole import until
// the last code node is in the tree, and the longest time the user-interface thread went without
// a turn of its event loop meanwhile. Beside it, in turn, the same window idle for as long, whose
// longest gap is the machine's own (scheduling under load), so that the import's share shows.
// SNIPPORA_BENCH_GAPS=1 prints every gap longer than 40 ms with when it began.
#include "TPascalCorpus.h"
#include "app/TDataDir.h"
#include "app/TMainForm.h"
#include "app/TSnipporaApplication.h"
#include "components/TVirtualStringTree.h"
#include "concurrency/FiberPool.h"
#include "dialogs/TDialogSeam.h"
#include "importer/TFolderImport.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

constexpr int TickMs = 5;

// Runs the event loop for as long as Running says, and gives the longest gap between two turns,
// in milliseconds: a precise timer ticks every TickMs, so a turn of the loop is due that often
// and the thread sleeps in between, as a window waiting for its user does.
double LongestGap(const std::function<bool()> &Running)
{
  QElapsedTimer Clock;
  Clock.start();
  qint64 Last = Clock.nsecsElapsed();
  qint64 Longest = 0;
  QEventLoop Loop;
  QTimer Turn;
  Turn.setTimerType(Qt::PreciseTimer);
  Turn.setInterval(TickMs);
  QObject::connect(&Turn, &QTimer::timeout, [&] {
    const qint64 Now = Clock.nsecsElapsed();
    if (Now - Last > 40000000 && qEnvironmentVariableIsSet("SNIPPORA_BENCH_GAPS"))
      std::fprintf(stderr, "gap of %.1f ms at %.0f ms\n", static_cast<double>(Now - Last) / 1e6,
                   static_cast<double>(Last) / 1e6);
    Longest = std::max(Longest, Now - Last);
    Last = Now;
    if (!Running()) Loop.quit();
  });
  Turn.start();
  Loop.exec();
  Turn.stop();
  return static_cast<double>(Longest) / 1e6;
}

int CodeNodes(TMainForm &Form)
{
  int N = 0;
  for (int I = 0; I < Form.TitleTree->RootNodeCount(); ++I)
    N += Form.TitleTree->ChildCount(Form.TitleTree->Child({}, I));
  return N;
}

void BM_ImportWindow(benchmark::State &State)
{
  const TPascalCorpus &Corpus = TPascalCorpus::Get();
  double ImportMs = 0, ImportGap = 0, IdleGap = 0;
  int Codes = 0;
  for (auto _ : State) {
    QTemporaryDir Data;
    TDataDir::SetCurrent(Data.path());
    auto Form = std::make_unique<TMainForm>();
    Form->show();
    while (Form->Reloading())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The summary at the end is answered at once.
    TDialogSeam::QueueExec([](QDialog *D) { D->accept(); });
    TFolderImportOptions Options;
    Options.Folder = Corpus.Folder();
    Options.GroupName = QStringLiteral("fpc");
    Options.Background = true; // as the window's command does
    QElapsedTimer Timer;
    Timer.start();
    Form->StartImport(Options);
    const double Gap = LongestGap([&] { return Form->Importing(); });
    const double Ms = static_cast<double>(Timer.nsecsElapsed()) / 1e6;
    QCoreApplication::processEvents();
    Codes = CodeNodes(*Form);
    // The same window idle for as long: the machine's own gaps.
    QElapsedTimer Idle;
    Idle.start();
    const double Quiet = LongestGap([&] { return Idle.elapsed() < static_cast<qint64>(Ms); });
    ImportMs += Ms;
    ImportGap = std::max(ImportGap, Gap);
    IdleGap = std::max(IdleGap, Quiet);
    State.SetIterationTime(Ms / 1000);
    Form->close();
    Form.reset();
    QCoreApplication::processEvents();
  }
  const double N = static_cast<double>(State.iterations());
  State.counters["import_ms"] = ImportMs / N;
  State.counters["gap_ms"] = ImportGap;
  State.counters["idle_gap_ms"] = IdleGap;
  State.counters["code_nodes"] = Codes;
}

} // namespace

BENCHMARK(BM_ImportWindow)
    ->Name("ImportWindow/2600units")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();

int main(int argc, char **argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  CreateFiberPool(4);
  int Result = 0;
  {
    TSnipporaApplication App(argc, argv);
    TDialogSeam::SetTesting(
        [](const QString &Message) { std::fprintf(stderr, "dialog: %s\n", qPrintable(Message)); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FreeFiberPool();
  }
  return Result;
}
