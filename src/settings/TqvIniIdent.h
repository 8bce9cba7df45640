#pragma once

#include <QString>

// One entry of a settings section: a key and its value text (every typed value is kept
// as its text form). A plain value, copied freely.
struct TqvIniIdent {
  QString Ident;
  QString Value;

  friend bool operator==(const TqvIniIdent &, const TqvIniIdent &) = default;
};
