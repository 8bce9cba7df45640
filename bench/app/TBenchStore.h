#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Material of the main window's benchmarks: real Pascal taken from Debian's fpc-source package
// (the files in sorted order, so every run reads the same ones; generated units when the package
// is missing), and stores written with raw SQLCipher calls in the program's own layout. Main
// thread.
class TBenchStore {
public:
  // The Pascal material, read once.
  static const TBenchStore &Get();

  // Source files of 2 to 8 KB.
  const QList<QByteArray> &Units() const { return FUnits; }
  // "fpc-source" or "generated".
  const QString &Origin() const { return FOrigin; }
  // About Size bytes of Pascal: whole source files joined, cut after the last line end within Size.
  QByteArray Text(qsizetype Size) const;

  // Writes a store of GroupCount groups of CodesPerGroup codes each into FileName, with the
  // program's key. The first group is "DefaultGroup". Group and code ids are drawn from a fixed seed.
  static void WriteStore(const QString &FileName, int GroupCount, int CodesPerGroup);
  // Adds one code with the id Id to the group table Table of the store in FileName.
  static void AddCode(const QString &FileName, const QString &Table, int Id, const QString &Name,
                      const QByteArray &Text);
  // The table of the store's "DefaultGroup".
  static QString DefaultTable(const QString &FileName);

private:
  TBenchStore();

  QList<QByteArray> FUnits;
  QList<QString> FAllFiles;
  QString FOrigin;
};
