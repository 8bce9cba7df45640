/*
 * Checks TFileNames, which turns code and group names into file names. Safe replaces characters
 * forbidden in file names, and control characters, with '_'. It trims trailing dots and spaces,
 * maps an empty name or ".." to "_", and suffixes reserved device names. Take makes each name
 * unique within one TFileNames object by adding " (n)" before the extension, compares names
 * case-insensitively after cleaning, and cuts long names to MaxNameBytes of UTF-8.
 */
#include "export/TFileNames.h"

#include "../model/QtPrinters.h"

#include <gtest/gtest.h>

TEST(TFileNamesTest, SafeNames)
{
  // Only exact device names, with or without an extension, gain '_'. So "com7" changes, but "COM0"
  // and "Console" stay as they are.
  const std::pair<QString, QString> Cases[] = {
      {QStringLiteral("Vcl.Forms"), QStringLiteral("Vcl.Forms")},
      {QStringLiteral("a/b\\c:d*e?f\"g<h>i|j"), QStringLiteral("a_b_c_d_e_f_g_h_i_j")},
      {QStringLiteral("tab\there\x01"), QStringLiteral("tab_here_")},
      {QStringLiteral("name. . "), QStringLiteral("name")},
      {QStringLiteral(".."), QStringLiteral("_")},
      {QString(), QStringLiteral("_")},
      {QStringLiteral("CON"), QStringLiteral("CON_")},
      {QStringLiteral("nul.pas"), QStringLiteral("nul_.pas")},
      {QStringLiteral("com7"), QStringLiteral("com7_")},
      {QStringLiteral("COM0"), QStringLiteral("COM0")},
      {QStringLiteral("Console"), QStringLiteral("Console")},
      {QStringLiteral("单元 一"), QStringLiteral("单元 一")},
  };
  for (const auto &[In, Out] : Cases)
    EXPECT_EQ(TFileNames::Safe(In), Out) << In.toStdString();
}

TEST(TFileNamesTest, LongNamesAreCutAtACharacterToFitWithTheirNumber)
{
  // 200 three-byte characters make 600 bytes, well above MaxNameBytes, so both names are cut. The
  // lower bound of MaxNameBytes - 3 allows for ending on a whole character.
  const QString Long = QString(200, QChar(0x4E2D)); // 600 bytes of UTF-8
  TFileNames Names;
  const QString First = Names.Take(Long, QStringLiteral(".pas"));
  const QString Second = Names.Take(Long, QStringLiteral(".pas"));
  for (const QString &Name : {First, Second}) {
    // Holds for the second name too, so the " (2)" is fitted into the limit by cutting more of the
    // name rather than by going over.
    EXPECT_LE(Name.toUtf8().size(), TFileNames::MaxNameBytes);
    EXPECT_GT(Name.toUtf8().size(), TFileNames::MaxNameBytes - 3);
    EXPECT_EQ(QString::fromUtf8(Name.toUtf8()), Name); // no character cut in half
  }
  EXPECT_TRUE(First.endsWith(QLatin1String(".pas")));
  EXPECT_TRUE(Second.endsWith(QLatin1String(" (2).pas")));
}

TEST(TFileNamesTest, UniqueWithoutRegardToCase)
{
  TFileNames Names;
  EXPECT_EQ(Names.Take(QStringLiteral("Unit1"), QStringLiteral(".pas")), QStringLiteral("Unit1.pas"));
  EXPECT_EQ(Names.Take(QStringLiteral("unit1"), QStringLiteral(".pas")), QStringLiteral("unit1 (2).pas"));
  EXPECT_EQ(Names.Take(QStringLiteral("Unit1"), QStringLiteral(".pas")), QStringLiteral("Unit1 (3).pas"));
  // A name that is made the same by the cleaning counts as the same.
  EXPECT_EQ(Names.Take(QStringLiteral("a:b"), QStringLiteral(".pas")), QStringLiteral("a_b.pas"));
  EXPECT_EQ(Names.Take(QStringLiteral("a?b"), QStringLiteral(".pas")), QStringLiteral("a_b (2).pas"));
  // A name that looks numbered already is not confused with a number given out.
  EXPECT_EQ(Names.Take(QStringLiteral("Unit1 (2)"), QStringLiteral(".pas")),
            QStringLiteral("Unit1 (2) (2).pas"));
  // Another extension is another name; folders have none.
  EXPECT_EQ(Names.Take(QStringLiteral("Unit1"), QStringLiteral(".dpr")), QStringLiteral("Unit1.dpr"));
  // An empty extension, as used for folders, counts as another name, so Unit1 is free again.
  EXPECT_EQ(Names.Take(QStringLiteral("Unit1"), QString()), QStringLiteral("Unit1"));
}
