// The code store against the raw SQLCipher calls doing the same work, on the same encrypted files:
// reading a 2 MB code by id from a 10,000-row group into lines, ReadData over 10,000 rows, and
// inserting 1,000 codes. The _Pair benchmarks are the fair comparisons: store and raw calls with
// the same page cache, page size, key and rows, in turn within one loop, so that the drift of the
// machine's load does not skew their ratio. "Raw" alone uses the engine's default page cache (8
// times smaller than the store's), "RawSameCache" the store's; both run apart from the store.
#include "model/TAnsiCodec.h"
#include "model/TStringLines.h"
#include "store/TSQliteStraw.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>

namespace {

constexpr const char *Key = "Bench-Key-0815";
constexpr int GroupRows = 10000;
constexpr int InsertCount = 1000;
constexpr int BigId = 777777;

// A typical code of about 1 KB.
QString SmallCode(int N)
{
  QString S =
      QStringLiteral("procedure TForm%1.Button1Click(Sender: TObject);\r\nvar\r\n  I: Integer;\r\nbegin\r\n")
          .arg(N);
  for (int I = 0; I < 30; ++I)
    S += QStringLiteral("  Memo1.Lines.Add(IntToStr(I * %1));\r\n").arg(I);
  return S + QStringLiteral("end;\r\n");
}

QString BigCode()
{
  QString S;
  for (int I = 0; S.size() < 2 * 1024 * 1024; ++I)
    S += QStringLiteral("  WriteLn('line %1 of a long unit');\r\n").arg(I);
  return S;
}

sqlite3 *OpenRaw(const QString &Path, bool SameCache)
{
  sqlite3 *Db = nullptr;
  if (sqlite3_open_v2(Path.toUtf8().constData(), &Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK)
    std::abort();
  sqlite3_key(Db, Key, static_cast<int>(strlen(Key)));
  if (SameCache) {
    const QByteArray Cache = "PRAGMA cache_size=-" + QByteArray::number(TSQliteStraw::CacheSizeKiB) + ";";
    sqlite3_exec(Db, Cache.constData(), nullptr, nullptr, nullptr);
  }
  return Db;
}

void Exec(sqlite3 *Db, const char *Sql)
{
  if (sqlite3_exec(Db, Sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

const char *GroupSchema(int Group)
{
  return Group == 1
             ? "CREATE TABLE IF NOT EXISTS _1 (\r\n  ID INTEGER,\r\n  CodeName STRING,\r\n  Code BLOB,\r\n"
               "  DelphiVersion INTEGER);"
             : "CREATE TABLE IF NOT EXISTS _2 (\r\n  ID INTEGER,\r\n  CodeName STRING,\r\n  Code BLOB,\r\n"
               "  DelphiVersion INTEGER);";
}

// The read store: group _1 with 9,999 small codes and the 2 MB code last, group _2 with 10,000 small codes.
struct TFiles {
  QTemporaryDir Dir;
  QString ReadStore;
  QString BigText = BigCode();

  TFiles()
  {
    ReadStore = Dir.filePath(QStringLiteral("Read.db3"));
    sqlite3 *Db = OpenRaw(ReadStore, false);
    Exec(Db, "CREATE TABLE IF NOT EXISTS TABNames (\r\n  ID INTEGER,\r\n  TABNAME STRING);");
    Exec(Db, GroupSchema(1));
    Exec(Db, GroupSchema(2));
    Exec(Db, "BEGIN;");
    sqlite3_stmt *S[2] = {};
    sqlite3_prepare_v2(Db, "INSERT INTO _1 VALUES (?,?,?,?);", -1, &S[0], nullptr);
    sqlite3_prepare_v2(Db, "INSERT INTO _2 VALUES (?,?,?,?);", -1, &S[1], nullptr);
    for (int G = 0; G < 2; ++G) {
      for (int I = 0; I < GroupRows; ++I) {
        const bool Big = G == 0 && I == GroupRows - 1;
        const QByteArray Name = TAnsiCodec::Encode(QStringLiteral("Code %1").arg(I));
        const QByteArray Text = TAnsiCodec::Encode(Big ? BigText : SmallCode(I));
        sqlite3_bind_int(S[G], 1, Big ? BigId : I);
        sqlite3_bind_text(S[G], 2, Name.constData(), static_cast<int>(Name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(S[G], 3, Text.constData(), static_cast<int>(Text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(S[G], 4, I % 14);
        if (sqlite3_step(S[G]) != SQLITE_DONE) std::abort();
        sqlite3_reset(S[G]);
      }
      sqlite3_finalize(S[G]);
    }
    Exec(Db, "COMMIT;");
    sqlite3_close(Db);
  }
};

TFiles &Files()
{
  static TFiles F;
  return F;
}

void OpenStore(TSQliteStraw &Store, const QString &Path)
{
  Store.SetFileName(Path);
  Store.SetPassword(QString::fromLatin1(Key));
  Store.Open();
  Store.CreateTabNameTable();
}

// ---- Reading a 2 MB code by id into lines.

void BM_ReadCode_Store(benchmark::State &State)
{
  TSQliteStraw Store;
  OpenStore(Store, Files().ReadStore);
  TStringLines Lines;
  for (auto _ : State) {
    if (!Store.ReadCode(QStringLiteral("_1"), BigId, Lines)) std::abort();
    benchmark::DoNotOptimize(Lines.Lines().size());
  }
  Store.Close();
}

// The raw calls' read of the 2 MB code into lines.
void RawReadCode(sqlite3 *Db, TStringLines &Lines)
{
  sqlite3_stmt *S = nullptr;
  sqlite3_prepare_v2(Db, "SELECT Code FROM _1 WHERE ID=?", -1, &S, nullptr);
  sqlite3_bind_int(S, 1, BigId);
  if (sqlite3_step(S) != SQLITE_ROW) std::abort();
  Lines.LoadFromBytes(static_cast<const char *>(sqlite3_column_blob(S, 0)), sqlite3_column_bytes(S, 0));
  sqlite3_finalize(S);
  benchmark::DoNotOptimize(Lines.Lines().size());
}

void ReadCodeRaw(benchmark::State &State, bool SameCache)
{
  sqlite3 *Db = OpenRaw(Files().ReadStore, SameCache);
  TStringLines Lines;
  for (auto _ : State)
    RawReadCode(Db, Lines);
  sqlite3_close(Db);
}
void BM_ReadCode_Raw(benchmark::State &State)
{
  ReadCodeRaw(State, false);
}
void BM_ReadCode_RawSameCache(benchmark::State &State)
{
  ReadCodeRaw(State, true);
}

// ---- ReadData over 10,000 rows.

// The tree's callback reads the id, the name and the version of each row.
int CountRow(void *, int, char **Values, char **)
{
  benchmark::DoNotOptimize(Values[0]);
  benchmark::DoNotOptimize(Values[1]);
  benchmark::DoNotOptimize(Values[3]);
  return 0;
}

void BM_ReadData_Store(benchmark::State &State)
{
  TSQliteStraw Store;
  OpenStore(Store, Files().ReadStore);
  Store.SetReadCallBack(&CountRow);
  for (auto _ : State)
    Store.ReadData(QStringLiteral("_2"));
  Store.Close();
  State.SetItemsProcessed(State.iterations() * GroupRows);
}

// The raw calls' ReadData: the same statement through sqlite3_exec with the same callback.
void RawReadData(sqlite3 *Db)
{
  if (sqlite3_exec(Db, "SELECT * from _2;", &CountRow, nullptr, nullptr) != SQLITE_OK) std::abort();
}

void ReadDataRaw(benchmark::State &State, bool SameCache)
{
  sqlite3 *Db = OpenRaw(Files().ReadStore, SameCache);
  for (auto _ : State)
    RawReadData(Db);
  sqlite3_close(Db);
  State.SetItemsProcessed(State.iterations() * GroupRows);
}
void BM_ReadData_Raw(benchmark::State &State)
{
  ReadDataRaw(State, false);
}
void BM_ReadData_RawSameCache(benchmark::State &State)
{
  ReadDataRaw(State, true);
}

// ---- The fair pairs: the store and raw calls under the same page cache, page size and key, on
// the same file and row, in turn within one loop (the order swapped every turn), so that the
// machine's load weighs on both alike. The time is the store's; counters: store_ms, raw_ms and
// ratio (store / raw).

// The counters of a paired benchmark: the store's and the raw side's time per iteration, and their
// ratio (store / raw).
void SetPairCounters(benchmark::State &State, std::chrono::steady_clock::duration StoreTime,
                     std::chrono::steady_clock::duration RawTime)
{
  const double N = static_cast<double>(State.iterations());
  const double StoreMs = std::chrono::duration<double, std::milli>(StoreTime).count() / N;
  const double RawMs = std::chrono::duration<double, std::milli>(RawTime).count() / N;
  State.counters["store_ms"] = StoreMs;
  State.counters["raw_ms"] = RawMs;
  State.counters["ratio"] = StoreMs / RawMs;
}

template <class TStoreRead, class TRawRead>
void ReadPair(benchmark::State &State, TStoreRead StoreRead, TRawRead RawRead)
{
  using TClock = std::chrono::steady_clock;
  TSQliteStraw Store;
  OpenStore(Store, Files().ReadStore);
  sqlite3 *Db = OpenRaw(Files().ReadStore, true);
  // Each connection's page cache is filled once before the timed turns.
  StoreRead(Store);
  RawRead(Db);
  TClock::duration StoreTime{}, RawTime{};
  bool StoreFirst = true;
  for (auto _ : State) {
    TClock::duration StoreSpent{};
    for (int Side = 0; Side < 2; ++Side) {
      const bool StoreSide = (Side == 0) == StoreFirst;
      const auto T0 = TClock::now();
      if (StoreSide)
        StoreRead(Store);
      else
        RawRead(Db);
      const auto Spent = TClock::now() - T0;
      (StoreSide ? StoreTime : RawTime) += Spent;
      if (StoreSide) StoreSpent = Spent;
    }
    StoreFirst = !StoreFirst;
    State.SetIterationTime(std::chrono::duration<double>(StoreSpent).count());
  }
  // Both sides read pages of the same size (the engine's default on both connections).
  sqlite3_stmt *S = nullptr;
  sqlite3_prepare_v2(Db, "PRAGMA page_size", -1, &S, nullptr);
  State.counters["page_size"] = sqlite3_step(S) == SQLITE_ROW ? sqlite3_column_int(S, 0) : 0;
  sqlite3_finalize(S);
  sqlite3_close(Db); // before the store's Close, which shuts the engine down
  Store.Close();
  SetPairCounters(State, StoreTime, RawTime);
}

void BM_ReadCode_Pair(benchmark::State &State)
{
  TStringLines StoreLines, RawLines;
  ReadPair(
      State,
      [&](TSQliteStraw &Store) {
        if (!Store.ReadCode(QStringLiteral("_1"), BigId, StoreLines)) std::abort();
        benchmark::DoNotOptimize(StoreLines.Lines().size());
      },
      [&](sqlite3 *Db) { RawReadCode(Db, RawLines); });
}

void BM_ReadData_Pair(benchmark::State &State)
{
  ReadPair(
      State,
      [](TSQliteStraw &Store) {
        Store.SetReadCallBack(&CountRow);
        Store.ReadData(QStringLiteral("_2"));
      },
      [](sqlite3 *Db) { RawReadData(Db); });
}

// ---- Inserting 1,000 codes (name, text, version) one by one into a fresh store, each its own
// transaction as the add-code command does.

struct TInsertInput {
  std::vector<QString> Names, Texts;
  TInsertInput()
  {
    for (int I = 0; I < InsertCount; ++I) {
      Names.push_back(QStringLiteral("Code %1").arg(I));
      Texts.push_back(SmallCode(I));
    }
  }
};
const TInsertInput &Input()
{
  static TInsertInput In;
  return In;
}

QString FreshPath(const QString &Name = QStringLiteral("Insert.db3"))
{
  const QString Path = Files().Dir.filePath(Name);
  QFile::remove(Path);
  return Path;
}

sqlite3 *OpenRawInsertStore(const QString &Path)
{
  sqlite3 *Db = OpenRaw(Path, false);
  Exec(Db, "CREATE TABLE IF NOT EXISTS TABNames (\r\n  ID INTEGER,\r\n  TABNAME STRING);");
  Exec(Db, "CREATE TABLE IF NOT EXISTS _3 (\r\n  ID INTEGER,\r\n  CodeName STRING,\r\n  Code BLOB,\r\n"
           "  DelphiVersion INTEGER);");
  return Db;
}

// Code I of the input inserted with raw calls, its own transaction.
void InsertRaw(sqlite3 *Db, const TInsertInput &In, int I)
{
  const QByteArray Name = TAnsiCodec::Encode(In.Names[I]);
  const QByteArray Text = TAnsiCodec::Encode(In.Texts[I]);
  sqlite3_stmt *S = nullptr;
  sqlite3_prepare_v2(Db, "INSERT INTO _3 VALUES (?,?,?,?);", -1, &S, nullptr);
  sqlite3_bind_int(S, 1, I);
  sqlite3_bind_text(S, 2, Name.constData(), static_cast<int>(Name.size()), SQLITE_STATIC);
  sqlite3_bind_blob(S, 3, Text.constData(), static_cast<int>(Text.size()), SQLITE_STATIC);
  sqlite3_bind_int(S, 4, I % 14);
  if (sqlite3_step(S) != SQLITE_DONE) std::abort();
  sqlite3_finalize(S);
}

void BM_InsertData_Store(benchmark::State &State)
{
  const TInsertInput &In = Input();
  TSQliteStraw Store;
  for (auto _ : State) {
    State.PauseTiming();
    if (Store.Opened()) Store.Close();
    OpenStore(Store, FreshPath());
    State.ResumeTiming();
    for (int I = 0; I < InsertCount; ++I)
      Store.InsertData(QStringLiteral("_3"), In.Names[I], In.Texts[I], static_cast<TDelphiVersion>(I % 14), 0,
                       I);
  }
  Store.Close();
  State.SetItemsProcessed(State.iterations() * InsertCount);
}

void BM_InsertData_Raw(benchmark::State &State)
{
  const TInsertInput &In = Input();
  sqlite3 *Db = nullptr;
  for (auto _ : State) {
    State.PauseTiming();
    if (Db) sqlite3_close(Db);
    Db = OpenRawInsertStore(FreshPath());
    State.ResumeTiming();
    for (int I = 0; I < InsertCount; ++I)
      InsertRaw(Db, In, I);
  }
  sqlite3_close(Db);
  State.SetItemsProcessed(State.iterations() * InsertCount);
}

// The store and the raw calls in turn, 100 codes at a time (the order swapped every turn), each into a
// fresh file of its own: the load of the machine and of its disk, whose flushes dominate, weighs on both
// alike. The time is the store's for 1,000 codes; counters: store_ms, raw_ms and ratio (store / raw).
void BM_InsertData_Pair(benchmark::State &State)
{
  using TClock = std::chrono::steady_clock;
  const TInsertInput &In = Input();
  TClock::duration StoreTime{}, RawTime{};
  for (auto _ : State) {
    TSQliteStraw Store;
    OpenStore(Store, FreshPath(QStringLiteral("PairStore.db3")));
    sqlite3 *Db = OpenRawInsertStore(FreshPath(QStringLiteral("PairRaw.db3")));
    TClock::duration Iteration{};
    for (int Turn = 0; Turn < InsertCount / 100; ++Turn) {
      for (int Side = 0; Side < 2; ++Side) {
        const bool StoreSide = (Side == 0) == (Turn % 2 == 0);
        const auto T0 = TClock::now();
        for (int I = Turn * 100; I < (Turn + 1) * 100; ++I) {
          if (StoreSide)
            Store.InsertData(QStringLiteral("_3"), In.Names[I], In.Texts[I], static_cast<TDelphiVersion>(I % 14),
                             0, I);
          else
            InsertRaw(Db, In, I);
        }
        const auto Spent = TClock::now() - T0;
        (StoreSide ? StoreTime : RawTime) += Spent;
        if (StoreSide) Iteration += Spent;
      }
    }
    sqlite3_close(Db); // before the store's Close, which shuts the engine down
    Store.Close();
    State.SetIterationTime(std::chrono::duration<double>(Iteration).count());
  }
  SetPairCounters(State, StoreTime, RawTime);
}

} // namespace

BENCHMARK(BM_ReadCode_Store)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCode_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCode_RawSameCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadData_Store)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadData_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadData_RawSameCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCode_Pair)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ReadData_Pair)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_InsertData_Store)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InsertData_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InsertData_Pair)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();

BENCHMARK_MAIN();
