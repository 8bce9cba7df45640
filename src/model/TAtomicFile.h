#pragma once

#include <QByteArray>
#include <QString>

// Writes a file whole or not at all. The bytes go to a hidden temporary file in the target's folder
// (".snippora-XXXXXXXX.part"), which becomes the target by a rename only once it is completely
// written and closed: a failure, a full disk or a kill never leaves a partial target, and a failure
// removes the temporary file. Failures raise EFileError naming the target. Any thread; one call
// writes one file.
class TAtomicFile {
public:
  enum TMode {
    NoReplace, // never replaces a file (EEXIST), even one another program made meanwhile
    Replace    // replaces an existing file in one step, keeping its permissions
  };

  // Writes Bytes as the file Path. With Sync the data reach the disk before the rename (one
  // flush per file: meant for single files; many files are flushed at once with SyncFolder).
  static void Write(const QString &Path, const QByteArray &Bytes, TMode Mode, bool Sync);

  // For a file another writer fills (the engine): makes an empty temporary file beside Path and
  // returns its name; Commit then renames it to Path, Discard removes it.
  static QString CreateTemporary(const QString &Path);
  // Flushes Temporary to disk when Sync, then renames it to Path; on failure Temporary is removed.
  static void Commit(const QString &Temporary, const QString &Path, TMode Mode, bool Sync);
  static void Discard(const QString &Temporary);

  // Flushes everything written to the file system that holds Folder. Raises EFileError.
  static void SyncFolder(const QString &Folder);
  // True for the names of the temporary files this class makes.
  static bool IsTemporaryName(const QString &FileName);
};
