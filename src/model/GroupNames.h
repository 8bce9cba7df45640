#pragma once

#include "model/DelphiVersion.h"

#include <QString>
#include <optional>

// Helpers that turn group ids into group table names and back, draw new ids, and name versions
// for the path bar. Plain functions; any thread.

// "_" followed by the id in decimal ("-" for a negative id).
QString GroupTableName(int GroupId);
// The group id of a table named "_" + a decimal integer that fits 32 bits; none for any other name
// (such tables are not group tables).
std::optional<int> GroupIdOfTable(const QString &Table);
// A random group id from 0 to 99,999,998.
int NewGroupId();
// A random code id from 0 to 999,998.
int NewCodeId();
// The path bar's text for a version: "" for Unknown, "Delphi 7" ... "Delphi XE7"; a number outside
// the known versions shows as that number.
QString VersionDisplayName(int Version);
