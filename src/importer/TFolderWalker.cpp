/*
 * Walks a folder tree depth-first without recursion. Enter stats and lists one folder, appends its
 * matching files to the walker's output in name order, and pushes a frame holding its subfolders;
 * Run then enters each frame's next subfolder and pops the frame when none are left. Folders are
 * identified by device and inode, so a folder already on the stack is a link loop and one seen
 * elsewhere is a repeat. Both cases, and unreadable folders, become problems instead of ending the
 * walk. Cancel is checked between folders.
 */
#include "TFolderWalker.h"

#include "importer/TSourceNames.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace {

using TFolderId = std::pair<dev_t, ino_t>;

QString SystemError(int Code)
{
  return QString::fromLocal8Bit(std::strerror(Code));
}

QString Display(const QByteArray &Native)
{
  return QFile::decodeName(Native);
}

struct TEntry {
  QByteArray Name;
  QByteArray Path;
  bool Folder = false;
};

// The walk keeps its own stack of folders (a deep tree must not exhaust the stack of the thread
// or fiber it runs on).
class TWalk {
public:
  TWalk(TFolderWalker &Out, const QStringList &Extensions, const std::atomic<bool> *Cancel)
      : FOut(Out), FExtensions(Extensions), FCancel(Cancel)
  {
  }

  void Run(const QByteArray &Root)
  {
    Enter(Root, QString());
    while (!FStack.empty()) {
      if (FCancel && FCancel->load()) return;
      TFrame &Top = FStack.back();
      if (Top.Next >= Top.Folders.size()) {
        FStack.pop_back();
        continue;
      }
      // Copied rather than referenced: Enter pushes onto FStack, which can reallocate and
      // invalidate Top and its entries.
      const TEntry Next = Top.Folders[Top.Next++];
      const QString Name = Display(Next.Name);
      Enter(Next.Path, Top.Relative.isEmpty() ? Name : Top.Relative + u'/' + Name);
    }
  }

private:
  struct TFrame {
    TFolderId Id;
    QString Relative;
    std::vector<TEntry> Folders;
    size_t Next = 0;
  };

  // Lists a folder: its files go to the output, its subfolders onto the stack.
  void Enter(const QByteArray &Path, const QString &Relative)
  {
    struct stat Info {};
    if (::stat(Path.constData(), &Info) != 0) {
      FOut.Problems.push_back({TWalkProblem::FolderUnreadable, Display(Path), SystemError(errno)});
      return;
    }
    const TFolderId Id{Info.st_dev, Info.st_ino};
    // A folder whose id is among the current ancestors is being reached again through a link
    // pointing upward.
    if (std::any_of(FStack.begin(), FStack.end(), [&](const TFrame &F) { return F.Id == Id; })) {
      FOut.Problems.push_back({TWalkProblem::LinkLoop, Display(Path), {}});
      return;
    }
    // A folder reached earlier by another route, such as two links to one folder, is listed only
    // once.
    if (!FSeen.insert(Id).second) {
      FOut.Problems.push_back({TWalkProblem::FolderRepeated, Display(Path), {}});
      return;
    }
    DIR *Dir = ::opendir(Path.constData());
    if (!Dir) {
      FOut.Problems.push_back({TWalkProblem::FolderUnreadable, Display(Path), SystemError(errno)});
      return;
    }
    std::vector<TEntry> Entries;
    // readdir returns null both at the end and on error, so errno is cleared before each call;
    // only a nonzero errno afterwards marks a failure.
    errno = 0;
    while (dirent *E = ::readdir(Dir)) {
      const QByteArray Name(E->d_name);
      if (Name == "." || Name == "..") continue;
      TEntry Entry;
      Entry.Name = Name;
      Entry.Path = Path.endsWith('/') ? Path + Name : Path + '/' + Name;
      // Links are followed: what they point to decides. A dangling link counts as a file, which
      // reading then reports if its name is a source file's.
      struct stat Target {};
      // d_type may be unknown or a link, so any entry that is not plainly a folder or a regular
      // file is stat'ed; a failed stat leaves it a file.
      if (E->d_type == DT_DIR)
        Entry.Folder = true;
      else if (E->d_type != DT_REG && ::stat(Entry.Path.constData(), &Target) == 0)
        Entry.Folder = S_ISDIR(Target.st_mode);
      Entries.push_back(std::move(Entry));
      errno = 0;
    }
    const int ReadError = errno;
    ::closedir(Dir);
    if (ReadError != 0)
      FOut.Problems.push_back({TWalkProblem::FolderUnreadable, Display(Path), SystemError(ReadError)});

    // Sorting by the bytes of the native names makes the walk order the same on every run.
    std::sort(Entries.begin(), Entries.end(),
              [](const TEntry &A, const TEntry &B) { return A.Name < B.Name; });
    TFrame Frame{Id, Relative, {}, 0};
    for (TEntry &E : Entries) {
      if (E.Folder) {
        Frame.Folders.push_back(std::move(E));
        continue;
      }
      const QString Name = Display(E.Name);
      if (TSourceNames::HasExtension(Name, FExtensions))
        FOut.Files.push_back({E.Path, Display(E.Path), Relative, Name});
    }
    FStack.push_back(std::move(Frame));
  }

  TFolderWalker &FOut;
  const QStringList &FExtensions;
  const std::atomic<bool> *FCancel;
  std::set<TFolderId> FSeen;
  std::vector<TFrame> FStack;
};

} // namespace

void TFolderWalker::Walk(const QString &Root, const QStringList &Extensions, const std::atomic<bool> *Cancel)
{
  Files.clear();
  Problems.clear();
  QByteArray Path = QFile::encodeName(Root);
  // Trailing slashes are dropped, but a lone root slash is kept.
  while (Path.size() > 1 && Path.endsWith('/'))
    Path.chop(1);
  struct stat Info {};
  // A missing root passes this check; Enter then reports it as FolderUnreadable.
  if (::stat(Path.constData(), &Info) == 0 && !S_ISDIR(Info.st_mode)) {
    Problems.push_back({TWalkProblem::NotAFolder, Root, SystemError(ENOTDIR)});
    return;
  }
  TWalk(*this, Extensions, Cancel).Run(Path);
}
