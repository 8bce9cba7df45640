#include "TStoreBackup.h"

#include "backup/EBackup.h"
#include "model/EFileError.h"
#include "model/TAtomicFile.h"
#include "store/ESQLite3.h"
#include "store/TKeyedDataBase.h"
#include "store/TSQliteStraw.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Pages copied per backup step: progress and cancel are looked at between steps.
constexpr int StepPages = 4096;
const QString StampFormat = QStringLiteral("yyyy-MM-dd HH-mm-ss");
const QString CopySuffix = QStringLiteral(".db3");

QString BaseName(const QString &StoreFile)
{
  return QFileInfo(StoreFile).completeBaseName();
}

// The first findings of an integrity check, for a message.
QString Summary(const QStringList &Findings)
{
  QStringList First = Findings.mid(0, 3);
  if (Findings.size() > 3) First.append(QStringLiteral("..."));
  return First.join(QStringLiteral("; "));
}

// The engine's reason of a failed write, in the user's words where the system's error is known.
QString WriteReason(const ESQLite3 &Error)
{
  switch (Error.ErrorCode() & 0xFF) {
  case SQLITE_FULL:
    return EFileError::Reason(ENOSPC);
  case SQLITE_READONLY:
  case SQLITE_PERM:
  case SQLITE_CANTOPEN:
    return EFileError::Reason(EACCES);
  default:
    return Error.ErrorMessage().isEmpty() ? Error.Message() : Error.ErrorMessage();
  }
}

