#include "TFolderImport.h"

#include "importer/TFileCode.h"
#include "importer/TFileReader.h"
#include "importer/TFolderWalker.h"
#include "model/GroupNames.h"
#include "model/TAnsiCodec.h"
#include "store/ESQLite3.h"
#include "store/TCodeOriginTable.h"
#include "store/TSQliteStraw.h"
#include "textcodec/TEncodingCatalog.h"
#include "textcodec/TSourceText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

namespace {

QString SizeText(qint64 Bytes)
{
  return QLocale::c().formattedDataSize(Bytes, 1, QLocale::DataSizeTraditionalFormat);
}

} // namespace

// One group the import writes to, with its files in walk order.
struct TFolderImport::TTarget {
  QString Name;
  int GroupId = 0;
  bool Exists = false;  // the group was there before the import
  bool Created = false; // the import made it (its first batch is committed)
  bool Gone = false;    // it was deleted while the import ran
  std::vector<size_t> Files;
  // Name key -> text keys of the group's codes (and of what this import added), for the names
  // that need them; NeedKey holds the name keys whose files must be compared by text.
  QHash<QString, QSet<QString>> Texts;
  QSet<QString> NeedKey;
  bool TextsLoaded = false;
};

// One file, read and decoded, or the reason it is skipped.
struct TFolderImport::TPrepared {
  size_t File = 0;
  std::optional<TImportProblem> Problem;
  std::optional<TImportGuess> Guess;
  TCodeInsert Row;
  QString TextKey; // only for names that need comparing
};

// Reads and decodes the files on a thread of its own, in order, a few megabytes ahead of the
// writer.
class TFolderImport::TReader {
public:
  TReader(const TFolderImportOptions &Options, const std::vector<TFoundFile> &Files,
          const std::vector<std::pair<size_t, bool>> &Order, const std::atomic<bool> &Cancel)
      : FOptions(Options), FFiles(Files), FOrder(Order), FCancel(Cancel), FThread([this] { Work(); })
  {
  }
  ~TReader()
  {
    {
      std::lock_guard Guard(FLock);
      FStop = true;
    }
    FRoom.notify_all();
    FThread.join();
  }

  // The next file in order; none when every file has been taken.
  std::optional<TPrepared> Take()
  {
    std::unique_lock Guard(FLock);
    FReady.wait(Guard, [this] { return !FQueue.empty() || FDone; });
    if (FQueue.empty()) return std::nullopt;
    TPrepared P = std::move(FQueue.front());
    FQueue.pop_front();
    FQueued -= P.Row.Code.size() + 1;
    FRoom.notify_all();
    return P;
  }

private:
  static constexpr qint64 Ahead = 16 * 1024 * 1024;
  static constexpr int BackgroundNice = 10;

