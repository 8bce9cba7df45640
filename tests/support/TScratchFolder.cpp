/*
 * Gives tests folders that are read-only or size-limited, and runs work under a file-size limit.
 * With root and a private mount namespace, the constructor mounts a tmpfs of the given size on the
 * path, remounted read-only if asked. Otherwise it can only make the folder read-only, by
 * permissions, for users other than root. The destructor undoes whatever the constructor did.
 * WithFileSizeLimit runs the work in a forked child and returns the child's exit code.
 */
#include "TScratchFolder.h"

#include <QFile>

#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
bool PrivateMounts = false;
}

void TScratchFolder::EnterPrivateMounts()
{
  // Only root can unshare the mount namespace. Marking / private keeps the mounts made later from
  // reaching the host.
  if (::geteuid() != 0) return;
  if (::unshare(CLONE_NEWNS) != 0) return;
  PrivateMounts = ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

TScratchFolder::TScratchFolder(const QString &Path, TKind Kind, qint64 Size) : FPath(Path)
{
  const QByteArray Native = QFile::encodeName(Path);
  if (PrivateMounts) {
    const QByteArray Options = "size=" + QByteArray::number(Size) + ",mode=0777";
    FMounted = ::mount("tmpfs", Native.constData(), "tmpfs", 0, Options.constData()) == 0;
    if (FMounted && Kind == ReadOnly)
      FAvailable = ::mount("none", Native.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    else
      FAvailable = FMounted;
    return;
  }
  // Permissions do not stop root, so the chmod route is taken only for other users.
  if (Kind == ReadOnly && ::geteuid() != 0) {
    FChmodded = ::chmod(Native.constData(), 0555) == 0;
    FAvailable = FChmodded;
  }
}

TScratchFolder::~TScratchFolder()
{
  const QByteArray Native = QFile::encodeName(FPath);
  if (FMounted) ::umount2(Native.constData(), MNT_DETACH);
  if (FChmodded) ::chmod(Native.constData(), 0755);
}

int TScratchFolder::WithFileSizeLimit(qint64 Limit, const std::function<int()> &Work)
{
  const pid_t Child = ::fork();
  if (Child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit Rlimit{static_cast<rlim_t>(Limit), static_cast<rlim_t>(Limit)};
    ::setrlimit(RLIMIT_FSIZE, &Rlimit);
    int Code = 99;
    try {
      Code = Work();
    } catch (...) {
    }
    ::_exit(Code);
  }
  int Status = 0;
  if (Child < 0 || ::waitpid(Child, &Status, 0) != Child) return -1;
  // A result of -1 means the fork or the wait failed, or the child did not exit normally.
  return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}
