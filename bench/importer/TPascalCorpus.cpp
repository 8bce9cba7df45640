/*
 * Builds one benchmark corpus per process, reached through Get since the constructor is private.
 * It walks the source tree for files with the default extensions and sorts them by relative path.
 * It then picks the run of Units consecutive files whose sizes sum nearest TargetBytes. Those
 * files are copied, folders included, into the temporary folder and also kept in memory.
 */
#include "TPascalCorpus.h"

#include "importer/TSourceNames.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

QString TPascalCorpus::SourceRoot()
{
  return QStringLiteral("/usr/share/fpcsrc/3.2.2");
}

const TPascalCorpus &TPascalCorpus::Get()
{
  static const TPascalCorpus Corpus;
  return Corpus;
}

TPascalCorpus::TPascalCorpus()
{
  struct TFound {
    QString Relative;
    qint64 Size;
  };
  std::vector<TFound> All;
  const QDir Root(SourceRoot());
  QDirIterator It(SourceRoot(), QDir::Files, QDirIterator::Subdirectories);
  while (It.hasNext()) {
    const QString Path = It.next();
    if (TSourceNames::HasExtension(It.fileName(), TSourceNames::DefaultExtensions()))
      All.push_back({Root.relativeFilePath(Path), It.fileInfo().size()});
  }
  // Fewer files than Units would make the first window below read past All.
  if (static_cast<int>(All.size()) < Units) {
    std::fprintf(stderr, "The Free Pascal sources are missing (%s): install fpc-source-3.2.2.\n",
                 qPrintable(SourceRoot()));
    std::abort();
  }
  std::sort(All.begin(), All.end(), [](const TFound &A, const TFound &B) { return A.Relative < B.Relative; });
  // The window of Units consecutive files nearest to TargetBytes.
  qint64 Sum = 0;
  for (int I = 0; I < Units; ++I)
    Sum += All[I].Size;
  size_t Best = 0;
  qint64 BestSum = Sum;
  // Each step adds the entering file and drops the leaving one. The strict comparison keeps the
  // earlier window on ties. For example, with sizes 5, 3 and 9, Units 2 and a target of 10, the
  // sums 8 and 12 tie, so Best stays 0.
  for (size_t I = 1; I + Units <= All.size(); ++I) {
    Sum += All[I + Units - 1].Size - All[I - 1].Size;
    if (std::llabs(Sum - TargetBytes) < std::llabs(BestSum - TargetBytes)) {
      Best = I;
      BestSum = Sum;
    }
  }
  for (size_t I = Best; I < Best + Units; ++I) {
    QFile In(Root.filePath(All[I].Relative));
    if (!In.open(QIODevice::ReadOnly)) std::abort();
    TUnit U{All[I].Relative, In.readAll()};
    const QString Target = FDir.filePath(U.Relative);
    // This recreates the subfolders so each relative path is valid under FDir.
    QDir().mkpath(QFileInfo(Target).path());
    QFile Out(Target);
    if (!Out.open(QIODevice::WriteOnly) || Out.write(U.Bytes) != U.Bytes.size()) std::abort();
    FTotal += U.Bytes.size();
    FFiles.push_back(std::move(U));
  }
}
