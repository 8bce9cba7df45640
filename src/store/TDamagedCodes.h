#pragma once

#include "store/TCodeCatalog.h"

#include <QList>
#include <QString>
#include <QStringList>

class TSQliteStraw;

// Codes whose stored bytes no longer match the checksum of their origin row (TCodeOriginTable):
// text that changed without this program writing it. A damaged page of a store can do that with
// no error from the engine and with "PRAGMA integrity_check" reporting "ok", so the checksums are
// the only way to see it. Codes without a row cannot be checked and are never listed.
// Reads the store through its operations (failures raise ESQLite3); the thread that owns the store.
class TDamagedCodes {
public:
  struct TCode {
    int GroupId = 0;
    QString GroupName;
    int CodeId = 0;
    QString CodeName;
  };

  // True when the code has an origin row and its stored bytes do not match it.
  static bool IsDamaged(TSQliteStraw &Store, int GroupId, int CodeId);
  // Every damaged code of the store, group by group in the tree's order.
  static QList<TCode> List(TSQliteStraw &Store);
  // "Group/Code" lines for a message: at most Max, then one line saying how many more there are.
  static QStringList Lines(const QList<TCode> &Codes, int Max = 20);
};
