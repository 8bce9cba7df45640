#pragma once

#include <QString>
#include <QStringList>

// The Delphi version a code is tagged with; stored as its ordinal.
enum TDelphiVersion : int {
  VersionUnknown,
  Delphi7,
  Delphi2005,
  Delphi2006,
  Delphi2007,
  Delphi2009,
  Delphi2010,
  DelphiXE,
  DelphiXE2,
  DelphiXE3,
  DelphiXE4,
  DelphiXE5,
  DelphiXE6,
  DelphiXE7,
};

constexpr int DelphiVersionCount = 14;

// The fourteen captions "Unknown", "Delphi7" ... "DelphiXE7" in ordinal order,
// as menus and combo boxes list them (an item's index is the ordinal).
const QStringList &DelphiVersionCaptions();

// True when Value is an ordinal of TDelphiVersion.
constexpr bool IsDelphiVersion(long long Value) { return Value >= 0 && Value < DelphiVersionCount; }
