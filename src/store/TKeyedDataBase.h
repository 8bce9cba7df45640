#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

// A connection of its own to a store file, opened under a key, for work beside the program's store
// connection (copies and checks of a store file, the check of a copy). Failures raise ESQLite3
// with the engine's message; a wrong key or a file that is no store raises at the open already.
// It never shuts the engine down. One thread at a time.
class TKeyedDataBase {
public:
  enum TMode {
    ReadOnly, // an existing file, read only
    Create    // a file made or opened for writing
  };

  TKeyedDataBase(const QString &FileName, const QString &Key, TMode Mode);
  ~TKeyedDataBase();
  TKeyedDataBase(const TKeyedDataBase &) = delete;
  TKeyedDataBase &operator=(const TKeyedDataBase &) = delete;

  sqlite3 *Handle() const { return FDb; }
  // Runs one or more statements that return no rows of interest.
  void Execute(const char *Sql);
  // The findings of "PRAGMA integrity_check": empty when the file is sound.
  QStringList IntegrityCheck();
  // Raises ESQLite3 for Code when it is a failure (with the connection's message).
  void Check(int Code) const;

private:
  sqlite3 *FDb = nullptr;
};
