// Fuzz target: the Pascal tokenizer. The input is read as UTF-16 code units (so lone
// surrogates and every control character occur) and split into lines at LF; each line's
// tokens must cover it exactly, whatever state the line before left.
#include "model/PasTokenizer.h"

#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void Check(QStringView Line, const std::vector<TPasToken> &Tokens)
{
  int At = 0;
  for (const TPasToken &T : Tokens) {
    if (T.Start != At || T.Length <= 0 || static_cast<int>(T.Kind) >= PasTokenKindCount) {
      std::fprintf(stderr, "bad token at %d\n", At);
      std::abort();
    }
    At += T.Length;
  }
  if (At != Line.size()) {
    std::fprintf(stderr, "tokens end at %d of %d\n", At, static_cast<int>(Line.size()));
    std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, size_t Size)
{
  std::vector<char16_t> Units(Size / 2);
  if (!Units.empty()) std::memcpy(Units.data(), Data, Units.size() * 2);
  // Bytes read as Latin-1 too, so plain ASCII seeds make Pascal text.
  const QString Latin =
      QString::fromLatin1(reinterpret_cast<const char *>(Data), static_cast<qsizetype>(Size));
  const QStringView Texts[] = {QStringView(Units.data(), static_cast<qsizetype>(Units.size())), Latin};
  std::vector<TPasToken> Tokens;
  for (QStringView Text : Texts) {
    TPasLineState State = 0;
    while (true) {
      const qsizetype Eol = Text.indexOf(u'\n');
      const QStringView Line = Eol < 0 ? Text : Text.first(Eol);
      State = TPasTokenizer::TokenizeLine(Line, State, Tokens);
      Check(Line, Tokens);
      if (Eol < 0) break;
      Text = Text.sliced(Eol + 1);
    }
  }
  return 0;
}
