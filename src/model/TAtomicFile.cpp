/*
 * Writes files whole or not at all, through a hidden temporary file in the target's folder that is
 * renamed onto the target only after it is fully written and closed. Write opens the temporary
 * with OpenTemporary, fills it with WriteAll, optionally flushes it, then hands it to Commit.
 * Commit applies the TMode and, on any failure, removes the temporary before raising EFileError
 * for the target. CreateTemporary and Commit split the same path for a file that another writer
 * fills between the two calls. With Sync, a folder flush after the rename makes the new name
 * itself survive a crash.
 */
#include "TAtomicFile.h"

#include "model/EFileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QLatin1String TemporaryPrefix(".snippora-");
const QLatin1String TemporarySuffix(".part");

QByteArray Native(const QString &Path)
{
  return QFile::encodeName(Path);
}

// Opens a new, empty, hidden file in Folder; returns its descriptor and name, or raises for
// Target (the name the user knows).
int OpenTemporary(const QString &Folder, const QString &Target, QString &Name)
{
  // O_EXCL makes the open fail with EEXIST when the random name is already taken, so a collision
  // just draws another name. Any other error is raised at once, and 100 collisions in a row raise
  // EEXIST.
  for (int Tries = 0; Tries < 100; ++Tries) {
    // A 64-bit number in base 36 has up to 13 digits; at most the first 8 are kept between the
    // prefix and suffix that IsTemporaryName checks.
    const QString Random = QString::number(QRandomGenerator::global()->generate64(), 36).left(8);
    Name = QDir(Folder).filePath(TemporaryPrefix + Random + TemporarySuffix);
    const int Fd = ::open(Native(Name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (Fd >= 0) return Fd;
    if (errno != EEXIST) throw EFileError(Target, errno);
  }
  throw EFileError(Target, EEXIST);
}

// Writes all Size bytes; 0 or the errno of the failure.
int WriteAll(int Fd, const char *Data, qsizetype Size)
{
  while (Size > 0) {
    // write may store fewer bytes than asked, so the loop advances by what was written, and it
    // retries the same bytes after EINTR.
    const ssize_t Done = ::write(Fd, Data, static_cast<size_t>(Size));
    if (Done < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    Data += Done;
    Size -= Done;
  }
  return 0;
}

void SyncDirectoryOf(const QString &Path)
{
  // An unopenable folder is skipped without error, because the renamed file is already in place by
  // then.
  const int Fd =
      ::open(Native(QFileInfo(Path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Fd < 0) return;
  ::fsync(Fd);
  ::close(Fd);
}

// Renames From to To without replacing an existing To; errno on failure.
int RenameNoReplace(const QByteArray &From, const QByteArray &To)
{
  // RENAME_NOREPLACE makes the existence check and the rename one step, so a To created meanwhile
  // is never overwritten.
  if (::renameat2(AT_FDCWD, From.constData(), AT_FDCWD, To.constData(), RENAME_NOREPLACE) == 0) return 0;
  // Only the errors meaning that this rename is unsupported fall through to the fallbacks; EEXIST
  // and other failures are returned here.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  // A file system without that rename: a hard link fails as well when To exists.
  if (::link(From.constData(), To.constData()) == 0) {
    ::unlink(From.constData());
    return 0;
  }
  if (errno == EEXIST) return EEXIST;
  // Nor links (FAT): look first, then rename.
  struct stat Info;
  // lstat does not follow links, so even a dangling symbolic link named To counts as existing.
  if (::lstat(To.constData(), &Info) == 0) return EEXIST;
  return ::rename(From.constData(), To.constData()) == 0 ? 0 : errno;
}

} // namespace

void TAtomicFile::Write(const QString &Path, const QByteArray &Bytes, TMode Mode, bool Sync)
{
  QString Temporary;
  const int Fd = OpenTemporary(QFileInfo(Path).absolutePath(), Path, Temporary);
  int Error = WriteAll(Fd, Bytes.constData(), Bytes.size());
  // The flush runs before close so that its error is still reported; a close error is kept only
  // when nothing failed earlier.
  if (!Error && Sync && ::fdatasync(Fd) != 0) Error = errno;
  if (::close(Fd) != 0 && !Error) Error = errno;
  if (Error) {
    Discard(Temporary);
    throw EFileError(Path, Error);
  }
  // Sync is passed as false because the data were already flushed through Fd; only the folder
  // flush remains.
  Commit(Temporary, Path, Mode, false);
  if (Sync) SyncDirectoryOf(Path);
}

QString TAtomicFile::CreateTemporary(const QString &Path)
{
  QString Temporary;
  ::close(OpenTemporary(QFileInfo(Path).absolutePath(), Path, Temporary));
  return Temporary;
}

void TAtomicFile::Commit(const QString &Temporary, const QString &Path, TMode Mode, bool Sync)
{
  const QByteArray From = Native(Temporary);
  const QByteArray To = Native(Path);
  int Error = 0;
  if (Sync) {
    const int Fd = ::open(From.constData(), O_RDONLY | O_CLOEXEC);
    // errno is read only when open or fsync failed; after a failed fsync the descriptor is still
    // closed.
    if (Fd < 0 || ::fsync(Fd) != 0) Error = errno;
    if (Fd >= 0) ::close(Fd);
  }
  if (!Error) {
    if (Mode == Replace) {
      // The new file takes the permissions of the one it replaces.
      struct stat Old;
      // Only a regular file lends its mode; with no old file the temporary keeps its creation
      // mode, 0666 less the umask, and a failed chmod is ignored.
      if (::stat(To.constData(), &Old) == 0 && S_ISREG(Old.st_mode))
        ::chmod(From.constData(), Old.st_mode & 07777);
      if (::rename(From.constData(), To.constData()) != 0) Error = errno;
    } else {
      Error = RenameNoReplace(From, To);
    }
  }
  if (Error) {
    Discard(Temporary);
    throw EFileError(Path, Error);
  }
  if (Sync) SyncDirectoryOf(Path);
}

void TAtomicFile::Discard(const QString &Temporary)
{
  ::unlink(Native(Temporary).constData());
}

void TAtomicFile::SyncFolder(const QString &Folder)
{
  const int Fd = ::open(Native(Folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Fd < 0) throw EFileError(Folder, errno);
  const int Result = ::syncfs(Fd);
  // errno is saved before close, which could overwrite it.
  const int Error = errno;
  ::close(Fd);
  if (Result != 0) throw EFileError(Folder, Error);
}

bool TAtomicFile::IsTemporaryName(const QString &FileName)
{
  // Only the prefix and suffix are checked, not the random characters between them.
  return FileName.startsWith(TemporaryPrefix) && FileName.endsWith(TemporarySuffix);
}
