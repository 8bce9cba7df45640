#include "PasTokenizer.h"

// Placeholder until the real tokenizer lands: the whole line is one identifier token.
TPasLineState TPasTokenizer::TokenizeLine(QStringView Line, TPasLineState State, std::vector<TPasToken> &Tokens)
{
  Tokens.clear();
  if (!Line.isEmpty()) Tokens.push_back({0, static_cast<int>(Line.size()), TPasTokenKind::Identifier});
  return State;
}
