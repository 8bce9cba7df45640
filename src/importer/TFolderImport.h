#pragma once

#include "importer/TImportSummary.h"
#include "importer/TSourceNames.h"
#include "model/DelphiVersion.h"
#include "textcodec/TEncodingDetector.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <vector>

class TSQliteStraw;

// What to import and where to.
struct TFolderImportOptions {
  QString Folder;
  QStringList Extensions = TSourceNames::DefaultExtensions();
  // One group per folder (named by TSourceNames::GroupName), or every file into one group: the
  // group with id GroupId when it is not negative, else the group named GroupName (used when it
  // exists, made otherwise).
  bool GroupPerFolder = false;
  int GroupId = -1;
  QString GroupName;
  TDelphiVersion Version = VersionUnknown;
  TEncodingPreferences Preferences;
  qint64 SizeLimit = 64 * 1024 * 1024;
  // The files are read and decoded at a lower priority than the program's other threads (an
  // import in the background of a window); the command line reads at full speed.
  bool Background = false;
  // A batch (one transaction) holds at most this many files and about this many bytes.
  int BatchFiles = 64;
  qint64 BatchBytes = 2 * 1024 * 1024;
};

// One code a batch added.
struct TImportedCode {
  int ID = 0;
  QString Name;
  QString SourcePath;
  qint64 Size = 0; // stored bytes
};

// The codes one committed batch added to one group: the hook for everything that shows or
// indexes codes ("codes added to group N").
struct TImportedBatch {
  int GroupId = 0;
  QString GroupName;
  bool GroupCreated = false; // this batch made the group (its first)
  TDelphiVersion Version = VersionUnknown;
  std::vector<TImportedCode> Codes;
};

// Imports a folder tree of source files into the store: walks it (TFolderWalker), reads and
// decodes each file on its own (TFileReader, TEncodingDetector, TSourceText) on a reader thread
// of its own while the calling thread writes batches of codes with their origin rows, one
// transaction per batch (TSQliteStraw::InsertDataBatch). Files the target group holds already
// with the same name and text are counted and skipped; every other skip has its reason in the
// summary, and the import goes on. A failure of the store ends the import with what was committed
// kept; so does Cancel, after the batch being written. A group the import makes exists only once
// its first batch is committed, so nothing half-imported is ever left.
//
// Run on any thread but the user-interface thread (it blocks for the whole import); the callbacks
// are called on the thread running Run, between batches, never with a lock held. Cancel on any
// thread.
class TFolderImport {
public:
  TFolderImport(TSQliteStraw &Store, TFolderImportOptions Options);
  ~TFolderImport();
  TFolderImport(const TFolderImport &) = delete;
  TFolderImport &operator=(const TFolderImport &) = delete;

  // After each file: files done (imported or skipped), files found, the file's path.
  std::function<void(int Done, int Total, const QString &Current)> OnProgress;
  // After each committed batch.
  std::function<void(const TImportedBatch &Batch)> OnCodesAdded;

  void Cancel() { FCancel.store(true); }
  bool CancelRequested() const { return FCancel.load(); }

  TImportSummary Run();

  // The key under which names are compared: the name, or its value for a name the store keeps as a
  // number ("007" is stored as 7).
  static QString NameKey(const QString &Name);
  // The key under which texts are compared: the stored bytes' text, without a last line break
  // (a code saved from the editor has none).
  static QString TextKey(QByteArrayView Stored);

private:
  struct TTarget;
  struct TPrepared;
  class TReader;

  TSQliteStraw &FStore;
  TFolderImportOptions FOptions;
  std::atomic<bool> FCancel{false};
};
