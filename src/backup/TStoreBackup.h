#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

// Copies of a store file: backups the user asks for, and the safety copies the program makes
// before it changes a store in bulk (compaction, a folder import, deleting a group).
//
// A copy is made from a connection of its own to the store file (so the store may stay open) and
// is encrypted under the same key; it opens like any store. It is the store file's bytes, read
// under a read transaction through the engine's handle of the file (a consistent state: no commit
// can happen meanwhile), or, for a store in WAL mode or when asked, the engine's online backup,
// which re-encrypts every page and is many times slower. The copy is written under a hidden temporary name
// beside its target, checked with "PRAGMA integrity_check" and only then renamed to the target: a failure, a
// full disk or a cancel leaves nothing at the target. Safety copies go to the folder "Backups" beside the
// store, named
// "<store name> <yyyy-MM-dd HH-mm-ss>.db3"; the ten newest of the store are kept.
//
// Failures raise EBackup. Any thread, while no other thread writes the store through this process's
// store connection (the copy waits for another writer up to the store's busy timeout).
class TStoreBackup {
public:
  static constexpr int KeepCount = 10;
  static constexpr const char *FolderName = "Backups";

  // Told how much of the store was copied so far and how much there is (bytes or pages); returns
  // false to cancel. The integrity check of the copy follows the last call (Done == Total) and
  // cannot be cancelled.
  using TProgress = std::function<bool(qint64 Done, qint64 Total)>;
  // How the pages are copied: the file's bytes under a read transaction (the online backup for a
  // store in WAL mode), or always the online backup.
  enum TMethod { FileBytes, OnlineBackup };

  // The folder of StoreFile's safety copies: "Backups" beside it.
  static QString BackupFolder(const QString &StoreFile);
  // The name of a safety copy made at When (in BackupFolder).
  static QString SafetyCopyName(const QString &StoreFile, const QDateTime &When);
  // StoreFile's safety copies in BackupFolder, newest first.
  static QStringList SafetyCopies(const QString &StoreFile);

  // Copies the store file StoreFile, opened with Key, to Target, which it replaces when it exists
  // (the user chose it). Target must not be StoreFile itself.
  static void CopyTo(const QString &StoreFile, const QString &Key, const QString &Target,
                     const TProgress &OnProgress = {}, TMethod Method = FileBytes);
  // Makes a safety copy of StoreFile in its backup folder (made when missing), removes the
  // safety copies beyond the KeepCount newest, and returns the new copy's path.
  static QString SafetyCopy(const QString &StoreFile, const QString &Key, const TProgress &OnProgress = {},
                            const QDateTime &When = QDateTime::currentDateTime());
  // The findings of "PRAGMA integrity_check" on the store file: empty when it is sound.
  // Raises EBackup (StoreUnreadable) when it cannot be opened.
  static QStringList CheckStore(const QString &StoreFile, const QString &Key);
};
