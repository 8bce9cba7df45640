#pragma once

#include <QString>
#include <QStringList>

// Where "Config.ini" and the default "CodeData.db3" live: the folder given by --data-dir, else the
// program's own folder when it is writable (portable use), else the user's application-data folder
// (the rules of TDataFolder, shared with the command-line tool). Resolved once at start-up on the
// user-interface thread; read from anywhere afterwards.
class TDataDir {
public:
  // Resolves the folder from the command line; creates it when missing. Returns it with a
  // trailing "/".
  static QString Resolve(const QStringList &Arguments);
  // The resolved folder with a trailing "/" (the program's folder before Resolve ran).
  static QString Current();
  static void SetCurrent(const QString &Folder);
};
