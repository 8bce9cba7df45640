/*
 * Tests the code-style layer and the settings steps that read and write Config.ini. TCodeStyle
 * turns the four font flags into text and back, and a binding made by NewCodeStyle joins one ini
 * section to one highlighter attribute through read and write events. LoadSettings applies a
 * file's attribute sections and its "Settings" section to a TSynPasSyn, a memo color and a store
 * path, and it collects values that fail to convert. SaveSettings and RecordDB3File are checked by
 * writing files, loading them again and comparing the bytes and the highlighter looks.
 */
#include "model/SettingsSteps.h"
#include "model/TCodeStyle.h"
#include "settings/IniErrors.h"
#include "settings/TqvIniFile.h"

#include "QtPrinters.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The three visible properties of one highlighter attribute, compared as a whole.
struct TLook {
  TColor Background, Foreground;
  TFontStyles Style;
  friend bool operator==(const TLook &, const TLook &) = default;
};

// TPasTextStyle and TPasTokenKind share ordinals here, so the cast selects the attribute for that
// style.
TLook LookOf(TSynPasSyn &Syn, TPasTextStyle S)
{
  const auto &A = Syn.Attribute(static_cast<TPasTokenKind>(S));
  return {A.Background(), A.Foreground(), A.Style()};
}

// The ASSERT stops only this helper on failure, so the calling test goes on.
void WriteAll(const QString &Path, const QByteArray &Bytes)
{
  QFile F(Path);
  ASSERT_TRUE(F.open(QIODevice::WriteOnly | QIODevice::Truncate));
  F.write(Bytes);
}

QByteArray ReadAll(const QString &Path)
{
  QFile F(Path);
  // "<missing>" keeps an absent file apart from an empty one in byte comparisons.
  return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray("<missing>");
}

TEST(TCodeStyle, FontStyleText)
{
  struct Case {
    const char *Text;
    std::optional<TFontStyles> Style; // nullopt: conversion error
  };
  // Parts are read in the order Bold, Italic, Underline, StrikeOut. A number counts by its low
  // byte: 256 is clear and 257 is set, and "$100" (256) is clear while "x1" is set. An empty part
  // or a padded part fails.
  const Case Cases[] = {
      {"True|False|False|False|", fsBold},
      {"False|True|False|True|", fsItalic | fsStrikeOut},
      {"False|False|False|False|", 0},
      {"True|True|True|True|", fsBold | fsItalic | fsUnderline | fsStrikeOut},
      {"1|0|0|0", fsBold},
      {"2|0|0|0", fsBold},
      {"256|0|0|0", 0},
      {"0|257|$100|x1", fsItalic | fsStrikeOut},
      {"true|FALSE|1|0|", fsBold | fsUnderline},
      // Fewer than four parts: the missing flags are clear.
      {"1", fsBold},
      {"0|1", fsItalic},
      {"True|True|", fsBold | fsItalic},
      // Parts after the fourth are not read.
      {"False|False|False|True|junk|more", fsStrikeOut},
      {"", std::nullopt},
      {"|", std::nullopt},
      {"Yes|False|False|False|", std::nullopt},
      {"True||False|False|", std::nullopt},
      {" True|False|False|False|", std::nullopt},
  };
  for (const Case &C : Cases) {
    if (C.Style) {
      EXPECT_EQ(TCodeStyle::StrToFontStyle(QString::fromUtf8(C.Text)), *C.Style) << C.Text;
      continue;
    }
    EXPECT_THROW(TCodeStyle::StrToFontStyle(QString::fromUtf8(C.Text)), EConvertError) << C.Text;
  }
  // The conversion error quotes the part that failed.
  try {
    TCodeStyle::StrToFontStyle(u"True|Yes|False|False|");
    ADD_FAILURE();
  } catch (const EConvertError &E) {
    EXPECT_TRUE(E.Message().contains("'Yes'")) << E.what();
  }
  EXPECT_EQ(TCodeStyle::FontStyleToStr(fsBold), "True|False|False|False|");
  EXPECT_EQ(TCodeStyle::FontStyleToStr(0), "False|False|False|False|");
  // All 16 combinations of the four flags survive a round trip through text.
  for (TFontStyles S = 0; S < 16; ++S)
    EXPECT_EQ(TCodeStyle::StrToFontStyle(TCodeStyle::FontStyleToStr(S)), S);
}

