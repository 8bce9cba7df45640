#pragma once

#include "model/TSynPasSyn.h"

#include <QString>

class TqvIniFile;

// The main window's settings steps, apart from the window: they act on the settings
// document, the highlighter's attributes, the editor background colour and the store file
// name handed in. User-interface thread.

// "Config.ini" in the program's folder.
QString ConfigFileName();

// What LoadSettings changed.
struct TLoadSettingsResult {
  bool FileLoaded = false;         // the file existed and was loaded
  bool MemoBkColorChanged = false; // MemoBkColor was set (a "Settings" section exists)
  bool DB3FileChanged = false;     // DB3File was replaced by an existing recorded file
};

// Start-up: when ConfigFile exists, loads it into IniFile; with a "Settings" section, sets
// MemoBkColor from "MemoBKColor" (0 when missing or empty) and DB3File from "DB3File" when
// that file exists; without one, appends an empty "Settings" section. Then applies every
// attribute section ("Asm" ... "Symbol", found by exact name wherever it stands) to PasSyn.
// A value that does not convert raises EConvertError; the steps done before stay done.
TLoadSettingsResult LoadSettings(TqvIniFile &IniFile, TSynPasSyn &PasSyn, TColor &MemoBkColor,
                                 QString &DB3File, const QString &ConfigFile = ConfigFileName());

// Shutdown: appends an empty "Settings" section when there is none, then writes the whole
// document to ConfigFile (so the file is always written). Raises EFCreateError on failure.
void SaveSettings(TqvIniFile &IniFile, const QString &ConfigFile = ConfigFileName());

// The store file "DB3File" of "Settings" records, when that file exists; else "".
QString RecordedDB3File(const TqvIniFile &IniFile);

// Records the store file in use as "DB3File" of "Settings" (the section is appended when
// absent); it reaches the disk with the next SaveSettings.
void RecordDB3File(TqvIniFile &IniFile, const QString &FileName);
