#pragma once

#include "components/PVirtualNode.h"

#include <QByteArray>
#include <QString>
#include <vector>

// One code row as the reload reads it: what a code node's record needs.
struct TCodeRow {
  int ID;
  QByteArray Name; // the stored name's bytes (narrow encoding)
  int DelphiVersion;
};

// The reload's read state: the group table being read, the group node that receives its codes,
// and the rows the row callback gathered. Written and read only by the running reload (on a pool
// thread while it reads); reloads never overlap.
struct TSQLiteReadInfo {
  QString Text;
  PVirtualNode Node;
  std::vector<TCodeRow> Rows;

  void Clear()
  {
    Text.clear();
    Node = nullptr;
    Rows.clear();
  }
};

extern TSQLiteReadInfo ReadInfo;

// The store's row callback during a reload: keeps the row's id, name and version in ReadInfo.
// Rows whose ID or DelphiVersion is NULL or not a decimal integer are skipped.
int CodeRowCallBack(void *UserData, int ColumnCount, char **ColumnValues, char **ColumnNames);
