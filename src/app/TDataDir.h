#pragma once

#include <QString>

// Where "Config.ini" and the default "CodeData.db3" live: the folder given by --data-dir, else the
// program's own folder when it is writable (portable use), else the user's application-data folder
// (the rules of TDataFolder, shared with the command-line tool). Resolved once at start-up on the
// user-interface thread; read from anywhere afterwards.
class TDataDir {
public:
  // Resolves the folder: Requested (the command line's --data-dir) when not empty, else the
  // default; creates it when missing. Returns it with a trailing "/".
  static QString Resolve(const QString &Requested);
  // The resolved folder with a trailing "/" (the program's folder before Resolve ran).
  static QString Current();
  static void SetCurrent(const QString &Folder);
};
