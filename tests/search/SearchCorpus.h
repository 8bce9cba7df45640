#pragma once

#include "search/TSearchOptions.h"

#include <QString>
#include <QStringList>

#include <ostream>
#include <vector>

inline void PrintTo(const QString &S, std::ostream *Os)
{
  *Os << '"' << S.toStdString() << '"';
}

// A code of the test corpus: real Pascal from the Free Pascal sources (fpc-source), decoded as the
// program would get it (files that are not UTF-8 come from the legacy code page CP1252), plus a few
// made-up codes for cases the sources lack.
struct TCorpusCode {
  QString Name;
  QString Text;
  bool Legacy = false;
};

// The corpus, read once: a spread of files over the whole source tree, the files with Chinese,
// Japanese, Greek, Arabic and legacy text, and the made-up codes.
const std::vector<TCorpusCode> &Corpus();
// The Free Pascal sources' folder (SNIPPORA_FPC_SOURCES, else /usr/share/fpcsrc).
QString FpcSources();
// Bytes of a legacy file decoded from CP1252 (bytes CP1252 leaves undefined as Latin-1).
QString DecodeCp1252(const QByteArray &Bytes);

// A hit as a user sees it: the code, the line (from 0), and column and length in UTF-16 units.
struct TRefHit {
  int Code;
  int Line;
  int Column;
  int Length;
  friend bool operator==(const TRefHit &, const TRefHit &) = default;
};
std::ostream &operator<<(std::ostream &Os, const TRefHit &H);

// The straightforward scan: every code split into lines (CR LF, CR, LF), every line scanned from
// the left character by character (case folded per character when case is ignored; neighbours
// checked for whole words), or matched by QRegularExpression line by line (empty matches are no
// hits); hits do not overlap.
std::vector<TRefHit> ReferenceScan(const std::vector<TCorpusCode> &Codes, const QString &Query,
                                   const TSearchOptions &Options);
