// The main window over a store of 100 groups of 100 codes of real Pascal (a few KB each):
//   StartUp                 window built and shown until the group nodes stand in the tree (the reload
//                           it starts is cancelled outside the timed region)
//   ReloadReads             the reload's store reads of every group through the window's row callback,
//                           without its pauses; counters raw_ms (sqlite3_exec with a trivial callback over
//                           the same tables, same run) and ratio (store / raw); raw_same_cache_ms and
//                           ratio_same_cache for a raw connection with the store's page cache
//   SelectCode/100KB, /2MB  selecting a code in the tree until its text is shown and the window painted
//   AddUnit/2MB             a 2 MB .pas file read as the add-code dialog does and added to a group until
//                           its node stands in the tree
//   SearchIndexed/560x7     over a store of 560 groups of 7 codes: the window started until its search
//                           index holds every code, beside raw reads of every row (same run; counter
//                           after_rows_ms: how much later than those reads the index is complete)
#include "TBenchStore.h"
#include "TPaintCounter.h"

#include "app/MainFormReload.h"
#include "app/TDataDir.h"
#include "app/TMainForm.h"
#include "app/TNodeData.h"
#include "app/TSnipporaApplication.h"
#include "components/TSynEdit.h"
#include "components/TTabControl.h"
#include "components/TVirtualStringTree.h"
#include "concurrency/FiberPool.h"
#include "dialogs/TAddTextForm.h"
#include "dialogs/TDialogSeam.h"
#include "dialogs/TStyleOptionsForm.h"
#include "model/TAnsiCodec.h"
#include "search/TSearchIndex.h"
#include "search/TSearchIndexLoader.h"
#include "store/TSQliteStraw.h"
#include "store/TStoreKey.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

constexpr int GroupCount = 100;
constexpr int CodesPerGroup = 100;
constexpr int Code100KBId = 1000001; // outside the ids the program draws
constexpr int Code2MBId = 1000002;

// Two data folders: one with the 100 x 100 store, one with the same store and a 100 KB and a 2 MB
// code added to "DefaultGroup", and a 2 MB .pas file.
struct TMaterial {
  QTemporaryDir Dir;
  QString StartFolder, SelectFolder, BigUnitFile;
  QByteArray BigUnit;

  TMaterial()
  {
    StartFolder = Dir.filePath(QStringLiteral("start"));
    SelectFolder = Dir.filePath(QStringLiteral("select"));
    QDir().mkpath(StartFolder);
    QDir().mkpath(SelectFolder);
    TBenchStore::WriteStore(StoreOf(StartFolder), GroupCount, CodesPerGroup);
    if (!QFile::copy(StoreOf(StartFolder), StoreOf(SelectFolder))) std::abort();
    const TBenchStore &Material = TBenchStore::Get();
    const QString Table = TBenchStore::DefaultTable(StoreOf(SelectFolder));
    TBenchStore::AddCode(StoreOf(SelectFolder), Table, Code100KBId, QStringLiteral("Code100KB"),
                         Material.Text(100 * 1024));
    BigUnit = Material.Text(2 * 1024 * 1024);
    TBenchStore::AddCode(StoreOf(SelectFolder), Table, Code2MBId, QStringLiteral("Code2MB"), BigUnit);
    BigUnitFile = Dir.filePath(QStringLiteral("BigUnit.pas"));
    QFile F(BigUnitFile);
    if (!F.open(QIODevice::WriteOnly) || F.write(BigUnit) != BigUnit.size()) std::abort();
  }
  static QString StoreOf(const QString &Folder) { return Folder + QStringLiteral("/CodeData.db3"); }
};

TMaterial &Material()
{
  static TMaterial M;
  return M;
}

void Fail(const char *What)
{
  std::fprintf(stderr, "bench_app: %s\n", What);
  std::abort();
}

// Runs events until the window's reload has ended.
void WaitReload(TMainForm &Form)
{
  QElapsedTimer Timer;
  Timer.start();
  while (Form.Reloading()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (Timer.elapsed() > 60000) Fail("the reload did not end");
    QThread::msleep(1);
  }
  QCoreApplication::processEvents();
}

// The window as the program starts it: the window, its two dialogs, then show(), which runs FormShow
// (settings, store, group nodes) and starts the reload.
std::unique_ptr<TMainForm> StartWindow()
{
  auto Form = std::make_unique<TMainForm>();
  AddTextForm = new TAddTextForm(*Form->qvMessageBox, *Form->OpenDialog, Form.get());
  Form->BindAddTextForm(AddTextForm);
  StyleOptionsForm = new TStyleOptionsForm(Form->PasSyn, IniFile, Form.get());
  Form->show();
  return Form;
}

