/*
 * Loads and saves the settings document: LoadSettings reads the file, takes the background colour
 * and the recorded store file from "Settings", then applies each style section to the highlighter.
 * RecordDB3File changes only the document in memory, and SaveSettings writes it out.
 */
#include "SettingsSteps.h"

#include "model/TCodeStyle.h"
#include "settings/TqvIniFile.h"
#include "settings/TqvPath.h"

#include <QFileInfo>

namespace {

const QString SettingsSection = QStringLiteral("Settings");

} // namespace

QString ConfigFileName()
{
  return TqvPath::Current() + QStringLiteral("Config.ini");
}

TLoadSettingsResult LoadSettings(TqvIniFile &IniFile, TSynPasSyn &PasSyn, TColor &MemoBkColor,
                                 QString &DB3File, const QString &ConfigFile)
{
  TLoadSettingsResult Result;
  // A missing file leaves every flag false and IniFile untouched.
  if (!QFileInfo(ConfigFile).isFile()) return Result;
  IniFile.LoadFromFile(ConfigFile);
  Result.FileLoaded = true;

  const int SettingsIndex = IniFile.GetSectionIndex(SettingsSection);
  if (SettingsIndex < 0) {
    IniFile.AddSection(SettingsSection);
  } else {
    const TqvIniSection *Settings = IniFile.GetSection(SettingsIndex);
    MemoBkColor = Settings->GetIniValueInteger(QStringLiteral("MemoBKColor"));
    Result.MemoBkColorChanged = true;
    const QString Recorded = RecordedDB3File(IniFile);
    // RecordedDB3File answers empty when the recorded file is gone, so DB3File then keeps the
    // value passed in.
    if (!Recorded.isEmpty()) {
      DB3File = Recorded;
      Result.DB3FileChanged = true;
    }
  }

  // Ordinal both indexes CodeStyleNames and is cast to TPasTextStyle, so the two must list the
  // styles in the same order; a missing section leaves that attribute as it was.
  for (int Ordinal = 0; Ordinal < PasTextStyleCount; ++Ordinal) {
    const int Index = IniFile.GetSectionIndex(CodeStyleNames[static_cast<size_t>(Ordinal)]);
    if (Index < 0) continue;
    const ICodeStylePtr Style = NewCodeStyle(IniFile.GetSection(Index), &PasSyn);
    Style->SetTextStyle(static_cast<TPasTextStyle>(Ordinal));
    Style->ReadIni();
  }
  return Result;
}

void SaveSettings(TqvIniFile &IniFile, const QString &ConfigFile)
{
  if (IniFile.GetSectionIndex(SettingsSection) < 0) IniFile.AddSection(SettingsSection);
  IniFile.SaveToFile(ConfigFile);
}

QString RecordedDB3File(const TqvIniFile &IniFile)
{
  const int Index = IniFile.GetSectionIndex(SettingsSection);
  if (Index < 0) return QString();
  const QString Recorded = IniFile.GetSection(Index)->GetIniValueString(QStringLiteral("DB3File"));
  return !Recorded.isEmpty() && QFileInfo(Recorded).isFile() ? Recorded : QString();
}

void RecordDB3File(TqvIniFile &IniFile, const QString &FileName)
{
  int Index = IniFile.GetSectionIndex(SettingsSection);
  // Appending here, instead of failing, lets the name be recorded before any "Settings" section
  // exists.
  TqvIniSection *Settings = Index < 0 ? IniFile.AddSection(SettingsSection) : IniFile.GetSection(Index);
  Settings->SetIniValueString(QStringLiteral("DB3File"), FileName);
}