TEST(TCodeStyle, BindingsWithoutEventsOrOutsideTheTwelveDoNothing)
{
  TSynPasSyn Syn;
  TqvIniSection Section("Key");
  Section.Add("BkColor", "255");
  const TLook Default = LookOf(Syn, ptsKeyAttri);

  // A new binding starts at ptsAsmAttri and keeps the section it was given.
  const ICodeStylePtr Style = NewCodeStyle(&Section, &Syn);
  EXPECT_EQ(Style->GetTextStyle(), ptsAsmAttri);
  EXPECT_EQ(Style->GetSection(), &Section);
  Style->SetTextStyle(ptsKeyAttri);
  Style->WriteStyle(); // no write event: nothing changed or written
  Style->ReadStyle();  // no read event: nothing
  EXPECT_EQ(Section.Count(), 1);
  EXPECT_EQ(LookOf(Syn, ptsKeyAttri), Default);

  int Calls = 0;
  const auto Handler = [&](TSynHighlighterAttributes &, TPasTextStyle, TCodeStyle *) { ++Calls; };
  Style->SetOnCodeStyleRead(Handler);
  Style->SetOnCodeStyleWrite(Handler);
  // PasTextStyleCount is one past the last style, so each of these values is out of range; none
  // may call a handler or touch the section or the highlighter.
  for (int Outside : {-1, PasTextStyleCount, 1000}) {
    Style->SetTextStyle(static_cast<TPasTextStyle>(Outside));
    Style->ReadIni();
    Style->ReadStyle();
    Style->WriteStyle();
  }
  EXPECT_EQ(Calls, 0);
  EXPECT_EQ(Section.Count(), 1);
  // Each attribute is compared with a fresh highlighter to show that nothing changed.
  for (int I = 0; I < PasTextStyleCount; ++I) {
    TSynPasSyn Fresh;
    EXPECT_EQ(LookOf(Syn, TPasTextStyle(I)), LookOf(Fresh, TPasTextStyle(I))) << I;
  }

  // The read event gets the attribute, the ordinal and the binding; nothing is read from the section.
  Style->SetTextStyle(ptsStringAttri);
  TSynHighlighterAttributes *Seen = nullptr;
  TPasTextStyle SeenStyle = ptsAsmAttri;
  TCodeStyle *Sender = nullptr;
  Style->SetOnCodeStyleRead([&](TSynHighlighterAttributes &A, TPasTextStyle S, TCodeStyle *From) {
    Seen = &A;
    SeenStyle = S;
    Sender = From;
  });
  Style->ReadStyle();
  EXPECT_EQ(Seen, &Syn.StringAttri());
  EXPECT_EQ(SeenStyle, ptsStringAttri);
  EXPECT_EQ(Sender, Style.get());
  // The section's BkColor=255 is not applied, because this handler copies nothing.
  EXPECT_EQ(Syn.StringAttri().Background(), clNone);
}

class SettingsStepsTest : public ::testing::Test {
protected:
  // The temporary folder is deleted when the fixture ends, so each test gets its own Config.ini.
  QTemporaryDir Dir;
  QString Config() const { return Dir.filePath("Config.ini"); }
};