void CloseWindow(std::unique_ptr<TMainForm> &Form)
{
  Form->CancelReload();
  WaitReload(*Form);
  Form->close();
  delete StyleOptionsForm;
  StyleOptionsForm = nullptr;
  delete AddTextForm;
  AddTextForm = nullptr;
  Form.reset();
  QCoreApplication::processEvents();
}

// ---- a. Start-up.

void BM_StartUp(benchmark::State &State)
{
  TDataDir::SetCurrent(Material().StartFolder);
  static double FirstMs = -1; // the first window of the process, one-time set-ups included
  int Groups = 0;
  for (auto _ : State) {
    QElapsedTimer Timer;
    Timer.start();
    std::unique_ptr<TMainForm> Form = StartWindow();
    const qint64 Ns = Timer.nsecsElapsed();
    State.PauseTiming();
    if (FirstMs < 0) FirstMs = static_cast<double>(Ns) / 1e6;
    Groups = Form->TitleTree->RootNodeCount();
    if (Groups != GroupCount) Fail("start-up: group nodes missing");
    CloseWindow(Form);
    State.ResumeTiming();
  }
  State.counters["groups"] = Groups;
  State.counters["first_ms"] = FirstMs;
}

// ---- b. The reload's store reads beside raw sqlite3_exec.

int CountRow(void *Count, int, char **, char **)
{
  ++*static_cast<long *>(Count);
  return 0;
}

