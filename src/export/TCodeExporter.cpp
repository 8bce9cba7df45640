#include "TCodeExporter.h"

#include "export/TCodeEncoder.h"
#include "export/TFileNames.h"
#include "model/EFileError.h"
#include "model/GroupNames.h"
#include "model/TAnsiCodec.h"
#include "model/TAtomicFile.h"
#include "store/TCodeOriginTable.h"
#include "store/TSQliteStraw.h"
#include "textcodec/TLineBreaks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <map>

#include <cerrno>
#include <sys/stat.h>

struct TCodeExporter::TJob {
  TCodeCatalog::TGroup Group;
  QString SubFolder; // empty: the export's folder itself
  QList<TCodeCatalog::TCode> Codes;
};

namespace {

bool Exists(const QString &Path)
{
  struct stat Info;
  return ::lstat(QFile::encodeName(Path).constData(), &Info) == 0;
}

// Makes Path a folder unless it is one; 0 or the errno of the failure.
int MakeFolder(const QString &Path)
{
  if (::mkdir(QFile::encodeName(Path).constData(), 0777) == 0) return 0;
  const int Error = errno;
  if (Error == EEXIST) return QFileInfo(Path).isDir() ? 0 : EEXIST;
  if (Error == ENOENT) return QDir().mkpath(Path) ? 0 : ENOENT;
  return Error;
}

// The file name of a code without its extension: its name, less the extension when it ends so.
QString StemOf(const QString &Name, const QString &Extension)
{
  if (Name.size() > Extension.size() && Name.endsWith(Extension, Qt::CaseInsensitive))
    return Name.chopped(Extension.size());
  return Name;
}

} // namespace

TExportSummary TCodeExporter::ExportGroup(int GroupId, const QString &GroupName, const QString &Folder,
                                          const TCallbacks &Callbacks)
{
  std::vector<TJob> Jobs(1);
  Jobs[0].Group = {GroupId, GroupName};
  Jobs[0].Codes = FCatalog.Codes(Jobs[0].Group);
  return Run(Folder, std::move(Jobs), Callbacks);
}

TExportSummary TCodeExporter::ExportAll(const QString &Folder, const TCallbacks &Callbacks)
{
  std::vector<TJob> Jobs;
  // The names given out in each folder (by its path without regard to case).
  std::map<QString, TFileNames> Folders;
  for (const TCodeCatalog::TGroup &Group : FCatalog.Groups()) {
    TJob Job;
    Job.Group = Group;
    // A group named like a path ("Source/Units", as a folder import names them) becomes that
    // folder tree; every part is made safe, and "." and ".." are dropped, so nothing lands
    // outside the export's folder. The last part is made unique among its neighbours.
    QStringList Parts = Group.Name.split(QRegularExpression(QStringLiteral("[/\\\\]")), Qt::SkipEmptyParts);
    Parts.removeIf([](const QString &Part) { return Part.trimmed() == u"." || Part.trimmed() == u".."; });
    if (Parts.isEmpty()) Parts.append(QString());
    const QString Last = Parts.takeLast();
    for (QString &Part : Parts)
      Part = TFileNames::Safe(Part);
    const QString Parent = Parts.join(u'/');
    Parts.append(Folders[Parent.toCaseFolded()].Take(Last, QString()));
    Job.SubFolder = Parts.join(u'/');
    Job.Codes = FCatalog.Codes(Group);
    Jobs.push_back(std::move(Job));
  }
  return Run(Folder, std::move(Jobs), Callbacks);
}

TExportSummary TCodeExporter::ExportCode(int GroupId, const QString &GroupName,
                                         const TCodeCatalog::TCode &Code, const QString &Folder,
                                         const TCallbacks &Callbacks)
{
  std::vector<TJob> Jobs(1);
  Jobs[0].Group = {GroupId, GroupName};
  Jobs[0].Codes = {Code};
  return Run(Folder, std::move(Jobs), Callbacks);
}

QString TCodeExporter::ExtensionOf(int GroupId, const TCodeCatalog::TCode &Code) const
{
  return ExtensionOf(FStore.ReadOrigin(GroupId, Code.ID));
}

TExportFormat TCodeExporter::FormatOf(int GroupId, const TCodeCatalog::TCode &Code) const
{
  return FormatOf(FStore.ReadOrigin(GroupId, Code.ID));
}