TEST_F(SettingsStepsTest, AttributeSectionsApplyByExactNameInAnyOrder)
{
  // The file holds a repeated "Symbol", a lowercase "key", a hex color and a "Settings" section
  // placed between attribute sections.
  WriteAll(Config(), "[Symbol]\r\nBkColor=1\r\nTextColor=2\r\nFontStyle=False|False|True|False|\r\n"
                     "[key]\r\nBkColor=99\r\nTextColor=99\r\nFontStyle=True|True|True|True|\r\n"
                     "[Asm]\r\nTextColor=$FF\r\n"
                     "[Settings]\r\nMemoBKColor=16777215\r\n"
                     "[Comment]\r\nFontStyle=False|True|False|True|\r\n"
                     "[Symbol]\r\nBkColor=77\r\n");
  TqvIniFile Ini;
  TSynPasSyn Syn;
  TColor Memo = clWindow;
  QString Db = "/default/CodeData.db3";
  const TLoadSettingsResult R = LoadSettings(Ini, Syn, Memo, Db, Config());
  EXPECT_TRUE(R.FileLoaded && R.MemoBkColorChanged && !R.DB3FileChanged);
  EXPECT_EQ(Memo, 16777215);
  EXPECT_EQ(Db, "/default/CodeData.db3");
  // Only the first "Symbol" applies; the BkColor=77 in the second one is ignored.
  EXPECT_EQ(LookOf(Syn, ptsSymbolAttri), (TLook{1, 2, fsUnderline})); // the first "Symbol"
  // "$FF" is hex for 255; keys the section lacks keep the attribute's default values.
  EXPECT_EQ(LookOf(Syn, ptsAsmAttri), (TLook{0, 255, 0}));            // only TextColor present
  EXPECT_EQ(LookOf(Syn, ptsCommentAttri), (TLook{0, 16744448, fsItalic | fsStrikeOut}));
  // "key" does not match "Key", so that attribute keeps its default look.
  EXPECT_EQ(LookOf(Syn, ptsKeyAttri), (TLook{0, 16723350, fsBold})); // "key" is not "Key"
  // Every section stays in file order, unknown and repeated ones too; "Settings" is present, so
  // none is appended.
  EXPECT_EQ(Ini.GetSections(), QStringList({"Symbol", "key", "Asm", "Settings", "Comment", "Symbol"}));
}

TEST_F(SettingsStepsTest, SettingsSectionDecidesTheEditorBackgroundAndStoreFile)
{
  const QString Existing = Dir.filePath("Other.db3");
  WriteAll(Existing, "x");
  struct Case {
    QByteArray File;
    TColor Memo;
    QString Db;
    QStringList Sections;
  };
  const QString Default = Dir.filePath("CodeData.db3");
  // A present "Settings" without a MemoBKColor value gives black (0), while an absent one leaves
  // the background alone. DB3File applies only when it names an existing, non-empty file.
  const Case Cases[] = {
      // No "Settings": the background stays, and an empty "Settings" is appended.
      {"[Key]\r\nBkColor=5\r\n", clWindow, Default, {"Key", "Settings"}},
      // "Settings" without "MemoBKColor" or with an empty one: black.
      {"[Settings]\r\nOther=1\r\n", 0, Default, {"Settings"}},
      {"[Settings]\r\nMemoBKColor=\r\n", 0, Default, {"Settings"}},
      {"[Settings]\r\nMemoBKColor=-16777211\r\nDB3File=" + Existing.toUtf8() + "\r\n",
       -16777211,
       Existing,
       {"Settings"}},
      // A recorded store file that does not exist (or is empty, or a folder) is ignored.
      {"[Settings]\r\nDB3File=" + Dir.filePath("gone.db3").toUtf8() + "\r\n", 0, Default, {"Settings"}},
      {"[Settings]\r\nDB3File=\r\n", 0, Default, {"Settings"}},
      {"[Settings]\r\nDB3File=" + Dir.path().toUtf8() + "\r\n", 0, Default, {"Settings"}},
      // Only the exact name counts.
      {"[settings]\r\nMemoBKColor=7\r\n", clWindow, Default, {"settings", "Settings"}},
  };
  // Each case starts with fresh objects, the memo at clWindow and the store at Default, so an
  // ignored DB3File leaves Default.
  for (const Case &C : Cases) {
    WriteAll(Config(), C.File);
    TqvIniFile Ini;
    TSynPasSyn Syn;
    TColor Memo = clWindow;
    QString Db = Default;
    LoadSettings(Ini, Syn, Memo, Db, Config());
    EXPECT_EQ(Memo, C.Memo) << C.File.constData();
    EXPECT_EQ(Db, C.Db) << C.File.constData();
    EXPECT_EQ(Ini.GetSections(), C.Sections) << C.File.constData();
  }
}

