#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <vector>

// Real Pascal for benchmarks: the 2,600 consecutive units (in path order) of the Free Pascal
// sources whose sizes add up nearest to 60 MB, copied into a temporary folder with their folders.
// Aborts with a message when the sources (Debian's fpc-source) are not installed.
class TPascalCorpus {
public:
  static constexpr int Units = 2600;
  static constexpr qint64 TargetBytes = 60 * 1000 * 1000;
  static QString SourceRoot();

  struct TUnit {
    QString Relative;
    QByteArray Bytes;
  };

  // Made once per process.
  static const TPascalCorpus &Get();

  QString Folder() const { return FDir.path(); }
  const std::vector<TUnit> &Files() const { return FFiles; }
  qint64 TotalBytes() const { return FTotal; }

private:
  TPascalCorpus();
  QTemporaryDir FDir;
  std::vector<TUnit> FFiles;
  qint64 FTotal = 0;
};