QString TCodeExporter::ExtensionOf(const std::optional<TCodeOrigin> &Origin)
{
  if (Origin) {
    // The source file's last extension, as it was spelled; a name that is all extension has none.
    const QString Name = Origin->SourcePath.mid(Origin->SourcePath.lastIndexOf(u'/') + 1);
    const qsizetype Dot = Name.lastIndexOf(u'.');
    if (Dot > 0 && Dot + 1 < Name.size()) return Name.mid(Dot);
  }
  return QStringLiteral(".pas");
}

TExportFormat TCodeExporter::FormatOf(const std::optional<TCodeOrigin> &Origin)
{
  if (!Origin || Origin->Encoding.isEmpty()) return TExportFormat::Plain();
  TExportFormat Format;
  Format.Encoding = Origin->Encoding;
  Format.ByteOrderMark = Origin->Bom && TCodeEncoder::IsUnicode(Origin->Encoding);
  const TLineBreak Break = TLineBreaks::FromName(Origin->LineBreak).value_or(TLineBreak::CrLf);
  // The stored text keeps a file's mixed breaks as they were; a file without any break is one line.
  Format.KeepMixedLineBreaks = Break == TLineBreak::Mixed;
  Format.LineBreak = Break == TLineBreak::Lf || Break == TLineBreak::Cr ? Break : TLineBreak::CrLf;
  Format.FinalLineBreak = Origin->FinalBreak;
  return Format;
}

