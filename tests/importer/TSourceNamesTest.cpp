/*
 * Checks the source-name helpers: cutting a file's extension to get its code name, parsing a typed
 * extension list, matching extensions, naming groups, and escaping control characters for display.
 */
#include "importer/TSourceNames.h"

#include <gtest/gtest.h>

TEST(TSourceNames, CodeNameCutsTheLastExtensionOnly)
{
  // Only the last dot is cut, so "a.b.c.inc" keeps "a.b.c"; a name that is only an extension,
  // ".pas", stays whole, and a trailing dot is dropped.
  const std::pair<const char *, const char *> Cases[] = {
      {"Vcl.Forms.pas", "Vcl.Forms"},
      {"/src/My.Unit.pas", "My.Unit"},
      {"Unit1.pas", "Unit1"},
      {"Project", "Project"},
      {".pas", ".pas"},
      {"主单元.dpr", "主单元"},
      {"a.b.c.inc", "a.b.c"},
      {"trailing.", "trailing"},
  };
  for (const auto &[File, Name] : Cases)
    EXPECT_EQ(TSourceNames::CodeName(QString::fromUtf8(File)), QString::fromUtf8(Name)) << File;
}

TEST(TSourceNames, ExtensionsAsTypedAndMatched)
{
  // Commas, semicolons and spaces all separate entries; a leading "*" is dropped, a missing dot is
  // added, case is lowered and the repeated ".pas" is kept once, in first-seen order.
  EXPECT_EQ(TSourceNames::ParseExtensions(QStringLiteral(" .PAS, dpr;*.inc  .pas *.Pp")),
            QStringList({".pas", ".dpr", ".inc", ".pp"}));
  const QStringList E = TSourceNames::DefaultExtensions();
  EXPECT_TRUE(TSourceNames::HasExtension(QStringLiteral("Unit.PAS"), E));
  EXPECT_TRUE(TSourceNames::HasExtension(QStringLiteral("x.lpr"), E));
  EXPECT_FALSE(TSourceNames::HasExtension(QStringLiteral("x.pas.bak"), E));
  // A match needs both the dot and a non-empty name before it.
  EXPECT_FALSE(TSourceNames::HasExtension(QStringLiteral("pas"), E));
  EXPECT_TRUE(TSourceNames::HasExtension(QStringLiteral(".pas"), E) == false);
  EXPECT_EQ(TSourceNames::GroupName(QString(), QStringLiteral("src")), "src");
  EXPECT_EQ(TSourceNames::GroupName(QStringLiteral("rtl/objpas"), QStringLiteral("src")), "rtl/objpas");
  // Control characters, including U+0085, become \n, \t or \xNN, while printable non-ASCII text is
  // left as it is.
  EXPECT_EQ(TSourceNames::Printable(QStringLiteral("a\nb\tc\x1b\u0085d中")),
            QStringLiteral("a\\nb\\tc\\x1b\\x85d中"));
}
