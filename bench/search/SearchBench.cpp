// Search over a store of 10,000 codes (50 MB) and one of 50,000 codes (250 MB) of real Pascal from
// the Free Pascal sources. Each query benchmark runs the index's query (every hit counted, the
// first 100 result lines made) and its reference in turn within one loop, so that the machine's
// load weighs on both alike: a plain memmem scan counting every hit of the same texts in the same
// memory, the plain query for the other kinds of query, and grep -rnF over the same texts written
// as files. Quick open types a name letter by letter over 50,000 names. Memory is the process's
// resident size taken by the index, per MB of text. The load benchmark reads a store of 560 groups
// and 4,000 units into the index, beside the raw reads of the same rows.
#include "model/GroupNames.h"
#include "search/TFuzzyNameMatcher.h"
#include "search/TSearchIndex.h"
#include "search/TSearchIndexLoader.h"
#include "store/TSQliteStraw.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <malloc.h>
#include <map>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

namespace {

using TClock = std::chrono::steady_clock;

// 10,000 codes make 50 MB, 50,000 make 250 MB.
constexpr qsizetype PieceSize = 50 * 1024 * 1024 / 10000;
constexpr int CodesPerGroup = 100;
constexpr int FirstLines = 100;

double Ms(TClock::duration D)
{
  return std::chrono::duration<double, std::milli>(D).count();
}

// Every Pascal source file of the Free Pascal sources, in path order, with its base name.
struct TSource {
  QString Name;
  QByteArray Text;
};

const std::vector<TSource> &SourceFiles()
{
  static const std::vector<TSource> Files = [] {
    QStringList Paths;
    QDirIterator It(QStringLiteral("/usr/share/fpcsrc"), {"*.pas", "*.pp", "*.inc"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (It.hasNext())
      Paths.append(It.next());
    std::sort(Paths.begin(), Paths.end());
    std::vector<TSource> Result;
    for (const QString &Path : Paths) {
      QFile F(Path);
      if (F.open(QIODevice::ReadOnly)) Result.push_back({QFileInfo(Path).completeBaseName(), F.readAll()});
    }
    return Result;
  }();
  return Files;
}

// Count codes of about PieceSize bytes each, cut from the sources at line ends (the sources again
// from the start when they run out), each with a name after its file.
struct TPieces {
  std::vector<QByteArray> Texts;
  std::vector<QString> Names;
};

TPieces MakePieces(int Count)
{
  TPieces P;
  const auto &Files = SourceFiles();
  if (Files.empty()) return P;
  std::map<QString, int> Seen;
  size_t File = 0;
  qsizetype Pos = 0;
  while (static_cast<int>(P.Texts.size()) < Count) {
    // Lines of one file after the other until the piece is full.
    QByteArray Piece;
    const size_t First = File % Files.size();
    while (Piece.size() < PieceSize) {
      const QByteArray &F = Files[File % Files.size()].Text;
      const qsizetype Want = PieceSize - Piece.size();
      const qsizetype Break = F.indexOf('\n', std::min(F.size(), Pos + Want));
      const qsizetype End = Break < 0 ? F.size() : Break + 1;
      Piece += F.mid(Pos, End - Pos);
      Pos = End;
      if (Pos >= F.size()) {
        ++File;
        Pos = 0;
      }
    }
    P.Texts.push_back(Piece);
    const QString Base = Files[First].Name;
    const int N = Seen[Base]++;
    P.Names.push_back(N ? QStringLiteral("%1_%2").arg(Base).arg(N) : Base);
  }
  return P;
}

qint64 ResidentBytes()
{
  std::ifstream Statm("/proc/self/statm");
  long Pages = 0, Resident = 0;
  Statm >> Pages >> Resident;
  return static_cast<qint64>(Resident) * sysconf(_SC_PAGESIZE);
}

// An index of Count codes in groups of CodesPerGroup, built as the loader builds it from stored
// bytes, and what it took in resident memory.
struct TBenchIndex {
  std::shared_ptr<TSearchIndex> Index;
  std::shared_ptr<const TSearchSnapshot> Snapshot;
  TPieces Pieces;
  qint64 TextBytes = 0;
  qint64 ResidentAdded = 0;
};

const TBenchIndex &IndexOf(int Count)
{
  static std::map<int, std::unique_ptr<TBenchIndex>> Cache;
  auto &Slot = Cache[Count];
  if (Slot) return *Slot;
  Slot = std::make_unique<TBenchIndex>();
  TBenchIndex &B = *Slot;
  B.Pieces = MakePieces(Count);
  malloc_trim(0);
  const qint64 Before = ResidentBytes();
  B.Index = std::make_shared<TSearchIndex>();
  std::vector<TSearchGroup> Groups;
  for (int G = 0; G * CodesPerGroup < Count; ++G)
    Groups.push_back({G + 1, QStringLiteral("Group%1").arg(G)});
  B.Index->SetGroups(Groups);
  for (int G = 0; G * CodesPerGroup < Count; ++G) {
    std::vector<TSearchIndexRow> Rows;
    for (int I = G * CodesPerGroup; I < std::min(Count, (G + 1) * CodesPerGroup); ++I) {
      const QByteArray &T = B.Pieces.Texts[static_cast<size_t>(I)];
      B.TextBytes += T.size();
      Rows.push_back(
          TSearchIndex::MakeRow(I, B.Pieces.Names[static_cast<size_t>(I)].toUtf8(), T.constData(), T.size()));
    }
    B.Index->MergeRows(G + 1, B.Index->Epoch(), B.Index->GroupVersion(G + 1), Rows);
  }
  B.Snapshot = B.Index->Snapshot();
  malloc_trim(0);
  B.ResidentAdded = ResidentBytes() - Before;
  return B;
}

// The reference: every occurrence of Needle counted with memmem, text by text.
quint64 MemmemCount(const TSearchSnapshot &Snap, const QByteArray &Needle)
{
  quint64 Count = 0;
  const size_t N = static_cast<size_t>(Needle.size());
  for (const TSearchEntry &E : Snap.Entries) {
    const char *P = E.Data;
    const char *End = E.Data + E.Size;
    while (P < End) {
      const void *Hit = memmem(P, static_cast<size_t>(End - P), Needle.constData(), N);
      if (!Hit) break;
      ++Count;
      P = static_cast<const char *>(Hit) + N;
    }
  }
  return Count;
}

// The index's query as the panel runs it: every hit counted, the first 100 result lines made.
quint64 IndexQuery(const TBenchIndex &B, const QString &Text, const TSearchOptions &Options)
{
  const auto Query = std::make_shared<TSearchQuery>(Text, Options);
  const auto Result = TSearchIndex::Find(B.Snapshot, Query);
  int Lines = 0;
  for (int C = 0; C < Result->CodeCount() && Lines < FirstLines; ++C)
    for (int H = 0; H < Result->StoredHits(C) && Lines < FirstLines; ++H, ++Lines)
      benchmark::DoNotOptimize(Result->Line(C, H, 200));
  return Result->HitCount;
}

TSearchOptions Plain()
{
  TSearchOptions O;
  O.MatchCase = true;
  return O;
}

// CPU time of this process and of the child processes it has waited for, in milliseconds: on a
// loaded machine the wall time includes waiting for a core, this does not.
double CpuMs()
{
  timespec Own{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &Own);
  rusage Children{};
  getrusage(RUSAGE_CHILDREN, &Children);
  auto Of = [](const timeval &T) {
    return static_cast<double>(T.tv_sec) * 1e3 + static_cast<double>(T.tv_usec) / 1e3;
  };
  return static_cast<double>(Own.tv_sec) * 1e3 + static_cast<double>(Own.tv_nsec) / 1e6 +
         Of(Children.ru_utime) + Of(Children.ru_stime);
}

// Runs Measured and Reference in turn (their order alternating) and reports both and their ratio,
// in wall time, and in CPU time as "<key>_cpu" and "cpu_ratio".
template <class TMeasured, class TReference>
void Paired(benchmark::State &State, const char *MeasuredKey, const char *ReferenceKey, TMeasured Measured,
            TReference Reference)
{
  TClock::duration MeasuredTime{}, ReferenceTime{};
  double MeasuredCpu = 0, ReferenceCpu = 0;
  int Turn = 0;
  for (auto _ : State) {
    TClock::duration Spent{};
    for (int Side = 0; Side < 2; ++Side) {
      const bool MeasuredSide = (Side == 0) == (Turn % 2 == 0);
      const double Cpu0 = CpuMs();
      const auto T0 = TClock::now();
      if (MeasuredSide)
        Measured();
      else
        Reference();
      const auto D = TClock::now() - T0;
      (MeasuredSide ? MeasuredCpu : ReferenceCpu) += CpuMs() - Cpu0;
      (MeasuredSide ? MeasuredTime : ReferenceTime) += D;
      if (MeasuredSide) Spent = D;
    }
    ++Turn;
    State.SetIterationTime(std::chrono::duration<double>(Spent).count());
  }
  const double N = static_cast<double>(State.iterations());
  State.counters[MeasuredKey] = Ms(MeasuredTime) / N;
  State.counters[ReferenceKey] = Ms(ReferenceTime) / N;
  State.counters["ratio"] = Ms(MeasuredTime) / Ms(ReferenceTime);
  State.counters[std::string(MeasuredKey) + "_cpu"] = MeasuredCpu / N;
  State.counters[std::string(ReferenceKey) + "_cpu"] = ReferenceCpu / N;
  State.counters["cpu_ratio"] = ReferenceCpu > 0 ? MeasuredCpu / ReferenceCpu : 0;
}

const QString Needle = QStringLiteral("TStringList");

// A plain query (letter case matched) beside memmem.
void BM_SearchPlain(benchmark::State &State)
{
  const TBenchIndex &B = IndexOf(static_cast<int>(State.range(0)));
  const QString Text = State.range(1) ? QStringLiteral("begin") : Needle;
  const QByteArray Bytes = Text.toUtf8();
  quint64 Hits = 0, Reference = 0;
  Paired(
      State, "index_ms", "memmem_ms", [&] { Hits = IndexQuery(B, Text, Plain()); },
      [&] { Reference = MemmemCount(*B.Snapshot, Bytes); });
  if (Hits != Reference) State.SkipWithError("the index and memmem count different hits");
  State.counters["hits"] = static_cast<double>(Hits);
  State.counters["text_mb"] = static_cast<double>(B.TextBytes) / (1 << 20);
}
BENCHMARK(BM_SearchPlain)
    ->Name("SearchPlain")
    ->ArgNames({"codes", "common"})
    ->Args({10000, 0})
    ->Args({50000, 0})
    ->Args({10000, 1})
    ->Args({50000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Letter case ignored, whole words, a regular expression: each beside the plain query.
void BM_SearchKind(benchmark::State &State)
{
  const TBenchIndex &B = IndexOf(static_cast<int>(State.range(0)));
  TSearchOptions Options;
  QString Text = Needle;
  switch (State.range(1)) {
  case 0: // ignore case
    break;
  case 1: // whole word
    Options.MatchCase = true;
    Options.WholeWord = true;
    break;
  default: // regular expression
    Options.MatchCase = true;
    Options.RegularExpression = true;
    Text = QStringLiteral("TString\\w*List");
    break;
  }
  quint64 Hits = 0;
  Paired(
      State, "kind_ms", "plain_ms", [&] { Hits = IndexQuery(B, Text, Options); },
      [&] { IndexQuery(B, Needle, Plain()); });
  State.counters["hits"] = static_cast<double>(Hits);
}
BENCHMARK(BM_SearchKind)
    ->Name("SearchKind")
    ->ArgNames({"codes", "kind"})
    ->ArgsProduct({{10000, 50000}, {0, 1, 2}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same texts written as files, and grep -rnF over them (its output thrown away).
class TGrepFolder {
public:
  explicit TGrepFolder(const TBenchIndex &B)
  {
    for (size_t I = 0; I < B.Pieces.Texts.size(); ++I) {
      const QString Folder = FDir.filePath(QStringLiteral("g%1").arg(I / CodesPerGroup));
      QDir().mkpath(Folder);
      QFile F(Folder + QStringLiteral("/c%1.pas").arg(I));
      if (F.open(QIODevice::WriteOnly)) F.write(B.Pieces.Texts[I]);
    }
  }
  void Grep(const QByteArray &Needle) const
  {
    const QByteArray Dir = FDir.path().toLocal8Bit();
    const char *Argv[] = {"grep", "-rnF", "--", Needle.constData(), Dir.constData(), nullptr};
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t Pid = 0;
    if (posix_spawnp(&Pid, "grep", &Actions, nullptr, const_cast<char **>(Argv), environ) == 0) {
      int Status = 0;
      waitpid(Pid, &Status, 0);
    }
    posix_spawn_file_actions_destroy(&Actions);
  }

private:
  QTemporaryDir FDir;
};

void BM_SearchGrep(benchmark::State &State)
{
  const TBenchIndex &B = IndexOf(static_cast<int>(State.range(0)));
  static std::map<int, std::unique_ptr<TGrepFolder>> Folders;
  auto &Folder = Folders[static_cast<int>(State.range(0))];
  if (!Folder) Folder = std::make_unique<TGrepFolder>(B);
  const QByteArray Bytes = Needle.toUtf8();
  Folder->Grep(Bytes); // the files in the page cache
  Paired(
      State, "index_ms", "grep_ms", [&] { IndexQuery(B, Needle, Plain()); }, [&] { Folder->Grep(Bytes); });
}
BENCHMARK(BM_SearchGrep)
    ->Name("SearchGrep")
    ->ArgName("codes")
    ->Arg(10000)
    ->Arg(50000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Quick open: a name typed letter by letter over 50,000 names; the time per keystroke.
void BM_QuickOpen(benchmark::State &State)
{
  const TBenchIndex &B = IndexOf(static_cast<int>(State.range(0)));
  std::vector<TFuzzyCandidate> Candidates;
  for (size_t I = 0; I < B.Pieces.Names.size(); ++I)
    Candidates.push_back({static_cast<int>(I / CodesPerGroup), static_cast<int>(I), B.Pieces.Names[I],
                          QStringLiteral("Group")});
  TFuzzyNameMatcher Matcher;
  const auto Prepare = TClock::now();
  Matcher.SetCandidates(std::move(Candidates));
  State.counters["prepare_ms"] = Ms(TClock::now() - Prepare);
  std::vector<std::pair<int, int>> Recent;
  for (int I = 0; I < 20; ++I)
    Recent.push_back({I, I * 97});
  Matcher.SetRecent(Recent);
  const QString Typed = QStringLiteral("sysutils");
  double Worst = 0, WorstCpu = 0;
  TClock::duration Total{}, First{};
  // The thread's own CPU time: a keystroke's work, without the time a loaded machine keeps the
  // thread waiting for a core.
  auto ThreadCpuMs = [] {
    timespec T{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
    return static_cast<double>(T.tv_sec) * 1e3 + static_cast<double>(T.tv_nsec) / 1e6;
  };
  for (auto _ : State) {
    // Every keystroke of the name, as the palette asks after each.
    for (int Length = 1; Length <= Typed.size(); ++Length) {
      const double C0 = ThreadCpuMs();
      const auto T0 = TClock::now();
      benchmark::DoNotOptimize(Matcher.Match(Typed.left(Length), 50));
      const auto D = TClock::now() - T0;
      WorstCpu = std::max(WorstCpu, ThreadCpuMs() - C0);
      if (Length == 1) First += D;
      Total += D;
      Worst = std::max(Worst, Ms(D));
    }
  }
  State.counters["keystroke_ms"] = Ms(Total) / (static_cast<double>(State.iterations()) * Typed.size());
  // The first letter matches most names and has no earlier match to narrow: the heaviest keystroke.
  State.counters["first_key_ms"] = Ms(First) / static_cast<double>(State.iterations());
  State.counters["worst_ms"] = Worst;
  State.counters["worst_cpu_ms"] = WorstCpu;
  State.counters["names"] = static_cast<double>(B.Pieces.Names.size());
}
BENCHMARK(BM_QuickOpen)->Name("QuickOpen")->ArgName("names")->Arg(50000)->Unit(benchmark::kMillisecond);

// Memory the index adds per MB of text: resident size, and the index's own account.
void BM_IndexMemory(benchmark::State &State)
{
  const TBenchIndex &B = IndexOf(static_cast<int>(State.range(0)));
  for (auto _ : State)
    benchmark::DoNotOptimize(B.Index->Memory());
  const TSearchMemory M = B.Index->Memory();
  const double TextMb = static_cast<double>(B.TextBytes) / (1 << 20);
  State.counters["text_mb"] = TextMb;
  State.counters["rss_mb_per_mb"] = static_cast<double>(B.ResidentAdded) / (1 << 20) / TextMb;
  State.counters["arena_mb_per_mb"] = static_cast<double>(M.ArenaUsed) / (1 << 20) / TextMb;
  State.counters["records_mb_per_mb"] = static_cast<double>(M.Records) / (1 << 20) / TextMb;
}
BENCHMARK(BM_IndexMemory)->Name("IndexMemory")->ArgName("codes")->Arg(10000)->Arg(50000);

// A snapshot made again after a change (the first query after a save pays it).
void BM_Snapshot(benchmark::State &State)
{
  const TBenchIndex &B = IndexOf(static_cast<int>(State.range(0)));
  int Turn = 0;
  for (auto _ : State) {
    State.PauseTiming();
    B.Index->SetCodeName(1, 0, QStringLiteral("Renamed%1").arg(Turn++));
    State.ResumeTiming();
    benchmark::DoNotOptimize(B.Index->Snapshot());
  }
}
BENCHMARK(BM_Snapshot)->Name("Snapshot")->ArgName("codes")->Arg(50000)->Unit(benchmark::kMillisecond);

// A store of 560 groups holding 4,000 whole units (a real code base imported a group per folder).
class TManyGroupsStore {
public:
  static constexpr int Groups = 560;
  static constexpr int Units = 4000;
  static constexpr const char *Key = "Bench-Key-0815";

  TManyGroupsStore()
  {
    TSQliteStraw Store;
    Open(Store);
    Store.CreateTabNameTable();
    const auto &Files = SourceFiles();
    Store.BeginTransaction();
    for (int U = 0; U < Units && !Files.empty(); ++U) {
      const int G = U % Groups;
      const QString Table = GroupTableName(G + 1);
      if (U < Groups) {
        Store.CreateTable(Table);
        Store.InsertTabName(QStringLiteral("Folder%1").arg(G), G + 1);
      }
      const QByteArray &Text = Files[static_cast<size_t>(U) * Files.size() / Units].Text;
      Bytes += Text.size();
      Store.InsertData(Table, QStringLiteral("Unit%1").arg(U), QString::fromUtf8(Text), DelphiXE2, 0, U);
    }
    Store.CommitTransaction();
    Store.Close();
  }
  QString File() const { return FDir.filePath(QStringLiteral("Many.db3")); }
  void Open(TSQliteStraw &Store) const
  {
    Store.SetFileName(File());
    Store.SetPassword(QString::fromLatin1(Key));
    Store.Open();
  }
  qint64 Bytes = 0;

private:
  QTemporaryDir FDir;
};

int NoRow(void *, int, char **, char **)
{
  return 0;
}

// The index complete after reading every row of 560 groups, beside the raw reads of the same rows
// (what the reload reads, without its pauses).
void BM_IndexLoad(benchmark::State &State)
{
  static const TManyGroupsStore Many;
  TSQliteStraw Store;
  Many.Open(Store);
  sqlite3 *Raw = nullptr;
  sqlite3_open_v2(Many.File().toUtf8().constData(), &Raw, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_key(Raw, TManyGroupsStore::Key, static_cast<int>(std::strlen(TManyGroupsStore::Key)));
  const std::string Cache = "PRAGMA cache_size=-" + std::to_string(TSQliteStraw::CacheSizeKiB) + ";";
  sqlite3_exec(Raw, Cache.c_str(), nullptr, nullptr, nullptr);
  qint64 Codes = 0;
  Paired(
      State, "load_ms", "raw_read_ms",
      [&] {
        TSearchIndex Index;
        TSearchIndexLoader::LoadStore(Store, Index);
        Codes = Index.CodeCount();
      },
      [&] {
        for (int G = 0; G < TManyGroupsStore::Groups; ++G) {
          const std::string Sql = "SELECT * from _" + std::to_string(G + 1) + ";";
          sqlite3_exec(Raw, Sql.c_str(), &NoRow, nullptr, nullptr);
        }
      });
  sqlite3_close(Raw);
  Store.Close();
  State.counters["codes"] = static_cast<double>(Codes);
  State.counters["text_mb"] = static_cast<double>(Many.Bytes) / (1 << 20);
  State.counters["after_rows_ms"] =
      std::max(0.0, State.counters["load_ms"].value - State.counters["raw_read_ms"].value);
}
BENCHMARK(BM_IndexLoad)
    ->Name("IndexLoad")
    ->ArgName("groups")
    ->Arg(TManyGroupsStore::Groups)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
