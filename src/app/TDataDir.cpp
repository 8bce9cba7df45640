#include "TDataDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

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

// A folder counts as writable when a file can really be created in it (permissions alone miss
// read-only mounts).
bool CanWriteIn(const QString &Folder)
{
  QTemporaryFile Probe(Folder + QStringLiteral(".snippora-probe-XXXXXX"));
  return Probe.open();
}

} // namespace

QString TDataDir::Resolve(const QString &Requested)
{
  QString Folder = Requested;
  if (Folder.isEmpty()) {
    const QString ProgramDir = WithSlash(QCoreApplication::applicationDirPath());
    if (CanWriteIn(ProgramDir))
      Folder = ProgramDir;
    else
      Folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  }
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
