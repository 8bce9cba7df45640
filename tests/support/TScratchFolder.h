#pragma once

#include <QString>
#include <functional>

// Folders where writing fails the way it fails on real disks, for the tests of the writers:
// a small file system that fills up, a read-only one. They are tmpfs mounts in the test process's
// own mount namespace (made by EnterPrivateMounts at the start of main), so they vanish with the
// process; they need root. Without root, ReadOnly falls back to a folder without write permission
// and Small is unavailable (use WithFileSizeLimit instead).
class TScratchFolder {
public:
  enum TKind { Small, ReadOnly };

  // Mounts (or prepares) the folder Path, which must exist and be empty. Size: bytes of Small.
  TScratchFolder(const QString &Path, TKind Kind, qint64 Size = 64 * 1024);
  ~TScratchFolder();
  TScratchFolder(const TScratchFolder &) = delete;
  TScratchFolder &operator=(const TScratchFolder &) = delete;

  bool Available() const { return FAvailable; }
  const QString &Path() const { return FPath; }

  // Moves the process into a mount namespace of its own (call before any thread starts).
  static void EnterPrivateMounts();
  // Runs Work in a child process whose files may grow to at most Limit bytes (larger writes fail
  // with EFBIG, as on a full disk); the child's exit code, or -1 when it did not exit normally.
  static int WithFileSizeLimit(qint64 Limit, const std::function<int()> &Work);

private:
  QString FPath;
  bool FAvailable = false;
  bool FMounted = false;
  bool FChmodded = false;
};
