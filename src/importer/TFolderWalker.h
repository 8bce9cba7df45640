#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <vector>

// One source file a walk found.
struct TFoundFile {
  QByteArray Path;        // as the system spells it, for reading
  QString DisplayPath;    // for people (names that are not UTF-8 decoded as well as they go)
  QString RelativeFolder; // its folder relative to the walk's root, "/"-separated, "" for the root
  QString FileName;       // its name without folder
};

// Something the walk could not go into.
struct TWalkProblem {
  enum TKind { FolderUnreadable, LinkLoop, FolderRepeated, NotAFolder };
  TKind Kind;
  QString DisplayPath;
  QString Detail; // the system's reason, where there is one
};

// Walks a folder tree and lists the files whose names end with one of the extensions, in a fixed
// order: in each folder its files by name, then its subfolders by name, depth first. Links are
// followed, to files and to folders; a link back to a folder above (a loop) or to a folder the walk
// has been in already is reported and not entered again. Folders that cannot be read are
// reported and the walk goes on. Names may hold any bytes. Any thread; Cancel from any thread
// stops the walk at the next folder.
class TFolderWalker {
public:
  std::vector<TFoundFile> Files;
  std::vector<TWalkProblem> Problems;

  // Walks Root (a path as the user gave it) for files with these extensions (TSourceNames form).
  void Walk(const QString &Root, const QStringList &Extensions, const std::atomic<bool> *Cancel = nullptr);
};