TExportSummary TCodeExporter::Run(const QString &Folder, std::vector<TJob> Jobs, const TCallbacks &Callbacks)
{
  TExportSummary Summary;
  Summary.Folder = Folder;
  for (const TJob &Job : Jobs)
    Summary.Total += static_cast<int>(Job.Codes.size());
  if (const int Error = MakeFolder(Folder)) {
    Summary.Error = EFileError(Folder, Error).Message();
    return Summary;
  }
  bool ReplaceAll = false;
  bool KeepAll = false;
  bool Utf8All = false;
  bool AnyWritten = false;
  int Done = 0;
  const QDir Root(Folder);
  for (const TJob &Job : Jobs) {
    const QString Dir = Job.SubFolder.isEmpty() ? Folder : Root.filePath(Job.SubFolder);
    auto Problem = [&Job](const QString &Code, const QString &Reason) {
      return TExportSummary::TCodeProblem{Job.Group.Name, Code, Reason};
    };
    if (!Job.SubFolder.isEmpty()) {
      if (const int Error = MakeFolder(Dir)) {
        const EFileError Failure(Dir, Error);
        if (!Failure.ConcernsThisFileOnly() && Error != EEXIST) {
          Summary.Error = Failure.Message();
          break;
        }
        for (const TCodeCatalog::TCode &Code : Job.Codes)
          Summary.Failed.append(Problem(Code.Name, Failure.Message()));
        Done += static_cast<int>(Job.Codes.size());
        continue;
      }
    }
    // The group's records of where its codes came from, read once.
    std::map<int, TCodeOrigin> Origins;
    for (TCodeOrigin &O : FStore.ReadOrigins(Job.Group.Id))
      Origins.emplace(O.CodeID, std::move(O));
    TFileNames Names;
    for (const TCodeCatalog::TCode &Code : Job.Codes) {
      if (Callbacks.OnProgress &&
          !Callbacks.OnProgress(Done, Summary.Total, Job.Group.Name + u'/' + Code.Name)) {
        Summary.Cancelled = true;
        break;
      }
      ++Done;
      // Names are given out before anything can fail, so that they depend on the codes alone.
      const auto Found = Origins.find(Code.ID);
      const std::optional<TCodeOrigin> Origin =
          Found == Origins.end() ? std::nullopt : std::optional<TCodeOrigin>(Found->second);
      const QString Extension = ExtensionOf(Origin);
      const QString Path = QDir(Dir).filePath(Names.Take(StemOf(Code.Name, Extension), Extension));
      bool InStore = false;
      const QByteArray Stored = FStore.ReadCodeBytes(Job.Group.Table(), Code.ID, InStore);
      if (!InStore) {
        //: The code is no longer in the store
        Summary.Failed.append(
            Problem(Code.Name, QCoreApplication::translate("TCodeExporter", "代码已不在数据库中")));
        continue;
      }
      // A text that no longer matches its checksum is written as it reads now, and listed.
      if (Origin && !TCodeOriginTable::Verify(*Origin, Stored))
        //: The code's text no longer matches its checksum: the store is damaged
        Summary.Damaged.append(Problem(
            Code.Name, QCoreApplication::translate("TCodeExporter", "文本与其校验和不符 (数据库已损坏)")));
      const std::optional<QString> Text = TAnsiCodec::DecodeText(Stored);
      TExportFormat Format = FormatOf(Origin);
      if (Callbacks.OnFormat) Callbacks.OnFormat(Format);
      QByteArray Bytes;
      QString Missing;
      if (!TCodeEncoder::Render(*Text, Format, Bytes, &Missing)) {
        if (Missing.isEmpty()) {
          //: Unknown encoding "%1"
          Summary.Failed.append(
              Problem(Code.Name,
                      QCoreApplication::translate("TCodeExporter", "未知编码 \"%1\"").arg(Format.Encoding)));
          continue;
        }
        TUnencodableAnswer Answer = TUnencodableAnswer::Skip;
        if (Utf8All)
          Answer = TUnencodableAnswer::Utf8;
        else if (Callbacks.OnUnencodable)
          Answer = Callbacks.OnUnencodable(Job.Group.Name, Code.Name, Format.Encoding, Missing);
        if (Answer == TUnencodableAnswer::Cancel) {
          Summary.Cancelled = true;
          break;
        }
        if (Answer == TUnencodableAnswer::Skip) {
          //: Not written: "%1" cannot hold the characters %2
          Summary.Failed.append(Problem(
              Code.Name, QCoreApplication::translate("TCodeExporter", "未写入: %1 编码无法表示字符 %2")
                             .arg(Format.Encoding, Missing)));
          continue;
        }
        Utf8All = Utf8All || Answer == TUnencodableAnswer::Utf8All;
        // Delphi reads a unit without a mark in the system's code page: UTF-8 goes with its mark.
        Format.Encoding = QStringLiteral("UTF-8");
        Format.ByteOrderMark = true;
        TCodeEncoder::Render(*Text, Format, Bytes, nullptr);
        Summary.AsUtf8.append(Problem(Code.Name, Missing));
      }
      TAtomicFile::TMode Mode = TAtomicFile::NoReplace;
      if (Exists(Path)) {
        TExistsAnswer Answer = TExistsAnswer::Keep;
        if (ReplaceAll)
          Answer = TExistsAnswer::Replace;
        else if (KeepAll)
          Answer = TExistsAnswer::Keep;
        else if (Callbacks.OnExists)
          Answer = Callbacks.OnExists(Path);
        ReplaceAll = ReplaceAll || Answer == TExistsAnswer::ReplaceAll;
        KeepAll = KeepAll || Answer == TExistsAnswer::KeepAll;
        if (Answer == TExistsAnswer::Cancel) {
          Summary.Cancelled = true;
          break;
        }
        if (Answer == TExistsAnswer::Keep || Answer == TExistsAnswer::KeepAll) {
          ++Summary.KeptExisting;
          continue;
        }
        Mode = TAtomicFile::Replace;
      }
      try {
        TAtomicFile::Write(Path, Bytes, Mode, false);
        ++Summary.Written;
        if (Mode == TAtomicFile::Replace) ++Summary.Replaced;
        AnyWritten = true;
      } catch (const EFileError &Error) {
        if (Error.ErrorNumber() == EEXIST && Mode == TAtomicFile::NoReplace) {
          // Another program made a file of that name meanwhile: it is kept.
          ++Summary.KeptExisting;
        } else if (Error.ConcernsThisFileOnly()) {
          Summary.Failed.append(Problem(Code.Name, Error.Message()));
        } else {
          Summary.Error = Error.Message();
          break;
        }
      }
    }
    if (Summary.Cancelled || !Summary.Error.isEmpty()) break;
  }
  if (AnyWritten) {
    try {
      TAtomicFile::SyncFolder(Folder);
    } catch (const EFileError &Error) {
      if (Summary.Error.isEmpty()) Summary.Error = Error.Message();
    }
  }
  if (Callbacks.OnProgress && !Summary.Cancelled && Summary.Error.isEmpty())
    Callbacks.OnProgress(Done, Summary.Total, QString());
  return Summary;
}
