#include "i18n/TUiLanguage.h"

#include "QtPrinters.h"
#include "settings/TqvIniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QStringList Chinese{"zh-CN", "zh-Hans-CN", "zh"};
const QStringList English{"en-US", "en"};
const QStringList German{"de-DE", "de"};

// The order: the command line, then the recorded choice, then the desktop's locale; a value that
// is not a language is passed over as if it were not there.
TEST(TLanguageChoice, CommandLineThenRecordedThenLocale)
{
  struct Case {
    const char *CommandLine;
    const char *Recorded;
    QStringList Locale;
    TUiLanguage Expected;
  };
  const Case Cases[] = {
      {"en", "zh", Chinese, TUiLanguage::English}, // the command line beats both
      {"zh", "en", English, TUiLanguage::Chinese},
      {" EN ", "", Chinese, TUiLanguage::English}, // any case, blanks ignored
      {"", "en", Chinese, TUiLanguage::English},   // the recorded choice beats the locale
      {"", "zh", German, TUiLanguage::Chinese},
      {"fr", "en", Chinese, TUiLanguage::English}, // not a language: the next in line decides
      {"", "english", Chinese, TUiLanguage::Chinese},
      {"", "", Chinese, TUiLanguage::Chinese}, // the locale last
      {"", "", English, TUiLanguage::English},
      {"", "", German, TUiLanguage::English}, // any other locale reads English
      {"", "", {"zh-TW", "zh-Hant-TW"}, TUiLanguage::Chinese},
      {"", "", {"zh_HK"}, TUiLanguage::Chinese},
      {"", "", {"C"}, TUiLanguage::Chinese}, // no locale set up keeps the program's own texts
      {"", "", {"POSIX"}, TUiLanguage::Chinese},
      {"", "", {"C.UTF-8"}, TUiLanguage::Chinese},
      {"", "", {}, TUiLanguage::Chinese},
      {"", "", {"en-US", "zh-CN"}, TUiLanguage::English}, // the first, preferred language decides
      {"", "", {"zhx"}, TUiLanguage::English},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(std::string(C.CommandLine) + " / " + C.Recorded + " / " + C.Locale.join(',').toStdString());
    EXPECT_EQ(
        TLanguageChoice::Choose(QString::fromUtf8(C.CommandLine), QString::fromUtf8(C.Recorded), C.Locale),
        C.Expected);
  }
}

// The choice is kept in a section of its own; a settings file without it, a missing file and an
// unreadable one record none.
TEST(TLanguageChoice, RecordedInItsOwnSection)
{
  QTemporaryDir Dir;
  const QString File = Dir.filePath("Config.ini");
  EXPECT_EQ(TLanguageChoice::RecordedInFile(File), QString());

  TqvIniFile Ini;
  Ini.WriteString("Settings", "DB3File", "/x/CodeData.db3");
  Ini.SaveToFile(File);
  EXPECT_EQ(TLanguageChoice::RecordedInFile(File), QString());

  TLanguageChoice::Record(Ini, TUiLanguage::English);
  TLanguageChoice::Record(Ini, TUiLanguage::Chinese); // a second choice replaces the first
  TLanguageChoice::Record(Ini, TUiLanguage::English);
  Ini.SaveToFile(File);
  EXPECT_EQ(TLanguageChoice::RecordedInFile(File), "en");
  EXPECT_EQ(Ini.GetSections(), QStringList({"Settings", "Language"}));
  EXPECT_EQ(Ini.GetSection(1)->Count(), 1);
  EXPECT_EQ(Ini.ReadString("Settings", "DB3File", ""), "/x/CodeData.db3");

  // A folder where the file should be cannot be read: no choice, no failure.
  QTemporaryDir Other;
  ASSERT_TRUE(QDir().mkpath(Other.filePath("Config.ini")));
  EXPECT_EQ(TLanguageChoice::RecordedInFile(Other.filePath("Config.ini")), QString());
}

} // namespace
