#pragma once

#include "model/DelphiVersion.h"
#include "store/TCodeCatalog.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QStringList>

// How groups and codes appear in snippora-cli's output: the JSON objects with their stable field
// names, and the rows of people's tables. Main thread.
//   group: {"id", "name", "codes"}                    people: #ID  NAME  CODES
//   code:  {"group", "groupId", "id", "name", "version", "versionOrdinal", "size"}
//                                                     people: GROUP  #ID  NAME  VERSION  SIZE
class TCliRecords {
  Q_DECLARE_TR_FUNCTIONS(TCliRecords)

public:
  using TGroup = TCodeCatalog::TGroup;
  using TCode = TCodeCatalog::TCode;

  static QJsonObject GroupJson(const TGroup &Group, qsizetype CodeCount);
  static QStringList GroupRow(const TGroup &Group, qsizetype CodeCount);
  static const QList<bool> &GroupAlignment();

  static QJsonObject CodeJson(const TGroup &Group, const TCode &Code);
  static QStringList CodeRow(const TGroup &Group, const TCode &Code);
  static const QList<bool> &CodeAlignment();

  // The caption of a version ("Unknown", "Delphi7" ... "DelphiXE7"); a number outside them as
  // that number.
  static QString VersionName(int Version);
  // A new group or code name: not empty and without control characters (a name is one line in
  // the tree and in every list). Raises ECliError (status 2) otherwise.
  static void CheckNewName(const QString &Name);
  // The Delphi version Text names ("7", "XE2", "Delphi XE2", any case). Raises ECliError
  // (status 2, listing the versions) for anything else.
  static TDelphiVersion ParseVersion(const QString &Text);
};
