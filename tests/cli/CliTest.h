#pragma once

#include "AppTest.h" // the window's test helpers, and readable QString failures

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

// What one run of snippora-cli did.
struct TCliResult {
  int Status = -1; // exit status; -1 when it crashed or did not end in time
  QByteArray Out;
  QByteArray Err;
  QString Text() const { return QString::fromUtf8(Out); }
  QString Error() const { return QString::fromUtf8(Err); }
};
std::ostream &operator<<(std::ostream &Os, const TCliResult &R);

// Runs the real snippora-cli binary with Arguments (and Environment added to the test's own; an
// empty value removes the variable); waits at most 60 s.
TCliResult RunCliAsIs(const QStringList &Arguments, const QHash<QString, QString> &Environment = {});
// RunCliAsIs with "--lang zh" first: the texts the tests expect are the Chinese ones, whatever
// the machine's locale or a language recorded in the default data folder.
TCliResult RunCli(const QStringList &Arguments, const QHash<QString, QString> &Environment = {});

// The store every test starts from, made once by the window's own code: groups and codes with
// quotes, "%", a line break and Chinese text in their names, twin names, a 2 MB code, an empty one.
struct TFixtureStore {
  QByteArray Bytes;
  QStringList GroupOrder;       // group names as the window's tree shows them, in its order
  QHash<QString, int> GroupIds; // by name, for names one group has
  QList<int> SameIds;           // the two groups named "Same", in the window's order
  int SameWithCode = 0;         // the one of them that holds a code
  QHash<QString, int> CodeIds;  // "group/code" for unique pairs
  QList<int> TwinIds;           // the two codes named "Twin" of "DefaultGroup"
  static const TFixtureStore &Get();
};

// A data folder (its path holds spaces, quotes, "%1" and Chinese text) with a copy of the fixture
// store as "CodeData.db3".
class TCliTest : public ::testing::Test {
protected:
  void SetUp() override;

  const TFixtureStore &Fixture() const { return TFixtureStore::Get(); }
  QString Folder() const { return FFolder; }
  QString StoreFile() const { return FFolder + QStringLiteral("/CodeData.db3"); }
  QByteArray StoreBytes() const;
  // RunCli over this test's store (--store FILE first).
  TCliResult Run(const QStringList &Arguments, const QHash<QString, QString> &Environment = {}) const;
  // Groups and codes of the store as the core reads them: "group/#id name version" lines.
  QStringList StoreLines() const;

  QTemporaryDir FDir;
  QString FFolder;
};

// Writes Bytes to the file Path (its folder made when missing).
inline void WriteFile(const QString &Path, const QByteArray &Bytes)
{
  QDir().mkpath(QFileInfo(Path).absolutePath());
  QFile File(Path);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  File.write(Bytes);
}

// The bytes of the file Path (none when it cannot be read).
inline QByteArray FileBytes(const QString &Path)
{
  QFile File(Path);
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}
