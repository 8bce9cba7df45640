// Exports and safety copies on real Pascal from Debian's fpc-source package:
//  - ExportAll/2600: every group of a store holding 2,600 units (about 60 MB: the run of 2,600
//    files, by size, from the first at which their sum reaches 60 MB; one group per source folder,
//    each unit with its record of its source file as an import writes it) exported to a new folder
//    as the files were, the checksums verified and the flush of the files included.
//    ExportAll/2600/plain: the same units stored without records of their source files, for
//    reference (what the faithful form and the checksums cost).
//  - SafetyCopyPair: a safety copy of a 250 MB store and `cp` of the same file, in turn in one loop
//    so that the machine's load weighs on both alike. Counters: copy_ms (the copy of the store's
//    bytes under a read transaction, until its last progress call), check_ms (what follows: the
//    integrity check of the copy that every safety copy ends with, and the flush of the copy),
//    total_ms (both), cp_ms, cp_sync_ms (cp and a flush of its copy), online_backup_ms (the copy
//    by the engine's online backup of the same store, for reference), and ratio (copy_ms / cp_ms),
//    ratio_with_check (total_ms / cp_ms).
// Falls back to generated units when the package is missing (the label says which).
#include "backup/TStoreBackup.h"
#include "export/TCodeExporter.h"
#include "importer/TFileCode.h"
#include "model/GroupNames.h"
#include "store/TCodeInsert.h"
#include "store/TSQliteStraw.h"
#include "textcodec/TEncodingDetector.h"
#include "textcodec/TSourceText.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

const QString Key = QStringLiteral("Bench-Key-0815");
constexpr int ExportCodes = 2600;
constexpr qint64 ExportBytes = 60LL * 1000 * 1000;
constexpr qint64 CopyStoreBytes = 250LL * 1024 * 1024;

struct TUnit {
  QString Folder; // the source folder, relative: the group
  QString Name;   // the file name without its extension
  QByteArray Bytes;
  QString Extension; // ".pas", ".pp", ".inc"
};

