#pragma once

#include <QString>
#include <QStringList>

#include <optional>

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
constexpr bool IsDelphiVersion(long long Value)
{
  return Value >= 0 && Value < DelphiVersionCount;
}

// The version a text names: a caption ("Delphi7", "DelphiXE2", "Unknown"), a path-bar name
// ("Delphi 7", "Delphi XE2") or either without "Delphi" ("7", "2010", "XE2"); letter case, spaces,
// "-" and "_" do not matter. None for anything else (a bare number is a Delphi version, never an
// ordinal).
std::optional<TDelphiVersion> DelphiVersionFromText(QStringView Text);
