#include "TAddCommand.h"

#include "cli/ECliError.h"
#include "cli/TCliOutput.h"
#include "cli/TCliRecords.h"
#include "importer/TFileCode.h"
#include "importer/TFileReader.h"
#include "importer/TSourceNames.h"
#include "textcodec/TEncodingCatalog.h"
#include "textcodec/TEncodingDetector.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <limits>

namespace {

const QString GroupOption = QStringLiteral("group");
const QString VersionOption = QStringLiteral("version");
const QString EncodingOption = QStringLiteral("encoding");

// The largest file read, as in the add dialog.
constexpr qint64 SizeLimit = 64 * 1024 * 1024;

} // namespace

TAddCommand::TAddCommand()
    //: FILE... --group GROUP [--version V] [--encoding E]
    : TStoreCommand("add", tr("文件... --group 组 [--version 版本] [--encoding 编码]"),
                    //: Add files as codes of a group
                    tr("把文件作为代码添加到组中"), 1, std::numeric_limits<int>::max())
{
  //: Each file becomes a code named after the file without its folder and last extension. The
  //: encoding is detected for each file as the window's add dialog detects it. A file that looks
  //: binary, or whose bytes do not all decode in the detected encoding, is refused: give --encoding
  //: to read it in that encoding (bytes that do not decode in it are then stored as U+FFFD and
  //: counted on standard error). Every file is read before anything is added; one that cannot be
  //: added leaves the store unchanged. The group must exist (see mkgroup).
  SetDetails(tr("每个文件成为一个代码, 名称为去掉文件夹和最后一个扩展名的文件名. 编码按窗口程序的添加"
                "对话框的方式逐个检测. 看起来是二进制的文件, 或者有字节无法按检测到的编码解码的文件, "
                "不会被添加: 用 --encoding 指定编码后按该编码读取 (无法解码的字节存为 U+FFFD, 个数写到"
                "标准错误). 先读取所有文件再添加; 只要有一个文件不能添加, 数据库就不会改变. 组必须已经"
                "存在 (见 mkgroup)."));
  //: The group the codes go to (name or #ID)
  AddOption(QCommandLineOption(GroupOption, tr("代码加入的组 (组名或 #ID)"), tr("组")));
  //: The Delphi version of the codes (default Unknown)
  AddOption(QCommandLineOption(VersionOption, tr("代码的 Delphi 版本 (默认 Unknown)"), tr("版本")));
  //: Read the files in this encoding instead of detecting it (UTF-8, GBK, CP1252, ...)
  AddOption(QCommandLineOption(EncodingOption, tr("按这个编码读取文件, 不自动检测 (UTF-8, GBK, CP1252, ...)"),
                               tr("编码")));
}

void TAddCommand::CheckCommandLine(const TCommandRun &Run) const
{
  if (!Run.IsSet(GroupOption))
    //: --group is missing
    throw ECliError::BadCommandLine(tr("缺少 --group"));
  if (Run.IsSet(VersionOption)) TCliRecords::ParseVersion(Run.Value(VersionOption));
  EncodingOf(Run);
}

QByteArray TAddCommand::EncodingOf(const TCommandRun &Run)
{
  if (!Run.IsSet(EncodingOption)) return {};
  const QByteArray Encoding = TEncodingCatalog::Canonical(Run.Value(EncodingOption).toLatin1());
  if (Encoding.isEmpty() || !TEncodingCatalog::Supported(Encoding))
    //: Unknown encoding %1
    throw ECliError(TExitStatus::Usage,
                    tr("不认识的编码 %1").arg(TCliOutput::Quoted(Run.Value(EncodingOption))));
  return Encoding;
}

