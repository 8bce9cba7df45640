// snippora-cli search as a user runs it: the whole process (start, the store opened under its key,
// every code read into the search index, the query, the output) over a store of 10,000 codes
// (50 MB) of real Pascal from the Free Pascal sources, beside grep -rn over the same texts written
// as files, and beside what part of it is the store's open: "snippora-cli show" of one small code
// (the process's start, the key derivation, the schema, one group's list and one code read), and
// the sqlcipher shell opening the same file under the same key (key derivation and schema alone).
// The four run in turn within one loop, in rotating order, so that the machine's load weighs on
// all alike. Output goes to /dev/null; both searches print the same lines (counted once before the
// loop).
#include "model/GroupNames.h"
#include "store/TSQliteStraw.h"
#include "store/TStoreKey.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using TClock = std::chrono::steady_clock;

constexpr int Codes = 10000;
constexpr int CodesPerGroup = 100;
// 10,000 codes make 50 MB.
constexpr qsizetype PieceSize = 50 * 1024 * 1024 / Codes;
const char *const Needle = "TStringList";

double Ms(TClock::duration D)
{
  return std::chrono::duration<double, std::milli>(D).count();
}

// Codes of about PieceSize bytes cut at line ends from the Free Pascal sources, in path order.
std::vector<QByteArray> Pieces()
{
  QStringList Paths;
  QDirIterator It(QStringLiteral("/usr/share/fpcsrc"), {"*.pas", "*.pp", "*.inc"}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (It.hasNext())
    Paths.append(It.next());
  std::sort(Paths.begin(), Paths.end());
  QByteArray All;
  for (const QString &Path : Paths) {
    QFile F(Path);
    if (F.open(QIODevice::ReadOnly)) All += F.readAll();
    if (All.size() > PieceSize * Codes) break;
  }
  std::vector<QByteArray> Result;
  qsizetype Pos = 0;
  while (static_cast<int>(Result.size()) < Codes && !All.isEmpty()) {
    if (Pos >= All.size()) Pos = 0;
    const qsizetype Break = All.indexOf('\n', std::min(All.size(), Pos + PieceSize));
    const qsizetype End = Break < 0 ? All.size() : Break + 1;
    Result.push_back(All.mid(Pos, End - Pos));
    Pos = End;
  }
  return Result;
}

// The store (under the default key, as the tool opens it) and the same texts as files.
class TCorpus {
public:
  TCorpus()
  {
    const std::vector<QByteArray> Texts = Pieces();
    TSQliteStraw Store;
    Store.SetFileName(StoreFile());
    Store.SetPassword(TStoreKey::Default());
    Store.Open();
    Store.CreateTabNameTable();
    Store.BeginTransaction();
    for (size_t I = 0; I < Texts.size(); ++I) {
      const int Group = static_cast<int>(I) / CodesPerGroup + 1;
      if (I % CodesPerGroup == 0) {
        Store.CreateTable(GroupTableName(Group));
        Store.InsertTabName(QStringLiteral("g%1").arg(Group), Group);
      }
      Store.InsertData(GroupTableName(Group), QStringLiteral("c%1").arg(I), QString::fromUtf8(Texts[I]),
                       DelphiXE2, 0, static_cast<int>(I) + 1);
      const QString Folder = FDir.filePath(QStringLiteral("files/g%1").arg(Group));
      QDir().mkpath(Folder);
      QFile F(Folder + QStringLiteral("/c%1.pas").arg(I));
      if (F.open(QIODevice::WriteOnly)) F.write(Texts[I]);
      Bytes += Texts[I].size();
    }
    Store.CommitTransaction();
    Store.Close();
  }
  QString StoreFile() const { return FDir.filePath(QStringLiteral("Store.db3")); }
  QString Files() const { return FDir.filePath(QStringLiteral("files")); }
  qint64 Bytes = 0;

private:
  QTemporaryDir FDir;
};

// Runs a program with its output into Out (a file name); its exit status.
int Spawn(const std::vector<QByteArray> &Arguments, const char *Out = "/dev/null")
{
  std::vector<char *> Argv;
  for (const QByteArray &A : Arguments)
    Argv.push_back(const_cast<char *>(A.constData()));
  Argv.push_back(nullptr);
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, 1, Out, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t Pid = 0;
  int Status = -1;
  if (posix_spawnp(&Pid, Argv[0], &Actions, nullptr, Argv.data(), environ) == 0) waitpid(Pid, &Status, 0);
  posix_spawn_file_actions_destroy(&Actions);
  return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

qsizetype LinesOf(const QString &Path)
{
  QFile F(Path);
  return F.open(QIODevice::ReadOnly) ? F.readAll().count('\n') : -1;
}

void BM_CliSearch(benchmark::State &State)
{
  static const TCorpus Corpus;
  const QByteArray Cli = SNIPPORA_CLI;
  const QByteArray Store = Corpus.StoreFile().toLocal8Bit();
  const std::vector<QByteArray> Search{Cli, "--store", Store, "search", Needle};
  const std::vector<QByteArray> Grep{"grep", "-rn", "--", Needle, Corpus.Files().toLocal8Bit()};
  const std::vector<QByteArray> Show{Cli, "--store", Store, "show", "g1", "c0"};
  const std::vector<QByteArray> Shell{"sqlcipher", Store,
                                      "PRAGMA key='" + TStoreKey::Default().toUtf8().replace('\'', "''") +
                                          "'; SELECT count(*) FROM sqlite_master;"};
  // The same work: both print the same number of lines. (Also puts the files in the page cache.)
  QTemporaryDir Dir;
  const QByteArray CliOut = Dir.filePath("cli").toLocal8Bit(), GrepOut = Dir.filePath("grep").toLocal8Bit();
  if (Spawn(Search, CliOut.constData()) != 0 || Spawn(Grep, GrepOut.constData()) != 0 || Spawn(Show) != 0 ||
      Spawn(Shell) != 0) {
    State.SkipWithError("a search failed");
    return;
  }
  const qsizetype Lines = LinesOf(QString::fromLocal8Bit(CliOut));
  if (Lines != LinesOf(QString::fromLocal8Bit(GrepOut))) {
    State.SkipWithError("snippora-cli and grep print different numbers of lines");
    return;
  }
  const std::vector<QByteArray> *Runs[4] = {&Search, &Grep, &Show, &Shell};
  TClock::duration Spent[4]{};
  int Turn = 0;
  for (auto _ : State) {
    TClock::duration Measured{};
    for (int I = 0; I < 4; ++I) {
      const int Which = (I + Turn) % 4;
      const auto T0 = TClock::now();
      Spawn(*Runs[Which]);
      const auto D = TClock::now() - T0;
      Spent[Which] += D;
      if (Which == 0) Measured = D;
    }
    ++Turn;
    State.SetIterationTime(std::chrono::duration<double>(Measured).count());
  }
  const double N = static_cast<double>(State.iterations());
  State.counters["cli_ms"] = Ms(Spent[0]) / N;
  State.counters["grep_ms"] = Ms(Spent[1]) / N;
  State.counters["open_ms"] = Ms(Spent[2]) / N;
  State.counters["key_ms"] = Ms(Spent[3]) / N;
  State.counters["ratio"] = Ms(Spent[0]) / Ms(Spent[1]);
  State.counters["open_share"] = Ms(Spent[2]) / Ms(Spent[0]);
  State.counters["key_share"] = Ms(Spent[3]) / Ms(Spent[0]);
  State.counters["lines"] = static_cast<double>(Lines);
  State.counters["text_mb"] = static_cast<double>(Corpus.Bytes) / (1 << 20);
}
BENCHMARK(BM_CliSearch)->Name("CliSearch")->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
