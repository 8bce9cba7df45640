// The folder import over 2,600 real units (about 60 MB of the Free Pascal sources) into a new
// group, and beside it, in turn within each iteration, the raw SQLCipher inserts of the same rows
// (codes and their origin rows) in the same batches: the ratio the disk's load does not skew.
// Also the speed of deciding each file's encoding and decoding it.
#include "TPascalCorpus.h"
#include "importer/TFolderImport.h"
#include "importer/TFolderWalker.h"
#include "model/GroupNames.h"
#include "store/TCodeOriginTable.h"
#include "store/TSQliteStraw.h"
#include "textcodec/TSourceText.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <time.h>

namespace {

using TClock = std::chrono::steady_clock;
constexpr const char *Key = "Bench-Key-0815";
constexpr int Group = 4242;

// The rows the import writes, made once, and the batches it wrote them in.
struct TRows {
  std::vector<TCodeInsert> Rows;
  std::vector<size_t> Batches;
  QSet<QString> Imported; // source paths of the codes the import added
};

QString FreshPath(QTemporaryDir &Dir, const QString &Name)
{
  const QString Path = Dir.filePath(Name);
  QFile::remove(Path);
  QFile::remove(Path + QStringLiteral("-journal"));
  return Path;
}

TFolderImportOptions Options()
{
  TFolderImportOptions O;
  O.Folder = TPascalCorpus::Get().Folder();
  O.GroupName = QStringLiteral("fpc");
  return O;
}

// One import into a new store; its summary and the batch sizes it committed.
TImportSummary ImportOnce(const QString &Path, TRows *Probe)
{
  TSQliteStraw Store;
  Store.SetFileName(Path);
  Store.SetPassword(QString::fromLatin1(Key));
  Store.Open();
  Store.CreateTabNameTable();
  TFolderImport Import(Store, Options());
  if (Probe)
    Import.OnCodesAdded = [Probe](const TImportedBatch &B) {
      Probe->Batches.push_back(B.Codes.size());
      for (const TImportedCode &C : B.Codes)
        Probe->Imported.insert(C.SourcePath);
    };
  TImportSummary S = Import.Run();
  Store.Close();
  return S;
}

const TRows &Rows(QTemporaryDir &Dir)
{
  static const TRows R = [&] {
    TRows Out;
    ImportOnce(FreshPath(Dir, QStringLiteral("Probe.db3")), &Out);
    // The same rows, read and decoded the way the import does, in the order its walk lists them.
    TFolderWalker Walk;
    Walk.Walk(TPascalCorpus::Get().Folder(), TSourceNames::DefaultExtensions());
    for (const TFoundFile &Found : Walk.Files) {
      if (!Out.Imported.contains(Found.DisplayPath)) continue; // a duplicate or an empty file
      QFile In(Found.DisplayPath);
      if (!In.open(QIODevice::ReadOnly)) std::abort();
      const TPascalCorpus::TUnit Unit{Found.DisplayPath, In.readAll()};
      const TPascalCorpus::TUnit *F = &Unit;
      const TEncodingDecision D = TEncodingDetector::Detect(F->Bytes, {});
      TSourceText T = TSourceText::FromBytes(F->Bytes, D, false);
      TCodeInsert Row;
      Row.CodeName = TSourceNames::CodeName(F->Relative);
      Row.Code = T.Stored;
      TCodeOrigin O;
      O.Encoding = QString::fromLatin1(T.Encoding);
      O.LineBreak = TLineBreaks::Name(T.Breaks.Kind);
      O.FinalBreak = T.Breaks.FinalBreak;
      O.SourcePath = F->Relative;
      O.SourceSize = F->Bytes.size();
      O.Checksum = TCodeOriginTable::Checksum(T.Stored);
      Row.Origin = O;
      Out.Rows.push_back(std::move(Row));
    }
    return Out;
  }();
  return R;
}

// CPU time of the process, all its threads, in milliseconds.
double CpuMs()
{
  timespec T{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &T);
  return static_cast<double>(T.tv_sec) * 1e3 + static_cast<double>(T.tv_nsec) / 1e6;
}

void Exec(sqlite3 *Db, const char *Sql)
{
  if (sqlite3_exec(Db, Sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", Sql, sqlite3_errmsg(Db));
    std::abort();
  }
}

// The reference: the same rows with plain calls, one transaction per batch, the same key and
// page cache.
void RawInsert(const QString &Path, const TRows &R)
{
  sqlite3 *Db = nullptr;
  sqlite3_open_v2(Path.toUtf8().constData(), &Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  sqlite3_key(Db, Key, static_cast<int>(std::strlen(Key)));
  const QByteArray Cache = "PRAGMA cache_size=-" + QByteArray::number(TSQliteStraw::CacheSizeKiB) + ";";
  Exec(Db, Cache.constData());
  Exec(Db, "CREATE TABLE IF NOT EXISTS TABNames (ID INTEGER, TABNAME STRING);");
  sqlite3_stmt *Code = nullptr, *Origin = nullptr;
  size_t Next = 0;
  bool First = true;
  for (size_t Count : R.Batches) {
    Exec(Db, "BEGIN TRANSACTION;");
    if (First) {
      Exec(Db, "CREATE TABLE _4242 (ID INTEGER, CodeName STRING, Code BLOB, DelphiVersion INTEGER);");
      Exec(Db, "INSERT INTO TABNames VALUES (4242, 'fpc');");
      Exec(
          Db,
          "CREATE TABLE CodeOrigin (GroupID INTEGER NOT NULL, CodeID INTEGER NOT NULL, Encoding TEXT NOT "
          "NULL,"
          " Bom INTEGER NOT NULL, LineBreak TEXT NOT NULL, FinalBreak INTEGER NOT NULL, SourcePath TEXT NOT "
          "NULL,"
          " SourceSize INTEGER NOT NULL, Replaced INTEGER NOT NULL, Added INTEGER NOT NULL, Saved INTEGER NOT"
          " NULL, Checksum TEXT NOT NULL, PRIMARY KEY (GroupID, CodeID));");
      sqlite3_prepare_v2(Db, "INSERT INTO _4242 VALUES (?,?,?,?)", -1, &Code, nullptr);
      sqlite3_prepare_v2(Db, "INSERT INTO CodeOrigin VALUES (?,?,?,?,?,?,?,?,?,?,?,?)", -1, &Origin, nullptr);
      First = false;
    }
    for (size_t I = 0; I < Count; ++I, ++Next) {
      const TCodeInsert &Row = R.Rows[Next];
      const int Id = static_cast<int>(Next);
      const QByteArray Name = Row.CodeName.toUtf8();
      sqlite3_reset(Code);
      sqlite3_bind_int(Code, 1, Id);
      sqlite3_bind_text(Code, 2, Name.constData(), static_cast<int>(Name.size()), SQLITE_STATIC);
      sqlite3_bind_blob(Code, 3, Row.Code.constData(), static_cast<int>(Row.Code.size()), SQLITE_STATIC);
      sqlite3_bind_int(Code, 4, 0);
      if (sqlite3_step(Code) != SQLITE_DONE) std::abort();
      const TCodeOrigin &O = *Row.Origin;
      const QByteArray Enc = O.Encoding.toUtf8(), Break = O.LineBreak.toUtf8(),
                       Source = O.SourcePath.toUtf8(), Sum = O.Checksum.toUtf8();
      sqlite3_reset(Origin);
      sqlite3_bind_int(Origin, 1, Group);
      sqlite3_bind_int(Origin, 2, Id);
      sqlite3_bind_text(Origin, 3, Enc.constData(), -1, SQLITE_STATIC);
      sqlite3_bind_int(Origin, 4, 0);
      sqlite3_bind_text(Origin, 5, Break.constData(), -1, SQLITE_STATIC);
      sqlite3_bind_int(Origin, 6, O.FinalBreak);
      sqlite3_bind_text(Origin, 7, Source.constData(), -1, SQLITE_STATIC);
      sqlite3_bind_int64(Origin, 8, O.SourceSize);
      sqlite3_bind_int(Origin, 9, 0);
      sqlite3_bind_int64(Origin, 10, 1);
      sqlite3_bind_int64(Origin, 11, 1);
      sqlite3_bind_text(Origin, 12, Sum.constData(), -1, SQLITE_STATIC);
      if (sqlite3_step(Origin) != SQLITE_DONE) std::abort();
    }
    Exec(Db, "COMMIT TRANSACTION;");
  }
  sqlite3_finalize(Code);
  sqlite3_finalize(Origin);
  sqlite3_close(Db);
}

void BM_ImportPair(benchmark::State &State)
{
  QTemporaryDir Dir;
  const TRows &R = Rows(Dir);
  TClock::duration ImportTime{}, RawTime{};
  double ImportCpu = 0, RawCpu = 0;
  int Turn = 0;
  for (auto _ : State) {
    TClock::duration Iteration{};
    for (int Side = 0; Side < 2; ++Side) {
      const bool ImportSide = (Side == 0) == (Turn % 2 == 0);
      const QString Path =
          FreshPath(Dir, ImportSide ? QStringLiteral("Import.db3") : QStringLiteral("Raw.db3"));
      const double Cpu0 = CpuMs();
      const auto T0 = TClock::now();
      if (ImportSide)
        ImportOnce(Path, nullptr);
      else
        RawInsert(Path, R);
      const auto Spent = TClock::now() - T0;
      (ImportSide ? ImportCpu : RawCpu) += CpuMs() - Cpu0;
      (ImportSide ? ImportTime : RawTime) += Spent;
      if (ImportSide) Iteration = Spent;
    }
    ++Turn;
    State.SetIterationTime(std::chrono::duration<double>(Iteration).count());
  }
  const double N = static_cast<double>(State.iterations());
  const double ImportMs = std::chrono::duration<double, std::milli>(ImportTime).count() / N;
  const double RawMs = std::chrono::duration<double, std::milli>(RawTime).count() / N;
  State.counters["import_ms"] = ImportMs;
  State.counters["raw_ms"] = RawMs;
  State.counters["ratio"] = ImportMs / RawMs;
  // CPU time of the whole process (the import's reader thread included): what the import costs
  // apart from waiting for a core on a loaded machine, and for the disk.
  State.counters["import_cpu_ms"] = ImportCpu / N;
  State.counters["raw_cpu_ms"] = RawCpu / N;
  State.counters["units"] = static_cast<double>(TPascalCorpus::Get().Files().size());
  State.counters["codes"] = static_cast<double>(R.Rows.size());
  State.counters["MB"] = static_cast<double>(TPascalCorpus::Get().TotalBytes()) / 1e6;
  State.counters["batches"] = static_cast<double>(R.Batches.size());
}

// Deciding the encoding of every unit and decoding it: into the stored form only (what the
// import does), and into text as well (what the add-code dialog's preview does).
void BM_DetectDecode(benchmark::State &State)
{
  const bool WithText = State.range(0) != 0;
  const auto &Files = TPascalCorpus::Get().Files();
  qint64 Bytes = 0;
  for (auto _ : State) {
    for (const auto &F : Files) {
      const TEncodingDecision D = TEncodingDetector::Detect(F.Bytes, {});
      TSourceText T = TSourceText::FromBytes(F.Bytes, D, WithText);
      benchmark::DoNotOptimize(T.Stored.data());
      Bytes += F.Bytes.size();
    }
  }
  State.SetLabel(std::to_string(TPascalCorpus::Get().TotalBytes()) + " bytes");
  State.SetBytesProcessed(Bytes);
}

} // namespace

BENCHMARK(BM_ImportPair)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
BENCHMARK(BM_DetectDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
  QCoreApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
