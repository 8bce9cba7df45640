#pragma once

#include "store/TSQliteStraw.h"

#include <QByteArrayList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

// A store file in a fresh temporary folder, plus ways to look at it from outside the store: its own
// SQLCipher connection and the sqlcipher shell.
class TStoreFixture : public ::testing::Test {
protected:
  static constexpr const char *TestKey = "Test-Key-0815";

  void SetUp() override;
  void TearDown() override;

  QString PathOf(const QString &Name) const { return FDir.filePath(Name); }
  QString StorePath() const { return PathOf(QStringLiteral("CodeData.db3")); }
  // Opens Store on StorePath() (or File) with Key and creates the registry table.
  void OpenStore(const QString &Key = QString::fromLatin1(TestKey), const QString &File = QString());

  // Rows of Sql run on a separate connection keyed with Key; cells joined by "|", NULL as "NULL".
  // The connection is closed before returning (the store shuts the engine down on Close).
  QStringList Query(const QByteArray &Sql, const QString &Key = QString::fromLatin1(TestKey)) const;
  void Execute(const QByteArray &Sql, const QString &Key = QString::fromLatin1(TestKey)) const;
  // Runs Sql in the sqlcipher shell on File (the key applied first when not empty); its output.
  static QByteArray Shell(const QString &File, const QString &Key, const QByteArray &Sql);
  static QByteArray FileBytes(const QString &Path);

  QTemporaryDir FDir;
  TSQliteStraw Store;
};

// What a ReadData row callback saw: one entry per row, NULL values as null byte arrays.
struct TCollectedRows {
  std::mutex Lock;
  std::vector<QByteArrayList> Rows;
  QByteArrayList Names;
  std::vector<int> Counts;

  void Clear();
  // The rows' cells at Column as text (NULL as "NULL").
  QStringList Column(int Index);
  static TCollectedRows &Instance();
  // TSQLite3_Callback collecting into Instance(); returns 0.
  static int Collect(void *UserData, int ColumnCount, char **ColumnValues, char **ColumnNames);
};