// The units of the export: 2,600 files from the first run of them, by size, that sums to 60 MB.
const std::vector<TUnit> &Units(QString *Origin = nullptr)
{
  static QString Found = QStringLiteral("fpc-source");
  static const std::vector<TUnit> All = [] {
    const QString Root = QStringLiteral("/usr/share/fpcsrc");
    std::vector<std::pair<qint64, QString>> Files;
    QDirIterator It(Root, {QStringLiteral("*.pas"), QStringLiteral("*.pp"), QStringLiteral("*.inc")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (It.hasNext()) {
      const QString Path = It.next();
      Files.emplace_back(QFileInfo(Path).size(), Path);
    }
    std::sort(Files.begin(), Files.end());
    std::vector<TUnit> Units;
    if (Files.size() >= static_cast<size_t>(ExportCodes)) {
      size_t Start = 0;
      qint64 Sum = 0;
      for (size_t I = 0; I < ExportCodes; ++I)
        Sum += Files[I].first;
      while (Sum < ExportBytes && Start + ExportCodes < Files.size()) {
        Sum += Files[Start + ExportCodes].first - Files[Start].first;
        ++Start;
      }
      for (size_t I = Start; I < Start + ExportCodes; ++I) {
        QFile F(Files[I].second);
        if (!F.open(QIODevice::ReadOnly)) continue;
        const QFileInfo Info(Files[I].second);
        Units.push_back({QDir(Root).relativeFilePath(Info.absolutePath()), Info.completeBaseName(),
                         F.readAll(), u'.' + Info.suffix()});
      }
    }
    if (Units.size() < static_cast<size_t>(ExportCodes)) {
      Found = QStringLiteral("generated");
      Units.clear();
      for (int I = 0; I < ExportCodes; ++I) {
        QByteArray Text = "unit U" + QByteArray::number(I) + ";\r\ninterface\r\nimplementation\r\n";
        while (Text.size() < ExportBytes / ExportCodes)
          Text += "  WriteLn('generated line');\r\n";
        Units.push_back({QStringLiteral("g%1").arg(I % 40), QStringLiteral("U%1").arg(I), Text + "end.\r\n",
                         QStringLiteral(".pas")});
      }
    }
    return Units;
  }();
  if (Origin) *Origin = Found;
  return All;
}

// Text of a unit as the add dialog stores it: UTF-8 when it is, else Latin-1.
QString TextOf(const QByteArray &Bytes)
{
  QString Text = QString::fromUtf8(Bytes);
  if (Text.contains(QChar::ReplacementCharacter)) Text = QString::fromLatin1(Bytes);
  return Text;
}

void Fail(const char *What)
{
  fprintf(stderr, "%s\n", What);
  std::abort();
}

// A store with the units, one group per source folder, in transactions of 500 codes: each unit
// once (Bytes 0), or the units again and again until Bytes are written.
void WriteStore(TSQliteStraw &Store, const QString &File, const std::vector<TUnit> &Source, qint64 Bytes)
{
  Store.SetFileName(File);
  Store.SetPassword(Key);
  Store.Open();
  Store.CreateTabNameTable();
  std::map<QString, int> Groups;
  qint64 Written = 0;
  int CodeId = 1;
  size_t I = 0;
  for (; Bytes > 0 ? Written < Bytes : I < Source.size(); ++I) {
    const TUnit &Unit = Source[I % Source.size()];
    auto Group = Groups.find(Unit.Folder);
    if (Group == Groups.end()) {
      const int Id = static_cast<int>(Groups.size()) + 1;
      Store.CreateTable(GroupTableName(Id));
      Store.InsertTabName(Unit.Folder, Id);
      Group = Groups.emplace(Unit.Folder, Id).first;
    }
    if (I % 500 == 0) Store.BeginTransaction();
    Store.InsertData(GroupTableName(Group->second), Unit.Name, TextOf(Unit.Bytes), VersionUnknown, 0,
                     CodeId++);
    if (I % 500 == 499) Store.CommitTransaction();
    Written += Unit.Bytes.size();
  }
  if (I % 500 != 0) Store.CommitTransaction();
}

// The export's store: the units as a folder import adds them, each with its record of its source
// file (encoding, line breaks, extension, checksum), one group per source folder.
void WriteImportedStore(TSQliteStraw &Store, const QString &File, const std::vector<TUnit> &Source)
{
  Store.SetFileName(File);
  Store.SetPassword(Key);
  Store.Open();
  Store.CreateTabNameTable();
  std::map<QString, std::vector<TCodeInsert>> Groups;
  for (const TUnit &Unit : Source) {
    const TEncodingDecision Decision =
        TEncodingDetector::Detect(Unit.Bytes, TEncodingDetector::DefaultPreferences());
    const TSourceText Text = TSourceText::FromBytes(Unit.Bytes, Decision, false);
    Groups[Unit.Folder].push_back(TFileCode::RowOf(Text, Unit.Folder + u'/' + Unit.Name + Unit.Extension,
                                                   Unit.Bytes.size(), Unit.Name, Delphi7));
  }
  int Id = 0;
  for (auto &[Folder, Codes] : Groups)
    if (!Store.InsertDataBatch({GroupTableName(++Id), Folder, true}, Codes)) Fail("a batch failed");
}

double MsSince(const QElapsedTimer &Timer)
{
  return static_cast<double>(Timer.nsecsElapsed()) / 1e6;
}

void Run(const QString &Program, const QStringList &Arguments)
{
  QProcess P;
  P.start(Program, Arguments);
  if (!P.waitForFinished(600000) || P.exitCode() != 0) Fail("a command failed");
}

// Faithful: the store as an import writes it (Imported), or the same units without records of
// their source files, written as plain codes are (the narrow encoding, CR LF, no checksum).
void BM_ExportAll(benchmark::State &State, bool Imported)
{
  QString Origin;
  const std::vector<TUnit> &Source = Units(&Origin);
  QTemporaryDir Dir;
  TSQliteStraw Store;
  if (Imported)
    WriteImportedStore(Store, Dir.filePath(QStringLiteral("Export.db3")), Source);
  else
    WriteStore(Store, Dir.filePath(QStringLiteral("Export.db3")), Source, 0);
  // Written back before the export, so that it does not pay for that.
  Run(QStringLiteral("sync"), {QStringLiteral("-d"), Dir.filePath(QStringLiteral("Export.db3"))});
  qint64 Bytes = 0;
  for (const TUnit &Unit : Source)
    Bytes += Unit.Bytes.size();
  int Run = 0;
  for (auto _ : State) {
    const QString Out = Dir.filePath(QStringLiteral("out%1").arg(Run++));
    const TExportSummary Summary = TCodeExporter(Store).ExportAll(Out, {});
    State.PauseTiming();
    if (Summary.Written != ExportCodes || !Summary.Complete() || !Summary.Damaged.isEmpty())
      Fail("the export did not write every code");
    QDir(Out).removeRecursively();
    State.ResumeTiming();
  }
  Store.Close();
  State.SetLabel(
      QStringLiteral("%1 codes, %2 bytes, %3").arg(ExportCodes).arg(Bytes).arg(Origin).toStdString());
}
BENCHMARK_CAPTURE(BM_ExportAll, Imported, true)
    ->Name("ExportAll/2600")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_ExportAll, Plain, false)
    ->Name("ExportAll/2600/plain")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// The 250 MB store, written once per run of the program and flushed, so that no copy pays for
// writing it back.
const QString &BigStore(QTemporaryDir &Dir)
{
  static const QString File = [&Dir] {
    const QString Path = Dir.filePath(QStringLiteral("Big.db3"));
    TSQliteStraw Store;
    WriteStore(Store, Path, Units(), CopyStoreBytes);
    Store.Close();
    Run(QStringLiteral("sync"), {QStringLiteral("-d"), Path});
    return Path;
  }();
  return File;
}

void BM_SafetyCopyPair(benchmark::State &State)
{
  QString Origin;
  Units(&Origin);
  static QTemporaryDir Dir;
  const QString File = BigStore(Dir);
  const qint64 Size = QFileInfo(File).size();
  double Copy = 0, Check = 0, Cp = 0, CpSync = 0, Online = 0;
  int Runs = 0;
  for (auto _ : State) {
    const QString Target = Dir.filePath(QStringLiteral("copy.db3"));
    const QString Plain = Dir.filePath(QStringLiteral("cp.db3"));
    QFile::remove(Target);
    QFile::remove(Plain);
    QElapsedTimer Timer;

    Timer.start();
    Run(QStringLiteral("cp"), {File, Plain});
    const double CpMs = MsSince(Timer);
    Timer.start();
    Run(QStringLiteral("sync"), {QStringLiteral("-d"), Plain});
    CpSync += CpMs + MsSince(Timer);
    Cp += CpMs;

    // The copy's last progress call ends the copy of the bytes; the check of the copy and the
    // flush follow.
    double CopyMs = 0;
    Timer.start();
    TStoreBackup::CopyTo(File, Key, Target, [&](qint64 Done, qint64 Total) {
      if (Done == Total) CopyMs = MsSince(Timer);
      return true;
    });
    const double TotalMs = MsSince(Timer);
    Copy += CopyMs;
    Check += TotalMs - CopyMs;

    QFile::remove(Target);
    Timer.start();
    double OnlineMs = 0;
    TStoreBackup::CopyTo(
        File, Key, Target,
        [&](qint64 Done, qint64 Total) {
          if (Done == Total) OnlineMs = MsSince(Timer);
          return true;
        },
        TStoreBackup::OnlineBackup);
    Online += OnlineMs;
    ++Runs;
  }
  State.counters["copy_ms"] = Copy / Runs;
  State.counters["check_ms"] = Check / Runs;
  State.counters["total_ms"] = (Copy + Check) / Runs;
  State.counters["cp_ms"] = Cp / Runs;
  State.counters["cp_sync_ms"] = CpSync / Runs;
  State.counters["online_backup_ms"] = Online / Runs;
  State.counters["ratio"] = Copy / Cp;
  State.counters["ratio_with_check"] = (Copy + Check) / Cp;
  State.SetLabel(QStringLiteral("%1 bytes, %2").arg(Size).arg(Origin).toStdString());
}
BENCHMARK(BM_SafetyCopyPair)
    ->Name("SafetyCopyPair/250MB")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
