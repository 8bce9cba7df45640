#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Why a file or folder was not imported.
enum class TImportSkip {
  Unreadable,       // the file could not be opened or read
  Undecodable,      // bytes did not decode in the encoding chosen for it, and nobody confirmed
  Empty,            // no text (0 bytes, or only a byte-order mark)
  TooLarge,         // larger than the limit
  Binary,           // a NUL byte anywhere in it
  Changed,          // it kept changing while it was read
  FolderUnreadable, // a folder could not be listed
  LinkLoop,         // a link leads back to a folder above it
  FolderRepeated,   // a link leads to a folder imported already
  NotAFolder,       // the chosen path is no folder
  GroupGone,        // its group was deleted while the import ran
};

struct TImportProblem {
  QString Path;
  TImportSkip Reason;
  QString Detail; // the system's reason, the bytes and line that did not decode, ...
};

// A file read in a legacy code page the detection was not sure of: worth a look.
struct TImportGuess {
  QString Path;
  QString Encoding;
};

// What a folder import did. Any one thread at a time.
struct TImportSummary {
  QString Folder;
  int Total = 0;         // source files found
  int Imported = 0;      // codes added
  int Duplicates = 0;    // skipped: the group has a code of that name and text already
  int GroupsCreated = 0; // groups the import made
  int NotReached = 0;    // files left when the import was cancelled or failed
  bool Cancelled = false;
  QString Failure; // the store's failure that ended the import, empty when none
  std::vector<TImportProblem> Skipped;
  std::vector<TImportGuess> Guessed;

  // One line for a problem ("path: reason").
  static QString ReasonText(const TImportProblem &Problem);
  // The whole summary as text: the counts, then every skipped file or folder with its reason,
  // then the files read in a guessed encoding. For the window's summary and the clipboard.
  QString Text() const;
  // The counts only, one line each.
  QStringList CountLines() const;
};
