#pragma once

#include <QString>

// Where Snippora keeps "Config.ini" and its default store "CodeData.db3", by the rules the window
// and the command-line tool share: the folder the user gave (--data-dir), else the program's own
// folder when a file can be made in it (portable use), else the user's application-data folder
// (~/.local/share/Snippora). The store a start opens is the one "Config.ini" records, when that
// file still exists, else "CodeData.db3" in the folder. Plain functions; any thread.
class TDataFolder {
public:
  TDataFolder() = delete;

  // Name of the folder under the user's data folder.
  static constexpr const char *ApplicationName = "Snippora";
  static constexpr const char *ConfigFileName = "Config.ini";
  static constexpr const char *DefaultStoreName = "CodeData.db3";

  // The data folder for Given (the --data-dir value; empty when none was given), absolute and
  // ending with "/". Nothing is created.
  static QString Choose(const QString &Given);
  // The user's application-data folder, ending with "/".
  static QString UserFolder();
  // "Config.ini" in Folder.
  static QString ConfigFile(const QString &Folder);
  // The store a start over Folder opens: the "DB3File" that Folder's "Config.ini" records when
  // that file exists, else "CodeData.db3" in Folder. Raises EFOpenError when "Config.ini" exists
  // but cannot be read. Reads only.
  static QString StoreFile(const QString &Folder);
};
