// Reading a code file as the add-code dialog does: bytes, byte-order mark, line splitting,
// CR LF joining.
#include "dialogs/TAddTextForm.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_LoadCodeFile(benchmark::State &State)
{
  QTemporaryDir Dir;
  const QString Path = Dir.filePath(QStringLiteral("Big.pas"));
  QByteArray Bytes;
  const QByteArray Line = "  if Count > 0 then Result := Items[Count - 1]; // 中文注释\n";
  while (Bytes.size() < State.range(0))
    Bytes += Line;
  {
    QFile F(Path);
    F.open(QIODevice::WriteOnly);
    F.write(Bytes);
  }
  QString Code, Error;
  for (auto _ : State) {
    TAddTextForm::LoadCodeFile(Path, Code, Error);
    benchmark::DoNotOptimize(Code.size());
  }
  State.SetBytesProcessed(State.iterations() * Bytes.size());
}
BENCHMARK(BM_LoadCodeFile)->Arg(64 << 10)->Arg(4 << 20)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
