#include "TCaseFolding.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

struct TFoldTables {
  // Every character that folds to another one, and every character something else folds to,
  // sorted: the characters that match more than themselves.
  std::vector<char32_t> Cased;
  // (fold, character) for every character that folds to another, sorted.
  std::vector<std::pair<char32_t, char32_t>> Folds;
  std::vector<QByteArray> ToAscii;

  TFoldTables()
  {
    for (char32_t C = 0; C <= 0x10FFFF; ++C) {
      if (C >= 0xD800 && C <= 0xDFFF) continue;
      const char32_t F = QChar::toCaseFolded(C);
      if (F == C) continue;
      Cased.push_back(C);
      Cased.push_back(F);
      Folds.emplace_back(F, C);
      if (C >= 0x80 && F < 0x80) ToAscii.push_back(QString::fromUcs4(&C, 1).toUtf8());
    }
    std::sort(Folds.begin(), Folds.end());
    std::sort(Cased.begin(), Cased.end());
    Cased.erase(std::unique(Cased.begin(), Cased.end()), Cased.end());
  }
};

const TFoldTables &Tables()
{
  static const TFoldTables Instance;
  return Instance;
}

} // namespace

char32_t TCaseFolding::Fold(char32_t C)
{
  if (C < 0x80) return (C >= u'A' && C <= u'Z') ? C + 32 : C;
  return QChar::toCaseFolded(C);
}

bool TCaseFolding::IsCaseStable(char32_t C)
{
  const auto &Cased = Tables().Cased;
  return !std::binary_search(Cased.begin(), Cased.end(), C);
}

std::vector<char32_t> TCaseFolding::CaseClass(char32_t C)
{
  const char32_t F = Fold(C);
  std::vector<char32_t> Class{F};
  const auto &Folds = Tables().Folds;
  for (auto It = std::lower_bound(Folds.begin(), Folds.end(), std::make_pair(F, char32_t(0)));
       It != Folds.end() && It->first == F; ++It)
    Class.push_back(It->second);
  return Class;
}

const std::vector<QByteArray> &TCaseFolding::FoldsToAscii()
{
  return Tables().ToAscii;
}

bool TCaseFolding::HasFoldToAscii(const char *Data, qsizetype Size)
{
  // One pass: every sequence begins with a byte beyond ASCII, so ASCII runs (most of any source
  // text) are skipped eight bytes at a time, and only the bytes beyond ASCII are tried against the
  // few sequences. (A memmem per sequence read the whole text once for each.)
  const std::vector<QByteArray> &Seqs = Tables().ToAscii;
  const auto *P = reinterpret_cast<const unsigned char *>(Data);
  const auto *const End = P + Size;
  while (P < End) {
    for (std::uint64_t Word; End - P >= 8; P += 8) {
      std::memcpy(&Word, P, 8);
      if (Word & 0x8080808080808080ULL) break;
    }
    while (P < End && *P < 0x80) ++P;
    if (P == End) break;
    for (const QByteArray &Seq : Seqs)
      if (End - P >= Seq.size() && std::memcmp(P, Seq.constData(), static_cast<size_t>(Seq.size())) == 0)
        return true;
    ++P;
  }
  return false;
}
