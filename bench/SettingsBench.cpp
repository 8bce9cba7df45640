// Tokenizer throughput on about 2 MB of real Pascal (the Free Pascal sources of Debian's
// fpc-source package; generated text when they are missing), and loading and saving a
// settings file of 1,000 sections.
#include "model/PasTokenizer.h"
#include "model/TAnsiCodec.h"
#include "settings/TqvIniFile.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

// The Lines are decoded text split on line feeds. Bytes is the byte size before decoding, or for
// generated text the character count plus one per line.
struct TCorpus {
  QStringList Lines;
  qint64 Bytes = 0; // size of the source files
  QString Origin;
};

const TCorpus &Corpus()
{
  // The static local is built on the first call only, so every benchmark run and iteration shares
  // one corpus and the file reading is never timed.
  static const TCorpus C = [] {
    TCorpus R;
    constexpr qint64 Target = 2 * 1024 * 1024;
    QStringList Files;
    QDirIterator It("/usr/share/fpcsrc", {"*.pas", "*.pp"}, QDir::Files, QDirIterator::Subdirectories);
    while (It.hasNext())
      Files << It.next();
    std::sort(Files.begin(), Files.end()); // the same files every run
    for (const QString &Path : Files) {
      // The check comes before each read, so the last file is taken whole and may push Bytes past
      // Target.
      if (R.Bytes >= Target) break;
      QFile F(Path);
      if (!F.open(QIODevice::ReadOnly)) continue;
      const QByteArray Bytes = F.readAll();
      R.Bytes += Bytes.size();
      R.Lines << TAnsiCodec::DecodeText(Bytes).split(u'\n');
    }
    R.Origin = "fpc-source";
    // When fewer than Target bytes were found, including when the folder is absent, the partial
    // corpus is dropped whole rather than padded with generated lines.
    if (R.Bytes < Target) {
      R.Lines.clear();
      R.Bytes = 0;
      R.Origin = "generated";
      const QStringList Sample = {
          "unit Generated; { a comment }",
          "  procedure TFoo.Bar(const A: Integer; var B: string); override;",
          "  begin",
          "    if (A > $FF) and (B <> 'it''s') then X := 1.5e3 + #13#10 // line comment",
          "    for I := 0 to 99 do Items[I] := I * 2; (* paren",
          "    comment *) {$IFDEF DEBUG} Writeln('debug'); {$ENDIF}",
          "  end;",
      };
      // Only whole passes over Sample are appended, so the total can overshoot Target by up to one
      // Sample's length.
      while (R.Bytes < Target)
        for (const QString &L : Sample) {
          R.Lines << L;
          R.Bytes += L.size() + 1;
        }
    }
    return R;
  }();
  return C;
}

void BM_TokenizePascal(benchmark::State &State)
{
  const TCorpus &C = Corpus();
  std::vector<TPasToken> Tokens;
  Tokens.reserve(256);
  size_t Count = 0;
  for (auto _ : State) {
    // The state restarts at zero each iteration, as for a fresh file. Within a pass, each line's
    // returned state carries an open comment into the next line.
    TPasLineState LineState = 0;
    for (const QString &Line : C.Lines) {
      LineState = TPasTokenizer::TokenizeLine(Line, LineState, Tokens);
      // Count sums over all iterations and is divided back per iteration at the end; for example,
      // 3,000,000 tokens over 10 iterations gives 300,000.
      Count += Tokens.size();
    }
    benchmark::DoNotOptimize(LineState);
  }
  // The throughput uses the file byte size, not the decoded character count.
  State.SetBytesProcessed(State.iterations() * C.Bytes);
  State.SetLabel(C.Origin.toStdString() + ", " + std::to_string(C.Bytes) + " bytes, " +
                 std::to_string(C.Lines.size()) + " lines");
  State.counters["tokens/iteration"] = static_cast<double>(Count) / static_cast<double>(State.iterations());
}
BENCHMARK(BM_TokenizePascal)->Unit(benchmark::kMillisecond);

// A settings document of 1,000 sections of three attribute-like entries each.
void FillDocument(TqvIniFile &Ini)
{
  for (int I = 0; I < 1000; ++I) {
    TqvIniSection *S = Ini.AddSection(QStringLiteral("Section%1").arg(I));
    S->Add("BkColor", std::int32_t{I});
    S->Add("TextColor", std::int32_t{16723350});
    S->Add("FontStyle", "True|False|False|False|");
  }
}

void BM_LoadSettings1000Sections(benchmark::State &State)
{
  QTemporaryDir Dir;
  const QString Path = Dir.filePath("Config.ini");
  {
    TqvIniFile Ini;
    FillDocument(Ini);
    Ini.SaveToFile(Path);
  }
  for (auto _ : State) {
    TqvIniFile Ini;
    Ini.SetAutoSave(false);
    Ini.LoadFromFile(Path);
    benchmark::DoNotOptimize(Ini.Count());
  }
  State.SetBytesProcessed(State.iterations() * QFile(Path).size());
}
BENCHMARK(BM_LoadSettings1000Sections)->Unit(benchmark::kMicrosecond);

void BM_SaveSettings1000Sections(benchmark::State &State)
{
  QTemporaryDir Dir;
  const QString Path = Dir.filePath("Config.ini");
  // The document is filled once, so each iteration saves the same unchanged content to the same
  // path.
  TqvIniFile Ini;
  FillDocument(Ini);
  for (auto _ : State)
    Ini.SaveToFile(Path);
  State.SetBytesProcessed(State.iterations() * QFile(Path).size());
}
BENCHMARK(BM_SaveSettings1000Sections)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
