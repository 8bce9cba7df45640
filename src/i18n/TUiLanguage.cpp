#include "TUiLanguage.h"

#include "settings/TqvCustomIniFile.h"
#include "settings/TqvIniFile.h"

#include <QFileInfo>

std::optional<TUiLanguage> TLanguageChoice::FromCode(const QString &Code)
{
  const QString C = Code.trimmed().toLower();
  if (C == u"zh") return TUiLanguage::Chinese;
  if (C == u"en") return TUiLanguage::English;
  return std::nullopt;
}

QString TLanguageChoice::Code(TUiLanguage Language)
{
  return Language == TUiLanguage::English ? QStringLiteral("en") : QStringLiteral("zh");
}

TUiLanguage TLanguageChoice::FromLocale(const QStringList &UiLanguages)
{
  // The first entry is the one the user prefers. The C/POSIX locale (no language set up, as on
  // servers and in containers) keeps the program's own language.
  const QString First = UiLanguages.isEmpty() ? QString() : UiLanguages.first().trimmed();
  if (First.isEmpty() || First == u"C" || First == u"POSIX" || First.startsWith(u"C.") ||
      First.startsWith(u"POSIX."))
    return TUiLanguage::Chinese;
  const QString Lang = First.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
  return Lang == u"zh" ? TUiLanguage::Chinese : TUiLanguage::English;
}

TUiLanguage TLanguageChoice::Choose(const QString &CommandLine, const QString &Recorded,
                                    const QStringList &UiLanguages)
{
  if (const auto L = FromCode(CommandLine)) return *L;
  if (const auto L = FromCode(Recorded)) return *L;
  return FromLocale(UiLanguages);
}

QString TLanguageChoice::Recorded(const TqvCustomIniFile &Ini)
{
  return Ini.ReadString(QString::fromLatin1(SectionName), QString::fromLatin1(KeyName), QString());
}

QString TLanguageChoice::RecordedInFile(const QString &ConfigFile)
{
  if (!QFileInfo(ConfigFile).isFile()) return QString();
  try {
    TqvIniFile Ini;
    Ini.LoadFromFile(ConfigFile);
    return Recorded(Ini);
  } catch (...) {
    // The window reports an unreadable settings file when it loads it; the language falls back.
    return QString();
  }
}

void TLanguageChoice::Record(TqvCustomIniFile &Ini, TUiLanguage Language)
{
  Ini.WriteString(QString::fromLatin1(SectionName), QString::fromLatin1(KeyName), Code(Language));
}