  void Work()
  {
    // Reading and decoding is background work: it yields to the program's other threads (the
    // user-interface thread above all). The thread is the reader's own and ends with it.
    if (FOptions.Background) ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), BackgroundNice);
    for (const auto &[Index, NeedKey] : FOrder) {
      if (FCancel.load()) break;
      TPrepared P = Prepare(Index, NeedKey);
      std::unique_lock Guard(FLock);
      FRoom.wait(Guard, [this] { return FQueued < Ahead || FStop; });
      if (FStop) break;
      FQueued += P.Row.Code.size() + 1;
      FQueue.push_back(std::move(P));
      FReady.notify_all();
    }
    std::lock_guard Guard(FLock);
    FDone = true;
    FReady.notify_all();
  }

  TPrepared Prepare(size_t Index, bool NeedKey) const
  {
    const TFoundFile &F = FFiles[Index];
    TPrepared P;
    P.File = Index;
    auto Skip = [&](TImportSkip Reason, const QString &Detail = {}) {
      P.Problem = TImportProblem{F.DisplayPath, Reason, Detail};
      return P;
    };
    try {
      const TFileRead Read = TFileReader::Read(F.Path, FOptions.SizeLimit);
      switch (Read.Status) {
      case TReadStatus::Unreadable:
        return Skip(TImportSkip::Unreadable, Read.Error);
      case TReadStatus::TooLarge:
        //: Size of a file too large to import (%1) and the limit (%2)
        return Skip(TImportSkip::TooLarge, QCoreApplication::translate("TFolderImport", "%1, 上限 %2")
                                               .arg(SizeText(Read.Size), SizeText(FOptions.SizeLimit)));
      case TReadStatus::Changed:
        return Skip(TImportSkip::Changed);
      case TReadStatus::Ok:
        break;
      }
      const TEncodingDecision Decision = TEncodingDetector::Detect(Read.Bytes, FOptions.Preferences);
      if (Decision.Binary) return Skip(TImportSkip::Binary, QString::number(Decision.NulLine));
      const TSourceText Text = TSourceText::FromBytes(Read.Bytes, Decision, false);
      if (Text.Stored.isEmpty()) return Skip(TImportSkip::Empty);
      if (!Text.Report.Clean())
        //: Why a file did not decode: %1 bytes, %2 the encoding, %3 the line of the first
        return Skip(TImportSkip::Undecodable,
                    QCoreApplication::translate("TFolderImport", "%1 个字节无法按 %2 解码, 第一处在第 %3 行")
                        .arg(Text.Report.ReplacedBytes)
                        .arg(TEncodingCatalog::DisplayName(Text.Encoding))
                        .arg(Text.Report.FirstBadLine));
      if (!Decision.Sure)
        P.Guess = TImportGuess{F.DisplayPath, TEncodingCatalog::DisplayName(Decision.Encoding)};
      P.Row = TFileCode::RowOf(Text, F.DisplayPath, Read.Size, TSourceNames::CodeName(F.FileName),
                               FOptions.Version);
      if (NeedKey) P.TextKey = TFolderImport::TextKey(Text.Stored);
    } catch (const std::exception &E) {
      return Skip(TImportSkip::Unreadable, QString::fromLocal8Bit(E.what()));
    }
    return P;
  }

  const TFolderImportOptions &FOptions;
  const std::vector<TFoundFile> &FFiles;
  const std::vector<std::pair<size_t, bool>> &FOrder;
  const std::atomic<bool> &FCancel;
  std::mutex FLock;
  std::condition_variable FReady;
  std::condition_variable FRoom;
  std::deque<TPrepared> FQueue;
  qint64 FQueued = 0;
  bool FDone = false;
  bool FStop = false;
  std::thread FThread; // last: started once everything above exists
};

TFolderImport::TFolderImport(TSQliteStraw &Store, TFolderImportOptions Options)
    : FStore(Store), FOptions(std::move(Options))
{
}

TFolderImport::~TFolderImport() = default;

