#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <map>

// Every file under Folder, hidden ones too: its path relative to Folder -> its bytes. For tests
// that compare a written folder with what it should hold.
inline std::map<QString, QByteArray> FolderFiles(const QString &Folder)
{
  std::map<QString, QByteArray> Files;
  QDirIterator It(Folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (It.hasNext()) {
    const QString Path = It.next();
    QFile F(Path);
    F.open(QIODevice::ReadOnly);
    Files[QDir(Folder).relativeFilePath(Path)] = F.readAll();
  }
  return Files;
}