int TAddCommand::ExecuteOnStore(TCommandRun &Run, TStoreSession &Session)
{
  const TDelphiVersion Version =
      Run.IsSet(VersionOption) ? TCliRecords::ParseVersion(Run.Value(VersionOption)) : VersionUnknown;
  const QByteArray Encoding = EncodingOf(Run);
  const TStoreSession::TGroup Group = Session.FindGroup(Run.Value(GroupOption));

  // Every file read and checked first: nothing is added unless all of them can be.
  const TEncodingPreferences Preferences = TEncodingDetector::DefaultPreferences();
  std::vector<TCodeInsert> Rows;
  QStringList Warnings;
  for (const QString &Path : Run.Arguments()) {
    const TFileRead Read = TFileReader::Read(QFile::encodeName(Path), SizeLimit);
    switch (Read.Status) {
    case TReadStatus::Unreadable:
      //: %1: cannot read the file (%2)
      throw ECliError(TExitStatus::Failure, tr("%1: 无法读取文件 (%2)").arg(Path, Read.Error));
    case TReadStatus::TooLarge:
      //: %1: the file is larger than 64 MB
      throw ECliError(TExitStatus::Failure, tr("%1: 文件大于 64 MB").arg(Path));
    case TReadStatus::Changed:
      //: %1: the file kept changing while it was read
      throw ECliError(TExitStatus::Failure, tr("%1: 读取时文件一直在被修改").arg(Path));
    case TReadStatus::Ok:
      break;
    }
    TSourceText Text;
    if (Encoding.isEmpty()) {
      const TEncodingDecision Decision = TEncodingDetector::Detect(Read.Bytes, Preferences);
      if (Decision.Binary)
        //: %1: looks like a binary file (a NUL byte on line %2); give --encoding to add it as text
        throw ECliError(TExitStatus::Failure,
                        tr("%1: 看起来是二进制文件 (第 %2 行有 NUL 字节); 用 --encoding 指定编码才能作为文本添加")
                            .arg(Path, QString::number(Decision.NulLine)));
      Text = TSourceText::FromBytes(Read.Bytes, Decision, false);
      if (!Decision.Sure && Text.Report.Clean())
        //: %1: read as %2, a guess (another encoding read it as plausibly); check it, or give --encoding
        Warnings.append(tr("%1: 按推测的编码 %2 读取 (另一种编码也同样可能); 请检查, 或用 --encoding 指定")
                            .arg(Path, TEncodingCatalog::DisplayName(Text.Encoding)));
      if (!Text.Report.Clean())
        //: %1: %2 bytes do not decode as %3 (the first in line %4); give --encoding to choose the encoding
        throw ECliError(TExitStatus::Failure,
                        tr("%1: %2 个字节无法按 %3 解码 (第一处在第 %4 行); 请用 --encoding 指定编码")
                            .arg(Path, QString::number(Text.Report.ReplacedBytes),
                                 TEncodingCatalog::DisplayName(Text.Encoding),
                                 QString::number(Text.Report.FirstBadLine)));
    } else {
      Text = TSourceText::FromBytes(QByteArrayView(Read.Bytes), Encoding, false);
      if (!Text.Report.Clean())
        //: %1: %2 bytes do not decode as %3 (the first in line %4); stored as U+FFFD
        Warnings.append(tr("%1: %2 个字节无法按 %3 解码 (第一处在第 %4 行), 已存为 U+FFFD")
                            .arg(Path, QString::number(Text.Report.ReplacedBytes),
                                 TEncodingCatalog::DisplayName(Text.Encoding),
                                 QString::number(Text.Report.FirstBadLine)));
    }
    const QFileInfo Info(Path);
    Rows.push_back(TFileCode::RowOf(Text, Info.absoluteFilePath(), Read.Size,
                                    TSourceNames::CodeName(Info.fileName()), Version));
  }

  // All codes with their origins in one transaction, into the group as it was found.
  if (!Session.Store().InsertDataBatch({Group.Table(), QString(), false}, Rows))
    //: The group %1 is gone (deleted meanwhile)
    throw ECliError(TExitStatus::NothingFound, tr("组 %1 已经不在了").arg(TStoreSession::GroupLabel(Group)));
  for (const QString &Warning : Warnings)
    TCliOutput::Error(Warning);

  QJsonArray Json;
  QList<QStringList> Table;
  for (size_t I = 0; I < Rows.size(); ++I) {
    TStoreSession::TCode Code;
    Code.ID = Rows[I].ID;
    Code.Name = Rows[I].CodeName;
    Code.DelphiVersion = Rows[I].DelphiVersion;
    Code.Size = Rows[I].Code.size();
    if (Run.Json()) {
      QJsonObject Object = TCliRecords::CodeJson(Group, Code);
      Object.insert(QStringLiteral("file"), Rows[I].Origin->SourcePath);
      Object.insert(QStringLiteral("encoding"), Rows[I].Origin->Encoding);
      Json.append(Object);
    } else {
      Table.append(TCliRecords::CodeRow(Group, Code));
    }
  }
  if (Run.Json())
    Run.Out().WriteJson(Json);
  else
    Run.Out().WriteTable(Table, TCliRecords::CodeAlignment());
  return 0;
}