QString TFolderImport::NameKey(const QString &Name)
{
  // Text the store's numeric name column turns into a number under SQLite's affinity rules: a
  // well-formed integer or real literal, blanks around it allowed.
  static const QRegularExpression Number(
      QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
  if (!Number.match(Name).hasMatch()) return Name;
  return QStringLiteral("\x01") + QString::number(Name.trimmed().toDouble(), 'g', 17);
}

QString TFolderImport::TextKey(QByteArrayView Stored)
{
  QByteArray Utf8 = TAnsiCodec::IsUtf8() && !Stored.startsWith("\xEF\xBB\xBF")
                        ? Stored.toByteArray()
                        : TSourceText::StoredText(Stored).toUtf8();
  if (Utf8.endsWith("\r\n"))
    Utf8.chop(2);
  else if (Utf8.endsWith('\n') || Utf8.endsWith('\r'))
    Utf8.chop(1);
  return TCodeOriginTable::Checksum(Utf8);
}

TImportSummary TFolderImport::Run()
{
  TImportSummary Summary;
  // Absolute, without a trailing separator: its last name names the group of its own files.
  const QString Root = QDir::cleanPath(QFileInfo(FOptions.Folder).absoluteFilePath());
  Summary.Folder = Root;

  TFolderWalker Walker;
  Walker.Walk(Root, FOptions.Extensions, &FCancel);
  for (const TWalkProblem &P : Walker.Problems) {
    static const TImportSkip Kinds[] = {TImportSkip::FolderUnreadable, TImportSkip::LinkLoop,
                                        TImportSkip::FolderRepeated, TImportSkip::NotAFolder};
    Summary.Skipped.push_back({P.DisplayPath, Kinds[P.Kind], P.Detail});
  }
  const std::vector<TFoundFile> &Files = Walker.Files;
  Summary.Total = static_cast<int>(Files.size());
  if (FCancel.load()) {
    Summary.Cancelled = true;
    Summary.NotReached = Summary.Total;
    return Summary;
  }

  // The groups, in the order their first file was found.
  std::vector<TTarget> Targets;
  QHash<QString, size_t> ByName;
  QSet<int> NewIds;
  const QString RootName = QFileInfo(Root).fileName().isEmpty() ? Root : QFileInfo(Root).fileName();
  auto TargetFor = [&](const QString &Name, int KnownId) -> size_t {
    if (auto It = ByName.find(Name); It != ByName.end()) return *It;
    TTarget T;
    T.Name = Name;
    int Id = KnownId;
    if (Id >= 0 || FStore.TabNameExistsed(Name, Id)) {
      T.GroupId = Id;
      T.Exists = FStore.TableExistsed(GroupTableName(Id));
      T.Gone = !T.Exists && KnownId >= 0;
    } else {
      // A new group: an id no table and no other new group has.
      do {
        Id = NewGroupId();
      } while (NewIds.contains(Id) || FStore.TableExistsed(GroupTableName(Id)));
      NewIds.insert(Id);
      T.GroupId = Id;
    }
    Targets.push_back(std::move(T));
    ByName.insert(Name, Targets.size() - 1);
    return Targets.size() - 1;
  };
  const QString OneGroup = FOptions.GroupPerFolder        ? QString()
                           : FOptions.GroupId >= 0        ? FStore.ReadTabName(FOptions.GroupId)
                           : FOptions.GroupName.isEmpty() ? RootName
                                                          : FOptions.GroupName;
  for (size_t I = 0; I < Files.size(); ++I) {
    const size_t T = FOptions.GroupPerFolder
                         ? TargetFor(TSourceNames::GroupName(Files[I].RelativeFolder, RootName), -1)
                         : TargetFor(OneGroup, FOptions.GroupId);
    Targets[T].Files.push_back(I);
  }

  // Names that need their texts compared: names the group has already, and names several files
  // of one group share.
  for (TTarget &T : Targets) {
    QHash<QString, int> Count;
    for (size_t I : T.Files)
      ++Count[NameKey(TSourceNames::CodeName(Files[I].FileName))];
    QSet<QString> Existing;
    if (T.Exists && !T.Gone)
      for (const TStoredCode &C : FStore.ReadCodes(GroupTableName(T.GroupId)))
        Existing.insert(NameKey(C.Name));
    for (auto It = Count.begin(); It != Count.end(); ++It)
      if (It.value() > 1 || Existing.contains(It.key())) T.NeedKey.insert(It.key());
  }
  std::vector<std::pair<size_t, bool>> Order;
  Order.reserve(Files.size());
  for (const TTarget &T : Targets)
    for (size_t I : T.Files)
      Order.push_back({I, T.NeedKey.contains(NameKey(TSourceNames::CodeName(Files[I].FileName)))});

  int Done = 0;
  auto Progress = [&](size_t File) {
    ++Done;
    if (OnProgress) OnProgress(Done, Summary.Total, Files[File].DisplayPath);
  };
  TReader Reader(FOptions, Files, Order, FCancel);
  bool Stop = false;
  for (TTarget &T : Targets) {
    if (Stop) break;
    const QString Table = GroupTableName(T.GroupId);
    // The texts of the group's codes whose names come again.
    if (!T.Gone && T.Exists && !T.NeedKey.isEmpty()) {
      try {
        for (const TStoredCode &C : FStore.ReadCodes(
                 Table, [&](int, const QString &Name) { return T.NeedKey.contains(NameKey(Name)); }))
          if (C.HasCode) T.Texts[NameKey(C.Name)].insert(TextKey(C.Code));
      } catch (const ESQLite3 &E) {
        Summary.Failure = E.Message();
        Stop = true;
        break;
      }
    }
    std::vector<TCodeInsert> Batch;
    std::vector<size_t> BatchFiles;
    qint64 BatchBytes = 0;
    // Writes the batch; false when the import is to stop.
    auto Flush = [&]() -> bool {
      if (Batch.empty()) return true;
      if (FCancel.load()) return false;
      if (!T.Gone) {
        try {
          const bool First = !T.Exists && !T.Created;
          if (FStore.InsertDataBatch({Table, First ? T.Name : QString(), First}, Batch)) {
            T.Created = T.Created || First;
            Summary.Imported += static_cast<int>(Batch.size());
            if (First) ++Summary.GroupsCreated;
            TImportedBatch Added;
            Added.GroupId = T.GroupId;
            Added.GroupName = T.Name;
            Added.GroupCreated = First;
            Added.Version = FOptions.Version;
            for (const TCodeInsert &R : Batch)
              Added.Codes.push_back(
                  {R.ID, R.CodeName, R.Origin ? R.Origin->SourcePath : QString(), R.Code.size()});
            Batch.clear();
            BatchFiles.clear();
            BatchBytes = 0;
            if (OnCodesAdded) OnCodesAdded(Added);
            return true;
          }
          T.Gone = true;
        } catch (const ESQLite3 &E) {
          Summary.Failure = E.Message();
          return false;
        }
      }
      for (size_t I : BatchFiles)
        Summary.Skipped.push_back({Files[I].DisplayPath, TImportSkip::GroupGone, {}});
      Batch.clear();
      BatchFiles.clear();
      BatchBytes = 0;
      return true;
    };
    for (size_t K = 0; K < T.Files.size() && !Stop; ++K) {
      std::optional<TPrepared> P = Reader.Take();
      if (!P) {
        Stop = true; // cancelled while reading
        break;
      }
      if (P->Problem) {
        Summary.Skipped.push_back(*P->Problem);
      } else if (T.Gone) {
        Summary.Skipped.push_back({Files[P->File].DisplayPath, TImportSkip::GroupGone, {}});
      } else {
        const QString Name = NameKey(P->Row.CodeName);
        if (!P->TextKey.isEmpty() && T.Texts[Name].contains(P->TextKey)) {
          ++Summary.Duplicates;
        } else {
          if (!P->TextKey.isEmpty()) T.Texts[Name].insert(P->TextKey);
          if (P->Guess) Summary.Guessed.push_back(*P->Guess);
          BatchBytes += P->Row.Code.size();
          Batch.push_back(std::move(P->Row));
          BatchFiles.push_back(P->File);
        }
      }
      Progress(P->File);
      if (static_cast<int>(Batch.size()) >= FOptions.BatchFiles || BatchBytes >= FOptions.BatchBytes)
        Stop = !Flush();
    }
    if (!Stop) Stop = !Flush();
  }
  if (Stop || FCancel.load()) {
    // Files neither imported nor skipped: the rest of the walk.
    const int Accounted =
        Summary.Imported + Summary.Duplicates +
        static_cast<int>(
            std::count_if(Summary.Skipped.begin(), Summary.Skipped.end(), [](const TImportProblem &P) {
              return P.Reason != TImportSkip::FolderUnreadable && P.Reason != TImportSkip::LinkLoop &&
                     P.Reason != TImportSkip::FolderRepeated && P.Reason != TImportSkip::NotAFolder;
            }));
    Summary.NotReached = Summary.Total - Accounted;
    Summary.Cancelled = Summary.Failure.isEmpty() && FCancel.load();
  }
  return Summary;
}
