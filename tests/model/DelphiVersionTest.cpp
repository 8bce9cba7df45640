/*
 * Checks that DelphiVersionFromText maps captions, names and short forms to a version, and rejects
 * anything else.
 */
#include "model/DelphiVersion.h"

#include <gtest/gtest.h>

namespace {

TEST(DelphiVersion, FromTextTakesCaptionsPathBarNamesAndShortForms)
{
  struct Case {
    const char *Text;
    std::optional<TDelphiVersion> Version;
  };
  // Case, spaces, hyphens and underscores are ignored everywhere, so "d-e-l-p-h-i-7" matches; a
  // bare number or year works alone, while versions outside the set ("8", "XE8", "2008") and
  // trailing text are rejected.
  const Case Cases[] = {
      {"Unknown", VersionUnknown},
      {"unknown", VersionUnknown},
      {"Delphi7", Delphi7},
      {"Delphi 7", Delphi7},
      {"7", Delphi7},
      {"d-e-l-p-h-i-7", Delphi7},
      {"2005", Delphi2005},
      {"Delphi2010", Delphi2010},
      {"DelphiXE", DelphiXE},
      {"xe", DelphiXE},
      {"XE2", DelphiXE2},
      {"Delphi XE2", DelphiXE2},
      {" delphi_xe7 ", DelphiXE7},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"Delphi", std::nullopt},
      {"0", std::nullopt},
      {"1", std::nullopt},
      {"13", std::nullopt},
      {"Delphi 8", std::nullopt},
      {"XE8", std::nullopt},
      {"2008", std::nullopt},
      {"Delphi7x", std::nullopt},
  };
  for (const Case &C : Cases)
    EXPECT_EQ(DelphiVersionFromText(QString::fromLatin1(C.Text)), C.Version) << C.Text;
}

} // namespace
