#include "TImportCommand.h"

#include "cli/ECliError.h"
#include "cli/TCliOutput.h"
#include "cli/TCliRecords.h"
#include "importer/TFolderImport.h"
#include "importer/TSourceNames.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

const QString GroupOption = QStringLiteral("group");
const QString PerFolderOption = QStringLiteral("group-per-folder");
const QString ExtOption = QStringLiteral("ext");
const QString VersionOption = QStringLiteral("version");

} // namespace

TImportCommand::TImportCommand()
    //: DIR (--group GROUP | --group-per-folder) [--ext .pas,.dpr,...] [--version V]
    : TStoreCommand("import",
                    tr("文件夹 (--group 组 | --group-per-folder) [--ext .pas,.dpr,...] [--version 版本]"),
                    //: Import a folder tree of source files
                    tr("导入一个文件夹 (含子文件夹) 中的源文件"), 1, 1)
{
  //: Every file with one of the extensions (default: %1) in DIR and its sub-folders becomes a code.
  //: --group puts them all into one group (made when no group has that name); --group-per-folder
  //: makes one group per folder, named after the folder's path relative to DIR (the files directly
  //: in DIR go to a group named after DIR itself). Files the group has already with the same name
  //: and text are skipped; files that cannot be read or decoded are skipped and listed. A safety
  //: copy of the store is written to the "Backups" folder beside it first.
  SetDetails(tr("文件夹及其子文件夹中扩展名符合的文件 (默认: %1) 各成为一个代码. --group 把它们都放入一个组 "
                "(没有这个名字的组时新建); --group-per-folder 每个文件夹一个组, 组名为该文件夹相对于导入"
                "文件夹的路径 (直接在导入文件夹中的文件放入以导入文件夹命名的组). 组里已有同名同文本的代码"
                "时跳过该文件; 无法读取或解码的文件也跳过并列出. 导入前先在数据库旁的 \"Backups\" 文件夹"
                "中写入数据库的安全副本.")
                 .arg(TSourceNames::DefaultExtensions().join(u',')));
  //: All files into this group (name or #ID); made when no group has that name
  AddOption(QCommandLineOption(GroupOption, tr("所有文件放入这个组 (组名或 #ID); 没有时新建"), tr("组")));
  //: One group per folder, named after its path relative to DIR
  AddOption(QCommandLineOption(PerFolderOption, tr("每个文件夹一个组, 组名为相对路径")));
  //: The file name extensions to import, separated by commas
  AddOption(QCommandLineOption(ExtOption, tr("要导入的扩展名, 用逗号分隔"), tr("扩展名")));
  //: The Delphi version of the codes (default Unknown)
  AddOption(QCommandLineOption(VersionOption, tr("代码的 Delphi 版本 (默认 Unknown)"), tr("版本")));
}

void TImportCommand::CheckCommandLine(const TCommandRun &Run) const
{
  if (Run.IsSet(PerFolderOption) == Run.IsSet(GroupOption))
    //: Give either --group or --group-per-folder
    throw ECliError::BadCommandLine(tr("请给出 --group 或 --group-per-folder 之一"));
  if (Run.IsSet(ExtOption) && TSourceNames::ParseExtensions(Run.Value(ExtOption)).isEmpty())
    //: --ext names no extension
    throw ECliError::BadCommandLine(tr("--ext 没有给出扩展名"));
  if (Run.IsSet(VersionOption)) TCliRecords::ParseVersion(Run.Value(VersionOption));
}

int TImportCommand::ExecuteOnStore(TCommandRun &Run, TStoreSession &Session)
{
  const bool PerFolder = Run.IsSet(PerFolderOption);
  TFolderImportOptions Options;
  Options.Folder = Run.Argument(0);
  Options.GroupPerFolder = PerFolder;
  Options.Background = false;
  if (Run.IsSet(VersionOption)) Options.Version = TCliRecords::ParseVersion(Run.Value(VersionOption));
  if (Run.IsSet(ExtOption)) Options.Extensions = TSourceNames::ParseExtensions(Run.Value(ExtOption));
  const QFileInfo Folder(Options.Folder);
  if (!Folder.isDir())
    //: %1: no such folder
    throw ECliError(TExitStatus::Failure, tr("%1: 文件夹不存在").arg(Options.Folder));
  if (!PerFolder) {
    const QString Spec = Run.Value(GroupOption);
    try {
      Options.GroupId = Session.FindGroup(Spec).Id;
    } catch (const ECliError &E) {
      // A name no group has makes a new group; an "#ID" no group has is an error.
      static const QRegularExpression IdForm(QStringLiteral("^#[0-9]+$"));
      if (E.Status() != TExitStatus::NothingFound || IdForm.match(Spec).hasMatch()) throw;
      TCliRecords::CheckNewName(Spec);
      Options.GroupName = Spec;
    }
  }

  const QString Copy = Session.SafetyCopy();
  TFolderImport Import(Session.Store(), Options);
  const TImportSummary Summary = Import.Run();

  if (Run.Json()) {
    QJsonArray Skipped;
    for (const TImportProblem &P : Summary.Skipped)
      Skipped.append(QJsonObject{{QStringLiteral("path"), P.Path},
                                 {QStringLiteral("reason"), TImportSummary::ReasonText(P)}});
    QJsonArray Guessed;
    for (const TImportGuess &G : Summary.Guessed)
      Guessed.append(QJsonObject{{QStringLiteral("path"), G.Path}, {QStringLiteral("encoding"), G.Encoding}});
    Run.Out().WriteJson(QJsonObject{{QStringLiteral("folder"), Summary.Folder},
                                    {QStringLiteral("found"), Summary.Total},
                                    {QStringLiteral("imported"), Summary.Imported},
                                    {QStringLiteral("duplicates"), Summary.Duplicates},
                                    {QStringLiteral("groupsCreated"), Summary.GroupsCreated},
                                    {QStringLiteral("skipped"), Skipped},
                                    {QStringLiteral("guessed"), Guessed},
                                    {QStringLiteral("safetyCopy"), Copy}});
  } else {
    Run.Out().Write(Summary.Text());
    //: Safety copy: %1
    Run.Out().Write(tr("安全副本: %1").arg(Copy) + u'\n');
  }
  if (!Summary.Failure.isEmpty())
    //: %1: the import stopped (%2); what was imported before is kept
    throw ECliError(TExitStatus::Failure,
                    tr("%1: 导入中断 (%2); 之前导入的代码已保留").arg(Session.FileName(), Summary.Failure));
  return 0;
}
