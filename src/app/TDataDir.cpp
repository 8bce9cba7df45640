/*
 * Keeps the data folder in one function-local static string. Resolve takes a --data-dir value from
 * the arguments, passes it through TDataFolder::Choose, creates the folder and stores it. Current
 * hands that folder back with a trailing slash, or the program's folder until something has been
 * stored.
 */
#include "TDataDir.h"

#include "settings/TDataFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString WithSlash(QString Folder)
{
  // A relative folder is made absolute against the working directory and cleaned, so "a/../b"
  // becomes ".../b/".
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

QString TDataDir::Resolve(const QStringList &Arguments)
{
  QString Folder;
  // Starts after the program name; the first --data-dir given wins. "--data-dir=" is 11
  // characters, so "--data-dir=/tmp/x" yields "/tmp/x".
  for (qsizetype I = 1; I < Arguments.size(); ++I) {
    const QString &A = Arguments[I];
    if (A == QLatin1String("--data-dir") && I + 1 < Arguments.size()) {
      Folder = Arguments[I + 1];
      break;
    }
    if (A.startsWith(QLatin1String("--data-dir="))) {
      Folder = A.mid(11);
      break;
    }
  }
  Folder = TDataFolder::Choose(Folder);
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
