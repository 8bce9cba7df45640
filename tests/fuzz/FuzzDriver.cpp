// Plain driver for a fuzz target in the normal test suite: runs the seed inputs, then a fixed
// number of inputs mutated from them with a fixed random seed, so every run is the same.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, size_t Size);

namespace {

void Run(const std::string &Input)
{
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(Input.data()), Input.size());
}

// Pieces that matter to either format, spliced into inputs.
const char *const Pieces[] = {
    "\r\n",
    "\r",
    "\n",
    "[",
    "]",
    "=",
    ";",
    "|",
    "$",
    "0x",
    "-",
    "True",
    "False",
    "\xEF\xBB\xBF",
    "\xFF\xFE",
    "\xFE\xFF",
    "" /* a NUL */,
    "{",
    "}",
    "(*",
    "*)",
    "{$",
    "(*$",
    "//",
    "'",
    "''",
    "#",
    "#$",
    "1..2",
    "1.5e-3",
    "asm",
    "end",
    "property",
    "read",
    ";",
    "default",
    "external",
    "name",
    "class",
    "helper",
    "reference",
    "to",
    "\xED\xA0\x80",
    "\xF0\x9F\x98\x80",
    "\xE4\xB8\xAD",
    " ",
    "\t",
    "\x01",
};

} // namespace

int main(int Argc, char **Argv)
{
  std::vector<std::string> Seeds;
  // Seeds: files, and every file under folders.
  const auto AddSeed = [&](const QString &Path) {
    QFile F(Path);
    if (F.open(QIODevice::ReadOnly)) Seeds.push_back(F.readAll().toStdString());
  };
  for (int A = 1; A < Argc; ++A) {
    const QString Path = QString::fromLocal8Bit(Argv[A]);
    if (!QFileInfo(Path).isDir()) {
      AddSeed(Path);
      continue;
    }
    QDirIterator It(Path, QDir::Files, QDirIterator::Subdirectories);
    while (It.hasNext())
      AddSeed(It.next());
  }
  Seeds.push_back(std::string());
  for (const std::string &S : Seeds)
    Run(S);

  std::mt19937 Random(20261212);
  const auto Pick = [&](size_t N) { return N ? std::uniform_int_distribution<size_t>(0, N - 1)(Random) : 0; };
  // SNIPPORA_FUZZ_RUNS sets another number of mutated inputs (for a longer local run).
  const int Count = qEnvironmentVariableIsSet("SNIPPORA_FUZZ_RUNS")
                        ? qEnvironmentVariableIntValue("SNIPPORA_FUZZ_RUNS")
                        : 5000;
  for (int I = 0; I < Count; ++I) {
    std::string Input = Seeds[Pick(Seeds.size())];
    const int Edits = 1 + static_cast<int>(Pick(8));
    for (int E = 0; E < Edits; ++E) {
      const size_t At = Pick(Input.size() + 1);
      switch (Pick(5)) {
      case 0: // flip a byte
        if (!Input.empty()) Input[Pick(Input.size())] = static_cast<char>(Pick(256));
        break;
      case 1: { // insert a piece
        const char *P = Pieces[Pick(sizeof Pieces / sizeof Pieces[0])];
        Input.insert(At, *P ? std::string(P) : std::string("\0", 1));
        break;
      }
      case 2: // cut a run
        Input.erase(At, Pick(16));
        break;
      case 3: // splice in part of another seed
      {
        const std::string &Other = Seeds[Pick(Seeds.size())];
        const size_t From = Pick(Other.size() + 1);
        Input.insert(At, Other.substr(From, Pick(64)));
        break;
      }
      default: // truncate
        Input.resize(At);
      }
    }
    Run(Input);
  }
  std::printf("%zu seeds and %d mutated inputs ran\n", Seeds.size(), Count);
  return 0;
}
