#pragma once

#include "model/DelphiVersion.h"
#include "store/TCodeOrigin.h"

#include <QByteArray>
#include <QString>
#include <optional>

// One code of a batch insert (TSQliteStraw::InsertDataBatch).
struct TCodeInsert {
  QString CodeName;
  QByteArray Code; // the stored bytes (TSourceText::Stored); empty stores NULL
  TDelphiVersion DelphiVersion = VersionUnknown;
  // Written with the code when set; the store fills in its group and code id, its times and, when
  // empty, its checksum.
  std::optional<TCodeOrigin> Origin;
  int ID = -1; // out: the code id the store drew
};

// Where a batch goes.
struct TBatchTarget {
  QString Table;         // the group table, "_" + group id
  QString GroupName;     // when not empty: registered under the table's group id if no registry row has it
  bool MayCreate = true; // a missing table is created; when false the batch inserts nothing
};

// A code as ReadCodes gives it.
struct TStoredCode {
  int ID = 0;
  QString Name;         // decoded from the narrow encoding
  QByteArray Code;      // the stored bytes, when asked for
  bool HasCode = false; // Code was read
};
