/*
 * Finds the running program's folder from Qt when an application object exists, else from the
 * /proc/self/exe link.
 */
#include "TqvPath.h"

#include <QCoreApplication>
#include <QFileInfo>

QString TqvPath::ExtractFilePath(const QString &Filename, const QString &HeadPath)
{
  const qsizetype Slash = Filename.lastIndexOf(u'/');
  // No "/" gives -1, so first(0) adds nothing; "/usr/bin/app" gives "/usr/bin/".
  return HeadPath + Filename.first(Slash + 1);
}

QString TqvPath::Current()
{
  QString Program;
  if (QCoreApplication::instance()) {
    Program = QCoreApplication::applicationDirPath();
    if (!Program.endsWith(u'/')) Program += u'/';
    return Program;
  }
  Program = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
  QString Folder = ExtractFilePath(Program);
  return Folder.isEmpty() ? QStringLiteral("./") : Folder;
}
