/*
 * Reads a whole regular file through a non-blocking descriptor and rejects anything that is not a
 * regular file or is over the limit. It retries up to Tries times until one read's byte count and
 * its fstat identity (device, inode, size, modification time) match before and after; otherwise it
 * reports Changed.
 */
#include "TFileReader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemError(int Code)
{
  return QString::fromLocal8Bit(std::strerror(Code));
}

// Same device and inode mean the same file; equal size and nanosecond modification time mean it
// was not written between the two calls.
bool SameFile(const struct stat &A, const struct stat &B)
{
  return A.st_dev == B.st_dev && A.st_ino == B.st_ino && A.st_size == B.st_size &&
         A.st_mtim.tv_sec == B.st_mtim.tv_sec && A.st_mtim.tv_nsec == B.st_mtim.tv_nsec;
}

// Closes the descriptor on every path.
struct TDescriptor {
  int Fd;
  ~TDescriptor()
  {
    if (Fd >= 0) ::close(Fd);
  }
};

} // namespace

TFileRead TFileReader::Read(const QByteArray &NativePath, qint64 Limit)
{
  TFileRead R;
  for (int Try = 0; Try < Tries; ++Try) {
    // Non-blocking, so that a pipe under a source file's name cannot hang the import.
    TDescriptor File{::open(NativePath.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
    if (File.Fd < 0) {
      R.Status = TReadStatus::Unreadable;
      R.Error = SystemError(errno);
      return R;
    }
    struct stat Before {};
    if (::fstat(File.Fd, &Before) != 0) {
      R.Status = TReadStatus::Unreadable;
      R.Error = SystemError(errno);
      return R;
    }
    if (!S_ISREG(Before.st_mode)) {
      R.Status = TReadStatus::Unreadable;
      R.Error = SystemError(S_ISDIR(Before.st_mode) ? EISDIR : EINVAL);
      return R;
    }
    // The size is set before the limit check, so TooLarge also reports it against the limit.
    R.Size = Before.st_size;
    if (Before.st_size > Limit) {
      R.Status = TReadStatus::TooLarge;
      return R;
    }
    // One byte more than the size, to see a file that grows while it is read.
    QByteArray Bytes;
    // For a 100-byte file the buffer holds 101; reading all 101 means it grew, and Done then
    // differs from st_size, so the try repeats.
    Bytes.resize(static_cast<qsizetype>(Before.st_size) + 1);
    qint64 Done = 0;
    bool Failed = false;
    while (Done < Bytes.size()) {
      const ssize_t N = ::read(File.Fd, Bytes.data() + Done, static_cast<size_t>(Bytes.size() - Done));
      if (N < 0) {
        if (errno == EINTR) continue;
        R.Error = SystemError(errno);
        Failed = true;
        break;
      }
      if (N == 0) break;
      Done += N;
    }
    if (Failed) {
      R.Status = TReadStatus::Unreadable;
      return R;
    }
    struct stat After {};
    if (::fstat(File.Fd, &After) == 0 && SameFile(Before, After) && Done == Before.st_size) {
      Bytes.truncate(static_cast<qsizetype>(Done));
      R.Status = TReadStatus::Ok;
      R.Bytes = std::move(Bytes);
      return R;
    }
    // When fstat succeeded, Changed reports the latest size seen.
    R.Size = After.st_size;
  }
  R.Status = TReadStatus::Changed;
  return R;
}
