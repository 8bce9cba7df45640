#include "TDataFolder.h"

#include "model/SettingsSteps.h"
#include "settings/TqvIniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

QString WithSlash(const QString &Folder)
{
  QString Result = QDir::cleanPath(QDir(Folder).absolutePath());
  if (!Result.endsWith(u'/')) Result += u'/';
  return Result;
}

// A folder counts as writable when a file can really be created in it (permissions alone miss
// read-only mounts).
bool CanWriteIn(const QString &Folder)
{
  QTemporaryFile Probe(Folder + QStringLiteral(".snippora-probe-XXXXXX"));
  return Probe.open();
}

} // namespace

QString TDataFolder::Choose(const QString &Given)
{
  if (!Given.isEmpty()) return WithSlash(Given);
  const QString ProgramDir = WithSlash(QCoreApplication::applicationDirPath());
  return CanWriteIn(ProgramDir) ? ProgramDir : UserFolder();
}

QString TDataFolder::UserFolder()
{
  // The same folder for every program of the suite, whatever its own application name.
  return WithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' +
                   QLatin1String(ApplicationName));
}

QString TDataFolder::ConfigFile(const QString &Folder)
{
  return WithSlash(Folder) + QLatin1String(ConfigFileName);
}

QString TDataFolder::StoreFile(const QString &Folder)
{
  TqvIniFile IniFile;
  IniFile.LoadFromFile(ConfigFile(Folder));
  const QString Recorded = RecordedDB3File(IniFile);
  return Recorded.isEmpty() ? WithSlash(Folder) + QLatin1String(DefaultStoreName) : Recorded;
}