TEST_F(SettingsStepsTest, ValuesThatDoNotConvertAreListedAndKeepTheirSettingWhileTheOthersApply)
{
  // 2 MiB of '7' followed by '9' cannot convert, and the message shows only its first 80
  // characters.
  const QByteArray Huge(2 * 1024 * 1024, '7');
  struct Case {
    QByteArray File;
    QStringList Problems; // "[Section] Key=Value" as the message lists them
  };
  const Case Cases[] = {
      {"[Settings]\r\nMemoBKColor=abc\r\n[Key]\r\nTextColor=255\r\n", {"[Settings] MemoBKColor=abc"}},
      {"[Asm]\r\nBkColor=1\r\n[Key]\r\nFontStyle=Maybe|\r\nTextColor=255\r\n", {"[Key] FontStyle=Maybe|"}},
      {"[Asm]\r\nBkColor=1\r\n[Key]\r\nTextColor=1.5e300\r\n[Settings]\r\nMemoBKColor=2\r\n",
       {"[Key] TextColor=1.5e300"}},
      // Two bad values of one section: both listed; the good one between them applies.
      {"[Key]\r\nBkColor=x\r\nTextColor=255\r\nFontStyle=\r\n[Asm]\r\nBkColor=1\r\n",
       {"[Key] BkColor=x", "[Key] FontStyle="}},
      {"[Settings]\r\nMemoBKColor=" + Huge + "9\r\n[Key]\r\nTextColor=255\r\n",
       {"[Settings] MemoBKColor=" + QString(80, u'7') + "..."}},
  };
  for (const Case &C : Cases) {
    const QByteArray File = C.File;
    WriteAll(Config(), File);
    TqvIniFile Ini;
    TSynPasSyn Syn;
    TColor Memo = clWindow;
    QString Db;
    const TLoadSettingsResult R = LoadSettings(Ini, Syn, Memo, Db, Config());
    // The first line is the header with the native path; each later line is one problem.
    const QString Text = SettingProblemsText(R.Problems, Config());
    const QStringList Lines = Text.split(u'\n');
    ASSERT_FALSE(Lines.isEmpty());
    EXPECT_EQ(Lines[0],
              "设置文件 " + QDir::toNativeSeparators(Config()) + " 中的以下设置无效, 已使用默认值:");
    EXPECT_EQ(Lines.mid(1), C.Problems) << File.left(40).constData();
    // The other entries still apply; a bad one leaves its setting at the value it had.
    EXPECT_EQ(LookOf(Syn, ptsKeyAttri), (TLook{0, File.contains("TextColor=255") ? 255 : 16723350, fsBold}));
    if (File.contains("MemoBKColor=abc") || File.contains(Huge)) EXPECT_EQ(Memo, clWindow);
    if (File.contains("MemoBKColor=2")) EXPECT_EQ(Memo, 2);
    if (File.contains("[Asm]")) EXPECT_EQ(Syn.AsmAttri().Background(), 1);
    // Even with the 2 MiB value the message stays short.
    EXPECT_LT(Text.size(), 400);
    // Loading never rewrites the file, even when values fail.
    EXPECT_EQ(ReadAll(Config()), File); // the file is left as it was
  }
}

TEST_F(SettingsStepsTest, TheMessageListsTenEntriesAtMost)
{
  QList<TSettingProblem> Many;
  for (int I = 0; I < 12; ++I)
    Many.append({"Comment", "FontStyle", "no" + QString::number(I)});
  const QStringList Lines = SettingProblemsText(Many, Config()).split(u'\n');
  // One header, ten entries and one summary line make twelve lines.
  ASSERT_EQ(Lines.size(), 12);
  EXPECT_EQ(Lines[10], "[Comment] FontStyle=no9");
  // The two entries beyond ten are counted, not listed.
  EXPECT_EQ(Lines[11], "... 另有 2 项.");
}

TEST_F(SettingsStepsTest, MissingFileAppliesNothing)
{
  TqvIniFile Ini;
  TSynPasSyn Syn;
  TColor Memo = clWindow;
  QString Db = "default";
  const TLoadSettingsResult R = LoadSettings(Ini, Syn, Memo, Db, Config());
  EXPECT_FALSE(R.FileLoaded || R.MemoBkColorChanged || R.DB3FileChanged);
  EXPECT_EQ(Memo, clWindow);
  EXPECT_EQ(Db, "default");
  // A missing file adds no sections, so nothing is recorded.
  EXPECT_EQ(Ini.Count(), 0);

  // Nothing recorded in that run: shutdown leaves a file of two empty lines.
  SaveSettings(Ini, Config());
  EXPECT_EQ(ReadAll(Config()), QByteArray("\r\n\r\n"));
}

