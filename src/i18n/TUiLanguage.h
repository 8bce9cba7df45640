#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class TqvCustomIniFile;

// The language of the program's windows: its own texts are written in Chinese, and an English
// catalogue translates them.
enum class TUiLanguage { Chinese, English };

// Which language a start uses, and where the user's choice is kept. The order: the command line's
// "--lang zh|en" first; else the choice recorded in "Config.ini" (section "Language", written only
// once the user chooses in the window); else the desktop's preferred language: Chinese for a
// Chinese locale and for the C/POSIX locale, English for any other. Plain functions; any thread.
class TLanguageChoice {
public:
  TLanguageChoice() = delete;

  static constexpr const char *SectionName = "Language";
  static constexpr const char *KeyName = "Language";

  // "zh" or "en" (any case, surrounding blanks ignored); none for anything else.
  static std::optional<TUiLanguage> FromCode(const QString &Code);
  static QString Code(TUiLanguage Language);
  // The language for the desktop's preferred languages, best first (QLocale::uiLanguages()).
  static TUiLanguage FromLocale(const QStringList &UiLanguages);
  // The language a start uses: CommandLine ("--lang", empty when not given) when valid, else
  // Recorded (the value in "Config.ini", empty when none) when valid, else FromLocale.
  static TUiLanguage Choose(const QString &CommandLine, const QString &Recorded,
                            const QStringList &UiLanguages);

  // The recorded choice of a settings document or file; empty when there is none. A file that is
  // missing or cannot be read records none.
  static QString Recorded(const TqvCustomIniFile &Ini);
  static QString RecordedInFile(const QString &ConfigFile);
  // Records Language in the settings document (the section is appended when absent).
  static void Record(TqvCustomIniFile &Ini, TUiLanguage Language);
};