void BM_ReloadReads(benchmark::State &State)
{
  using TClock = std::chrono::steady_clock;
  const QString File = TMaterial::StoreOf(Material().StartFolder);
  TSQliteStraw Store;
  Store.SetFileName(File);
  Store.SetPassword(TStoreKey::Default());
  Store.Open();
  Store.SetReadCallBack(&CodeRowCallBack);
  QStringList Tables;
  for (const QString &Table : Store.Tables())
    if (Table != QLatin1String("TABNames")) Tables << Table;
  if (Tables.size() != GroupCount) Fail("reload reads: groups missing");
  QList<QByteArray> RawSql;
  for (const QString &Table : Tables) RawSql << "SELECT * from " + Table.toUtf8() + ";";

  // Raw connections: one with the engine's default page cache, one with the store's.
  auto OpenRaw = [&](bool SameCache) {
    sqlite3 *Db = nullptr;
    if (sqlite3_open_v2(File.toUtf8().constData(), &Db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
      Fail("reload reads: raw open");
    const QByteArray Key = TAnsiCodec::Encode(TStoreKey::Default());
    sqlite3_key(Db, Key.constData(), static_cast<int>(Key.size()));
    if (SameCache) {
      const QByteArray Cache = "PRAGMA cache_size=-" + QByteArray::number(TSQliteStraw::CacheSizeKiB) + ";";
      sqlite3_exec(Db, Cache.constData(), nullptr, nullptr, nullptr);
    }
    return Db;
  };
  sqlite3 *Raw = OpenRaw(false);
  sqlite3 *RawSameCache = OpenRaw(true);

  auto ReadStore = [&] {
    size_t Rows = 0;
    for (const QString &Table : Tables) {
      ReadInfo.Clear();
      ReadInfo.Text = Table;
      Store.ReadData(Table);
      std::vector<TCodeRow> Read = std::move(ReadInfo.Rows);
      ReadInfo.Clear();
      Rows += Read.size();
    }
    return Rows;
  };
  auto ReadRaw = [&](sqlite3 *Db) {
    long Rows = 0;
    for (const QByteArray &Sql : RawSql)
      if (sqlite3_exec(Db, Sql.constData(), &CountRow, &Rows, nullptr) != SQLITE_OK) Fail("reload reads: raw");
    return Rows;
  };
  // Every connection derives its key and fills its cache before timing.
  if (ReadStore() != GroupCount * CodesPerGroup || ReadRaw(Raw) != GroupCount * CodesPerGroup ||
      ReadRaw(RawSameCache) != GroupCount * CodesPerGroup)
    Fail("reload reads: rows missing");

  // The three in turn within one loop, each timed on its own, so that the load of the machine weighs
  // on all alike.
  TClock::duration StoreTime{}, RawTime{}, RawSameCacheTime{};
  for (auto _ : State) {
    const auto T0 = TClock::now();
    benchmark::DoNotOptimize(ReadStore());
    const auto T1 = TClock::now();
    benchmark::DoNotOptimize(ReadRaw(Raw));
    const auto T2 = TClock::now();
    benchmark::DoNotOptimize(ReadRaw(RawSameCache));
    const auto T3 = TClock::now();
    StoreTime += T1 - T0;
    RawTime += T2 - T1;
    RawSameCacheTime += T3 - T2;
    State.SetIterationTime(std::chrono::duration<double>(T1 - T0).count());
  }
  sqlite3_close(RawSameCache);
  sqlite3_close(Raw);
  Store.Close();
  const double N = static_cast<double>(State.iterations());
  const double StoreMs = std::chrono::duration<double, std::milli>(StoreTime).count() / N;
  const double RawMs = std::chrono::duration<double, std::milli>(RawTime).count() / N;
  const double RawSameCacheMs = std::chrono::duration<double, std::milli>(RawSameCacheTime).count() / N;
  State.counters["store_ms"] = StoreMs;
  State.counters["raw_ms"] = RawMs;
  State.counters["ratio"] = StoreMs / RawMs;
  State.counters["raw_same_cache_ms"] = RawSameCacheMs;
  State.counters["ratio_same_cache"] = StoreMs / RawSameCacheMs;
  State.counters["rows"] = GroupCount * CodesPerGroup;
}

// ---- c, d. A window over the store with the large codes, its reload stopped once "DefaultGroup"
// (the first group it reads) has its code nodes.

struct TSelectWindow {
  std::unique_ptr<TMainForm> Form;
  PVirtualNode Group;

  TSelectWindow()
  {
    TDataDir::SetCurrent(Material().SelectFolder);
    Form = StartWindow();
    Group = Form->FNodes.value(0);
    QElapsedTimer Timer;
    Timer.start();
    while (Form->TitleTree->ChildCount(Group) < CodesPerGroup + 2) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      if (Timer.elapsed() > 60000) Fail("the first group was not read");
      QThread::msleep(1);
    }
    Form->CancelReload();
    WaitReload(*Form);
  }
  ~TSelectWindow() { CloseWindow(Form); }

  PVirtualNode CodeNode(int Id) const
  {
    for (int I = 0; I < Form->TitleTree->ChildCount(Group); ++I) {
      const PVirtualNode Node = Form->TitleTree->Child(Group, I);
      if (Form->NodeData(Node)->ID == Id) return Node;
    }
    Fail("code node missing");
    return {};
  }
  // The group selected and every tab closed: the code is opened afresh.
  void Reset()
  {
    Form->TitleTree->SetSelected(Group);
    while (Form->TabControl->Count() > 0) Form->TabControl->CloseCurrentTab();
    QCoreApplication::processEvents();
  }
};

void SelectCode(benchmark::State &State, int Id)
{
  TSelectWindow W;
  const PVirtualNode Node = W.CodeNode(Id);
  W.Reset();
  TPaintCounter Paints;
  W.Form->CodeMemo->viewport()->installEventFilter(&Paints);
  int Lines = 0;
  for (auto _ : State) {
    Paints.Count = 0;
    W.Form->TitleTree->SetSelected(Node);
    W.Form->repaint();
    State.PauseTiming();
    Lines = W.Form->CodeMemo->Lines().Count();
    if (Lines < 100) Fail("select: text not shown");
    if (Paints.Count < 1) Fail("select: the editor was not painted");
    W.Reset();
    State.ResumeTiming();
  }
  W.Form->CodeMemo->viewport()->removeEventFilter(&Paints);
  State.counters["lines"] = Lines;
}

void BM_SelectCode_100KB(benchmark::State &State)
{
  SelectCode(State, Code100KBId);
}
void BM_SelectCode_2MB(benchmark::State &State)
{
  SelectCode(State, Code2MBId);
}

void BM_AddUnit_2MB(benchmark::State &State)
{
  TSelectWindow W;
  const QString Table = QStringLiteral("_%1").arg(W.Form->NodeData(W.Group)->TabID);
  const QString Path = Material().BigUnitFile;
  for (auto _ : State) {
    QString Code, Error;
    if (!TAddTextForm::LoadCodeFile(Path, Code, Error)) Fail("add: file not read");
    const PVirtualNode Node =
        W.Form->AddMemberTreeNode(Table, TAddTextForm::ProposedName(Path), Code, Delphi7, W.Group);
    State.PauseTiming();
    if (!SQliteStraw->DeleteData(Table, W.Form->NodeData(Node)->ID)) Fail("add: row not deleted");
    W.Form->TitleTree->DeleteNode(Node);
    QCoreApplication::processEvents();
    State.ResumeTiming();
  }
  State.SetBytesProcessed(State.iterations() * Material().BigUnit.size());
}

// ---- e. The search index complete at start-up over many groups (the reload pauses after each).

void BM_SearchIndexed(benchmark::State &State)
{
  using TClock = std::chrono::steady_clock;
  constexpr int Groups = 560;
  constexpr int Codes = 7;
  static QTemporaryDir Dir;
  static const QString Folder = [] {
    TBenchStore::WriteStore(TMaterial::StoreOf(Dir.path()), Groups, Codes);
    return Dir.path();
  }();
  TDataDir::SetCurrent(Folder);
  sqlite3 *Raw = nullptr;
  if (sqlite3_open_v2(TMaterial::StoreOf(Folder).toUtf8().constData(), &Raw, SQLITE_OPEN_READONLY, nullptr) !=
      SQLITE_OK)
    Fail("search indexed: raw open");
  const QByteArray Key = TAnsiCodec::Encode(TStoreKey::Default());
  sqlite3_key(Raw, Key.constData(), static_cast<int>(Key.size()));
  QList<QByteArray> RawSql;
  {
    char **Names = nullptr;
    int Rows = 0, Columns = 0;
    sqlite3_get_table(Raw, "select name from sqlite_master where type='table' and name<>'TABNames'", &Names,
                      &Rows, &Columns, nullptr);
    for (int I = 1; I <= Rows; ++I)
      RawSql << QByteArray("SELECT * from \"") + Names[I] + "\";";
    sqlite3_free_table(Names);
  }
  double IndexMs = 0, RawMs = 0, IndexCpu = 0, RawCpu = 0;
  qint64 Indexed = 0;
  // CPU time of the whole process (the loader's thread included), in milliseconds.
  auto CpuMs = [] {
    timespec T{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &T);
    return static_cast<double>(T.tv_sec) * 1e3 + static_cast<double>(T.tv_nsec) / 1e6;
  };
  for (auto _ : State) {
    const double C0 = CpuMs();
    const auto T0 = TClock::now();
    long Count = 0;
    for (const QByteArray &Sql : RawSql)
      sqlite3_exec(Raw, Sql.constData(), &CountRow, &Count, nullptr);
    const auto T1 = TClock::now();
    const double C1 = CpuMs();
    std::unique_ptr<TMainForm> Form = StartWindow();
    while (!Form->SearchIndex()->Progress().Complete || Form->SearchLoader()->Busy()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
      if (TClock::now() - T1 > std::chrono::seconds(120)) Fail("search indexed: the index did not complete");
    }
    const auto T2 = TClock::now();
    RawCpu += C1 - C0;
    IndexCpu += CpuMs() - C1;
    State.SetIterationTime(std::chrono::duration<double>(T2 - T1).count());
    RawMs += std::chrono::duration<double, std::milli>(T1 - T0).count();
    IndexMs += std::chrono::duration<double, std::milli>(T2 - T1).count();
    Indexed = Form->SearchIndex()->CodeCount();
    if (Count != Groups * Codes || Indexed != Count) Fail("search indexed: codes missing");
    CloseWindow(Form);
  }
  sqlite3_close(Raw);
  const double N = static_cast<double>(State.iterations());
  State.counters["index_ms"] = IndexMs / N;
  State.counters["raw_read_ms"] = RawMs / N;
  State.counters["after_rows_ms"] = std::max(0.0, (IndexMs - RawMs) / N);
  // The same in CPU time: what the machine's load does not stretch.
  State.counters["index_cpu_ms"] = IndexCpu / N;
  State.counters["raw_read_cpu_ms"] = RawCpu / N;
  State.counters["codes"] = static_cast<double>(Indexed);
}

} // namespace

BENCHMARK(BM_StartUp)->Name("StartUp/100x100")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReloadReads)->Name("ReloadReads/100x100")->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_SelectCode_100KB)->Name("SelectCode/100KB")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SelectCode_2MB)->Name("SelectCode/2MB")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AddUnit_2MB)->Name("AddUnit/2MB")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SearchIndexed)
    ->Name("SearchIndexed/560x7")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

int main(int argc, char **argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  CreateFiberPool(4);
  {
    TSnipporaApplication App(argc, argv);
    // No dialog may appear and no failure may pass unseen.
    TSnipporaApplication::SetExceptionHandler([](const QString &Message) {
      std::fprintf(stderr, "bench_app: %s\n", Message.toUtf8().constData());
      std::abort();
    });
    TDialogSeam::SetTesting([](const QString &Message) {
      std::fprintf(stderr, "bench_app: %s\n", Message.toUtf8().constData());
      std::abort();
    });
    benchmark::Initialize(&argc, argv);
    Material();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FreeFiberPool();
  }
  return 0;
}
