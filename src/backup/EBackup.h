#pragma once

#include "model/Exception.h"

#include <QString>

// A backup or safety copy that was not made, and why: the message names the file in the user's
// words. Nothing is left at the copy's name when this is raised. Any thread.
class EBackup : public Exception {
public:
  enum TKind {
    StoreUnreadable, // the store file could not be opened or read under its key
    FolderFailed,    // the backup folder could not be made
    WriteFailed,     // the copy could not be written (full disk, no permission, ...)
    CopyDamaged,     // the copy was written but fails the integrity check; the store is sound
    StoreDamaged,    // the store itself fails the integrity check
    Cancelled        // the user stopped the copy
  };

  EBackup(TKind Kind, const QString &Path, const QString &Detail = QString());

  TKind Kind() const noexcept { return FKind; }
  // The file concerned: the store, the backup folder or the copy.
  const QString &Path() const noexcept { return FPath; }
  // The engine's or the system's words, or the integrity check's first findings.
  const QString &Detail() const noexcept { return FDetail; }

private:
  TKind FKind;
  QString FPath;
  QString FDetail;
};