TEST_F(SettingsStepsTest, RecordedStoreFileOpensOnTheNextStart)
{
  const QString Store = Dir.filePath("Mine.db3");
  WriteAll(Store, "x");
  {
    TqvIniFile Ini; // first run: no Config.ini; the user opens a store file
    TSynPasSyn Syn;
    TColor Memo = clWindow;
    QString Db = "default";
    LoadSettings(Ini, Syn, Memo, Db, Config());
    // RecordDB3File creates the "Settings" section when it does not exist.
    RecordDB3File(Ini, Store);
    SaveSettings(Ini, Config());
  }
  EXPECT_EQ(ReadAll(Config()), "[Settings]\r\nDB3File=" + Store.toUtf8() + "\r\n\r\n");
  TqvIniFile Ini;
  TSynPasSyn Syn;
  TColor Memo = clWindow;
  QString Db = "default";
  const TLoadSettingsResult R = LoadSettings(Ini, Syn, Memo, Db, Config());
  EXPECT_TRUE(R.DB3FileChanged);
  EXPECT_EQ(Db, Store);
  // The loaded file has "Settings" with no MemoBKColor, so the background becomes black.
  EXPECT_EQ(Memo, 0);
  // The existing "Settings" section gets its value replaced, and no second section is added.
  RecordDB3File(Ini, "/other.db3"); // replaces the entry of the existing section
  EXPECT_EQ(Ini.Count(), 1);
  EXPECT_EQ(Ini.ReadString("Settings", "DB3File", ""), "/other.db3");
}

TEST_F(SettingsStepsTest, StyleWrittenByTheDialogComesBackAtTheNextStart)
{
  const TLook Looks[] = {{0x123456, 0x654321, fsBold | fsUnderline},
                         {clNone, -16777211, 0},
                         {0, 16777215, fsItalic | fsStrikeOut}};
  {
    TqvIniFile Ini;
    TSynPasSyn Syn;
    for (int I = 0; I < 3; ++I) {
      const TPasTextStyle Which = I == 0 ? ptsKeyAttri : I == 1 ? ptsStringAttri : ptsSymbolAttri;
      const QString Name = CodeStyleNames[Which];
      // Uses the named section when it exists and adds one when it does not.
      TqvIniSection *Section =
          Ini.GetSectionIndex(Name) >= 0 ? Ini.GetSection(Ini.GetSectionIndex(Name)) : Ini.AddSection(Name);
      const ICodeStylePtr Style = NewCodeStyle(Section, &Syn);
      Style->SetTextStyle(Which);
      Style->SetOnCodeStyleWrite([&, I](TSynHighlighterAttributes &A, TPasTextStyle, TCodeStyle *) {
        A.SetBackground(Looks[I].Background);
        A.SetForeground(Looks[I].Foreground);
        A.SetStyle(Looks[I].Style);
      });
      Style->WriteStyle();
      Style->WriteStyle(); // writing again replaces, never appends
    }
    // Colors are written in decimal: 0x123456 is 1193046 and 0x654321 is 6636321. Bold plus
    // Underline gives "True|False|True|False|".
    EXPECT_EQ(Ini.GetSection(0)->ToString(), "[Key]\r\nBkColor=1193046\r\nTextColor=6636321\r\n"
                                             "FontStyle=True|False|True|False|");
    SaveSettings(Ini, Config());
  }
  TqvIniFile Ini;
  TSynPasSyn Syn;
  TColor Memo = clWindow;
  QString Db;
  LoadSettings(Ini, Syn, Memo, Db, Config());
  EXPECT_EQ(LookOf(Syn, ptsKeyAttri), Looks[0]);
  EXPECT_EQ(LookOf(Syn, ptsStringAttri), Looks[1]);
  EXPECT_EQ(LookOf(Syn, ptsSymbolAttri), Looks[2]);
  // The saved file had no "Settings", so loading appends one after the three style sections.
  EXPECT_EQ(Ini.GetSections(), QStringList({"Key", "String", "Symbol", "Settings"}));
}

} // namespace
