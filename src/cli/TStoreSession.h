#pragma once

#include "store/TCodeCatalog.h"
#include "store/TSQliteStraw.h"

#include <QCoreApplication>
#include <QString>

class ECliError;
class ESQLite3;
struct TGlobalOptions;

// The store one run of snippora-cli works on: found as the window finds it (or named with
// --store), opened under the store key and checked to be a store, closed when the session ends.
// Groups and codes are named on the command line by name or "#ID". Failures raise ECliError
// (status 3, a message naming the file; never the key). Main thread.
class TStoreSession {
  Q_DECLARE_TR_FUNCTIONS(TStoreSession)

public:
  using TGroup = TCodeCatalog::TGroup;
  using TCode = TCodeCatalog::TCode;

  TStoreSession() = default;
  ~TStoreSession();
  TStoreSession(const TStoreSession &) = delete;
  TStoreSession &operator=(const TStoreSession &) = delete;

  // The store file of a run: --store, else the one the data folder (--data-dir, else the
  // window's) records or holds.
  static QString StoreFileOf(const TGlobalOptions &Global);
  // Opens FileName: it must be an existing file that reads as a store under the key.
  void Open(const QString &FileName);

  const QString &FileName() const { return FFileName; }
  TSQliteStraw &Store() { return FStore; }
  TCodeCatalog &Catalog() { return FCatalog; }

  // The group Spec names: "#ID" (else a group named so), or a name held by exactly one group.
  // Status 1 when none matches; status 2, listing them, when a name matches several.
  TGroup FindGroup(const QString &Spec);
  // The code of Group Spec names, by the same rules.
  TCode FindCode(const TGroup &Group, const QString &Spec);

  // A safety copy of the store in the "Backups" folder beside it, as the window makes one before a
  // change in bulk (the copy is checked; the ten newest are kept). Its path; ECliError (status 3,
  // nothing changed) when it cannot be made or the store is damaged.
  QString SafetyCopy();

  // The message of an engine failure: the file, what it means for the user and the engine's words.
  QString Describe(const ESQLite3 &Error) const;
  // The error of a code that went between its lookup and the change (another program deleted it).
  static ECliError CodeGone(const TCode &Code);
  // The short name of a group in messages: "name" (#ID).
  static QString GroupLabel(const TGroup &Group);

private:
  QString FFileName;
  TSQliteStraw FStore;
  TCodeCatalog FCatalog{FStore};
};
