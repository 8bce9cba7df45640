#pragma once

#include "export/TExportFormat.h"
#include "export/TExportSummary.h"
#include "store/TCodeCatalog.h"
#include "store/TCodeOrigin.h"

#include <QString>
#include <functional>
#include <optional>

// Writes codes of a store to a folder, one file per code: a group's codes into one folder, or
// every group into a sub-folder of its own. A file is named after its code with its extension
// (".pas" unless the code's record of its source names another), made safe for the file system
// and unique within its folder (" (2)", " (3)", ...: the names depend on the codes alone, so a
// second export of the same group gives the same names). A code read from a file is written as
// that file was (FormatOf), so that an unchanged one comes back byte for byte; one whose stored
// bytes no longer match the checksum of its record is written as it reads and listed as damaged.
// A file that exists already is replaced
// only when OnExists says so. Each file is written whole or not at all (TAtomicFile); everything
// written is flushed to disk once at the end. A failure that concerns one file (a name the file
// system refuses) is listed and the export goes on; one that would hit every file (a full disk,
// a folder that cannot be written) stops it. The summary says what was done.
//
// Reads the store through its operations; the callbacks run on the calling thread between files.
// One thread at a time.
class TCodeExporter {
public:
  enum class TExistsAnswer { Replace, ReplaceAll, Keep, KeepAll, Cancel };
  enum class TUnencodableAnswer { Utf8, Utf8All, Skip, Cancel };

  struct TCallbacks {
    // A file of the name Path exists already. Without a handler existing files are kept.
    std::function<TExistsAnswer(const QString &Path)> OnExists;
    // The code's text has characters (Characters) that its encoding (Encoding) cannot hold.
    // Without a handler such a code is left out and listed.
    std::function<TUnencodableAnswer(const QString &Group, const QString &Code, const QString &Encoding,
                                     const QString &Characters)>
        OnUnencodable;
    // Before each code: Done codes of Total handled, Current ("Group/Code") next. False cancels.
    std::function<bool(int Done, int Total, const QString &Current)> OnProgress;
  };

  explicit TCodeExporter(TSQliteStraw &Store) : FStore(Store), FCatalog(Store) {}

  // The codes of group GroupId (named GroupName in the summary) as files in Folder (made when
  // missing).
  TExportSummary ExportGroup(int GroupId, const QString &GroupName, const QString &Folder,
                             const TCallbacks &Callbacks);
  // Every group of the store (TCodeCatalog::Groups, in the tree's order), each into a sub-folder
  // of Folder named after the group (made safe and unique like file names); a group named like a
  // path ("Source/Units") into that tree of folders.
  TExportSummary ExportAll(const QString &Folder, const TCallbacks &Callbacks);

  // The file name extension of a code: its source file's (".pas" without a record of its source
  // or when that file had none).
  QString ExtensionOf(int GroupId, const TCodeCatalog::TCode &Code) const;
  static QString ExtensionOf(const std::optional<TCodeOrigin> &Origin);
  // How a code is written: as its source file was (encoding, mark, line breaks, last line's
  // break: an unchanged code comes back byte for byte), else TExportFormat::Plain().
  TExportFormat FormatOf(int GroupId, const TCodeCatalog::TCode &Code) const;
  static TExportFormat FormatOf(const std::optional<TCodeOrigin> &Origin);

private:
  struct TJob;
  TExportSummary Run(const QString &Folder, std::vector<TJob> Jobs, const TCallbacks &Callbacks);

  TSQliteStraw &FStore;
  TCodeCatalog FCatalog;
};