// Copies every page of Source into the new store file Temporary with the engine's online backup.
void CopyPages(TKeyedDataBase &Source, const QString &Temporary, const QString &Key,
               const TStoreBackup::TProgress &OnProgress, const QString &StoreFile)
{
  TKeyedDataBase Destination(Temporary, Key, TKeyedDataBase::Create);
  // A copy nobody sees before it is complete needs no journal; it is flushed once at the end.
  Destination.Execute("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
  sqlite3_backup *Backup = sqlite3_backup_init(Destination.Handle(), "main", Source.Handle(), "main");
  if (!Backup) Destination.Check(sqlite3_errcode(Destination.Handle()));
  int Result = SQLITE_OK;
  int BusyWaits = 0;
  bool Cancelled = false;
  while (Result == SQLITE_OK || Result == SQLITE_BUSY || Result == SQLITE_LOCKED) {
    // Asked before every step (the first with nothing known yet), so a cancel is prompt.
    if (OnProgress && Result == SQLITE_OK) {
      const int Total = sqlite3_backup_pagecount(Backup);
      if (!OnProgress(Total - sqlite3_backup_remaining(Backup), Total)) {
        Cancelled = true;
        break;
      }
    }
    Result = sqlite3_backup_step(Backup, StepPages);
    if (Result == SQLITE_BUSY || Result == SQLITE_LOCKED) {
      // Another connection writes the store: wait for it as long as a store statement would.
      if (++BusyWaits * 10 > TSQliteStraw::BusyTimeoutMs) break;
      QThread::msleep(10);
    }
  }
  if (Result == SQLITE_DONE && OnProgress) {
    const int Total = sqlite3_backup_pagecount(Backup);
    OnProgress(Total, Total);
  }
  const int Finish = sqlite3_backup_finish(Backup);
  if (Cancelled) throw EBackup(EBackup::Cancelled, StoreFile);
  if (Result != SQLITE_DONE) Destination.Check(Result == SQLITE_OK ? Finish : Result);
  Destination.Check(Finish);
}

// The descriptors this process has open on the file Info describes (Linux: /proc/self/fd).
std::set<int> DescriptorsOf(const struct stat &Info)
{
  std::set<int> Found;
  const QDir Fds(QStringLiteral("/proc/self/fd"));
  for (const QString &Name : Fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
    bool IsNumber = false;
    const int Fd = Name.toInt(&IsNumber);
    struct stat Open;
    if (IsNumber && ::fstat(Fd, &Open) == 0 && S_ISREG(Open.st_mode) && Open.st_dev == Info.st_dev &&
        Open.st_ino == Info.st_ino)
      Found.insert(Fd);
  }
  return Found;
}

// Copies the store file's encrypted bytes as they are while Source holds a read transaction: no
// writer can commit meanwhile, so the bytes are one consistent state of the store, and the copy is
// encrypted under the same key because it is the same ciphertext. Much faster than the online
// backup, which decrypts and encrypts every page again; not for a store in WAL mode, whose latest
// commits are not in the file itself.
//
// The bytes are read through a descriptor of the engine's own: a descriptor of ours would be wrong,
// as closing it drops every lock the process holds on the file (the program's store connection's
// too). Engine is the descriptor Source's connection opened (copied in the kernel, as cp does), or
// -1 to read through the engine's file methods. Neither is ever closed here.
void CopyFileBytes(TKeyedDataBase &Source, int Engine, const QString &Temporary, const QString &Target,
                   const TStoreBackup::TProgress &OnProgress, const QString &StoreFile)
{
  Source.Execute("BEGIN; SELECT count(*) FROM sqlite_master;");
  struct TEndRead {
    TKeyedDataBase &Db;
    ~TEndRead() { sqlite3_exec(Db.Handle(), "COMMIT;", nullptr, nullptr, nullptr); }
  } EndRead{Source};
  sqlite3_file *File = nullptr;
  Source.Check(sqlite3_file_control(Source.Handle(), "main", SQLITE_FCNTL_FILE_POINTER, &File));
  sqlite3_int64 Size = 0;
  if (!File || !File->pMethods) throw ESQLite3(SQLITE_MISUSE);
  Source.Check(File->pMethods->xFileSize(File, &Size));
  const int Out = ::open(QFile::encodeName(Temporary).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (Out < 0) throw EFileError(Target, errno);
  constexpr qint64 Chunk = 8 << 20;
  QByteArray Buffer;
  int Error = 0;
  bool Cancelled = false;
  for (qint64 Done = 0; Done < Size && !Error;) {
    if (OnProgress && !OnProgress(Done, Size)) {
      Cancelled = true;
      break;
    }
    const qint64 Count = std::min<qint64>(Chunk, Size - Done);
    if (Engine >= 0) {
      loff_t From = Done;
      const ssize_t Copied = ::copy_file_range(Engine, &From, Out, nullptr, static_cast<size_t>(Count), 0);
      if (Copied > 0) {
        Done += Copied;
        continue;
      }
      if (Copied < 0 && errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) {
        Error = errno;
        break;
      }
      Engine = -1; // not between these files: read and write instead
    }
    if (Buffer.isEmpty()) Buffer.resize(static_cast<qsizetype>(Chunk));
    const int Read = File->pMethods->xRead(File, Buffer.data(), static_cast<int>(Count), Done);
    if (Read != SQLITE_OK) {
      ::close(Out);
      Source.Check(Read);
    }
    for (const char *P = Buffer.constData(), *End = P + Count; P < End && !Error;) {
      const ssize_t Written = ::write(Out, P, static_cast<size_t>(End - P));
      if (Written < 0 && errno != EINTR) Error = errno;
      if (Written > 0) P += Written;
    }
    Done += Count;
  }
  if (::close(Out) != 0 && !Error) Error = errno;
  if (Cancelled) throw EBackup(EBackup::Cancelled, StoreFile);
  if (Error) throw EFileError(Target, Error);
  if (OnProgress) OnProgress(Size, Size);
}

void RemoveFileAndJournal(const QString &Path)
{
  TAtomicFile::Discard(Path);
  QFile::remove(Path + QStringLiteral("-journal"));
}

bool InWalMode(TKeyedDataBase &Db)
{
  sqlite3_stmt *Statement = nullptr;
  Db.Check(sqlite3_prepare_v2(Db.Handle(), "PRAGMA journal_mode;", -1, &Statement, nullptr));
  bool Wal = false;
  if (sqlite3_step(Statement) == SQLITE_ROW)
    Wal = qstricmp(reinterpret_cast<const char *>(sqlite3_column_text(Statement, 0)), "wal") == 0;
  sqlite3_finalize(Statement);
  return Wal;
}

// Writes the checked copy of StoreFile to Target.
void WriteCopy(const QString &StoreFile, const QString &Key, const QString &Target, TAtomicFile::TMode Mode,
               const TStoreBackup::TProgress &OnProgress, TStoreBackup::TMethod Method)
{
  // The descriptors opened on the store by the connection made here are its own (an unused one the
  // engine kept from an earlier connection is not told apart: the bytes are then read through it).
  struct stat StoreInfo;
  const bool Known = ::stat(QFile::encodeName(StoreFile).constData(), &StoreInfo) == 0;
  const std::set<int> Before = Known ? DescriptorsOf(StoreInfo) : std::set<int>();
  std::unique_ptr<TKeyedDataBase> Source;
  try {
    Source = std::make_unique<TKeyedDataBase>(StoreFile, Key, TKeyedDataBase::ReadOnly);
  } catch (const ESQLite3 &Error) {
    throw EBackup(EBackup::StoreUnreadable, StoreFile,
                  Error.ErrorMessage().isEmpty() ? Error.Message() : Error.ErrorMessage());
  }
  int Engine = -1;
  if (Known) {
    std::set<int> Opened = DescriptorsOf(StoreInfo);
    for (const int Fd : Before)
      Opened.erase(Fd);
    if (Opened.size() == 1) Engine = *Opened.begin();
  }
  QString Temporary;
  try {
    Temporary = TAtomicFile::CreateTemporary(Target);
  } catch (const EFileError &Error) {
    throw EBackup(EBackup::WriteFailed, Target, EFileError::Reason(Error.ErrorNumber()));
  }
  try {
    if (Method == TStoreBackup::OnlineBackup || InWalMode(*Source))
      CopyPages(*Source, Temporary, Key, OnProgress, StoreFile);
    else
      CopyFileBytes(*Source, Engine, Temporary, Target, OnProgress, StoreFile);
    const QStringList Findings = TKeyedDataBase(Temporary, Key, TKeyedDataBase::ReadOnly).IntegrityCheck();
    if (!Findings.isEmpty()) {
      // The copy holds the store's pages: tell a damaged store from a copy damaged on its way.
      const QStringList StoreFindings = Source->IntegrityCheck();
      if (!StoreFindings.isEmpty()) throw EBackup(EBackup::StoreDamaged, StoreFile, Summary(StoreFindings));
      throw EBackup(EBackup::CopyDamaged, Target, Summary(Findings));
    }
    TAtomicFile::Commit(Temporary, Target, Mode, true);
  } catch (const EBackup &) {
    RemoveFileAndJournal(Temporary);
    throw;
  } catch (const EFileError &Error) {
    RemoveFileAndJournal(Temporary);
    throw EBackup(EBackup::WriteFailed, Target, EFileError::Reason(Error.ErrorNumber()));
  } catch (const ESQLite3 &Error) {
    RemoveFileAndJournal(Temporary);
    // A page of the store that cannot be read stops the copy as well as a full disk does.
    QStringList StoreFindings;
    try {
      StoreFindings = Source->IntegrityCheck();
    } catch (const ESQLite3 &) {
      StoreFindings.append(Error.Message());
    }
    if (!StoreFindings.isEmpty()) throw EBackup(EBackup::StoreDamaged, StoreFile, Summary(StoreFindings));
    throw EBackup(EBackup::WriteFailed, Target, WriteReason(Error));
  } catch (...) {
    RemoveFileAndJournal(Temporary);
    throw;
  }
}

// A safety copy's file name of the store named Base: its time stamp and its number among copies
// of the same second (1 for the first), or nothing for another file.
struct TCopyName {
  QString Stamp;
  int Number = 1;
};

std::optional<TCopyName> ParseCopyName(const QString &Base, const QString &FileName)
{
  static const QRegularExpression Pattern(
      QStringLiteral("^ (\\d{4}-\\d{2}-\\d{2} \\d{2}-\\d{2}-\\d{2})(?: \\((\\d+)\\))?\\.db3$"));
  if (!FileName.startsWith(Base)) return std::nullopt;
  const QRegularExpressionMatch Match = Pattern.match(QStringView(FileName).mid(Base.size()));
  if (!Match.hasMatch()) return std::nullopt;
  TCopyName Name;
  Name.Stamp = Match.captured(1);
  if (Match.hasCaptured(2)) Name.Number = Match.captured(2).toInt();
  return Name;
}

} // namespace

QString TStoreBackup::BackupFolder(const QString &StoreFile)
{
  return QFileInfo(StoreFile).absoluteDir().filePath(QString::fromLatin1(FolderName));
}

QString TStoreBackup::SafetyCopyName(const QString &StoreFile, const QDateTime &When)
{
  return QDir(BackupFolder(StoreFile))
      .filePath(BaseName(StoreFile) + u' ' + When.toString(StampFormat) + CopySuffix);
}

QStringList TStoreBackup::SafetyCopies(const QString &StoreFile)
{
  const QString Base = BaseName(StoreFile);
  const QDir Folder(BackupFolder(StoreFile));
  std::vector<std::pair<TCopyName, QString>> Found;
  for (const QString &Name : Folder.entryList(QDir::Files | QDir::Hidden)) {
    if (const auto Parsed = ParseCopyName(Base, Name)) Found.emplace_back(*Parsed, Folder.filePath(Name));
  }
  std::sort(Found.begin(), Found.end(), [](const auto &A, const auto &B) {
    if (A.first.Stamp != B.first.Stamp) return A.first.Stamp > B.first.Stamp;
    return A.first.Number > B.first.Number;
  });
  QStringList Paths;
  for (const auto &Entry : Found)
    Paths.append(Entry.second);
  return Paths;
}

void TStoreBackup::CopyTo(const QString &StoreFile, const QString &Key, const QString &Target,
                          const TProgress &OnProgress, TMethod Method)
{
  if (QFileInfo(Target).absoluteFilePath() == QFileInfo(StoreFile).absoluteFilePath() ||
      (QFileInfo::exists(Target) &&
       QFileInfo(Target).canonicalFilePath() == QFileInfo(StoreFile).canonicalFilePath()))
    throw EBackup(EBackup::WriteFailed, Target, EFileError::Reason(EEXIST));
  WriteCopy(StoreFile, Key, Target, TAtomicFile::Replace, OnProgress, Method);
}

QString TStoreBackup::SafetyCopy(const QString &StoreFile, const QString &Key, const TProgress &OnProgress,
                                 const QDateTime &When)
{
  const QString Folder = BackupFolder(StoreFile);
  if (::mkdir(QFile::encodeName(Folder).constData(), 0777) != 0 &&
      !(errno == EEXIST && QFileInfo(Folder).isDir()))
    throw EBackup(EBackup::FolderFailed, Folder, EFileError::Reason(errno));
  // Copies of the same second are numbered: "... (2).db3".
  const QString First = SafetyCopyName(StoreFile, When);
  QString Target = First;
  for (int Number = 2; QFileInfo::exists(Target); ++Number)
    Target = First.chopped(CopySuffix.size()) + QStringLiteral(" (%1)").arg(Number) + CopySuffix;
  WriteCopy(StoreFile, Key, Target, TAtomicFile::NoReplace, OnProgress, FileBytes);
  const QStringList Copies = SafetyCopies(StoreFile);
  for (qsizetype I = KeepCount; I < Copies.size(); ++I)
    QFile::remove(Copies[I]);
  return Target;
}

QStringList TStoreBackup::CheckStore(const QString &StoreFile, const QString &Key)
{
  try {
    return TKeyedDataBase(StoreFile, Key, TKeyedDataBase::ReadOnly).IntegrityCheck();
  } catch (const ESQLite3 &Error) {
    throw EBackup(EBackup::StoreUnreadable, StoreFile,
                  Error.ErrorMessage().isEmpty() ? Error.Message() : Error.ErrorMessage());
  }
}
