#include "TDataDir.h"

#include "settings/TDataFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString WithSlash(QString Folder)
{
  Folder = QDir::cleanPath(QDir(Folder).absolutePath());
  if (!Folder.endsWith(u'/')) Folder += u'/';
  return Folder;
}

QString &Resolved()
{
  static QString Folder;
  return Folder;
}

} // namespace

QString TDataDir::Resolve(const QString &Requested)
{
  QString Folder = TDataFolder::Choose(Requested);
  QDir().mkpath(Folder);
  SetCurrent(Folder);
  return Current();
}

QString TDataDir::Current()
{
  if (Resolved().isEmpty()) return WithSlash(QCoreApplication::applicationDirPath());
  return Resolved();
}

void TDataDir::SetCurrent(const QString &Folder) { Resolved() = WithSlash(Folder); }
