#include "SettingsSteps.h"

#include "model/MessageCut.h"
#include "model/TCodeStyle.h"
#include "settings/IniErrors.h"
#include "settings/TqvIniFile.h"
#include "settings/TqvPath.h"

#include <QCoreApplication>
#include <QDir>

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
  if (!QFileInfo(ConfigFile).isFile()) return Result;
  IniFile.LoadFromFile(ConfigFile);
  Result.FileLoaded = true;

  const int SettingsIndex = IniFile.GetSectionIndex(SettingsSection);
  if (SettingsIndex < 0) {
    IniFile.AddSection(SettingsSection);
  } else {
    const TqvIniSection *Settings = IniFile.GetSection(SettingsIndex);
    const QString MemoKey = QStringLiteral("MemoBKColor");
    try {
      MemoBkColor = Settings->GetIniValueInteger(MemoKey);
      Result.MemoBkColorChanged = true;
    } catch (const EConvertError &) {
      Result.Problems.append({SettingsSection, MemoKey, Settings->GetIniValueString(MemoKey)});
    }
    const QString Recorded = RecordedDB3File(IniFile);
    if (!Recorded.isEmpty()) {
      DB3File = Recorded;
      Result.DB3FileChanged = true;
    }
  }

  for (int Ordinal = 0; Ordinal < PasTextStyleCount; ++Ordinal) {
    const int Index = IniFile.GetSectionIndex(CodeStyleNames[static_cast<size_t>(Ordinal)]);
    if (Index < 0) continue;
    const QString &Name = CodeStyleNames[static_cast<size_t>(Ordinal)];
    TCodeStyle Style(IniFile.GetSection(Index), &PasSyn);
    Style.SetTextStyle(static_cast<TPasTextStyle>(Ordinal));
    Style.ReadIni([&](const QString &Key, const QString &Value) {
      Result.Problems.append({Name, Key, Value});
    });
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
  TqvIniSection *Settings = Index < 0 ? IniFile.AddSection(SettingsSection) : IniFile.GetSection(Index);
  Settings->SetIniValueString(QStringLiteral("DB3File"), FileName);
}

QString SettingProblemsText(const QList<TSettingProblem> &Problems, const QString &ConfigFile)
{
  constexpr qsizetype MaxLines = 10;
  //: These entries of the settings file %1 are not valid; their settings keep their default values:
  QString Text = QCoreApplication::translate("SettingsSteps", "设置文件 %1 中的以下设置无效, 已使用默认值:")
                     .arg(CutPathForMessage(QDir::toNativeSeparators(ConfigFile)));
  for (qsizetype I = 0; I < Problems.size() && I < MaxLines; ++I) {
    const TSettingProblem &P = Problems[I];
    Text += QStringLiteral("\n[%1] %2=%3")
                .arg(CutForMessage(P.Section), CutForMessage(P.Key), CutForMessage(P.Value));
  }
  if (Problems.size() > MaxLines)
    //: ... and %1 more.
    Text += u'\n' +
            QCoreApplication::translate("SettingsSteps", "... 另有 %1 项.").arg(Problems.size() - MaxLines);
  return Text;
}
