#include "TImportSummary.h"

#include "importer/TSourceNames.h"

#include <QCoreApplication>

QString TImportSummary::ReasonText(const TImportProblem &P)
{
  QString Reason;
  switch (P.Reason) {
  case TImportSkip::Unreadable:
    //: A file was skipped: it could not be read (%1: the system's reason)
    Reason = QCoreApplication::translate("TImportSummary", "无法读取 (%1)");
    break;
  case TImportSkip::Undecodable:
    //: A file was skipped: some bytes do not decode (%1: how many bytes, in which encoding, first line)
    Reason = QCoreApplication::translate("TImportSummary", "无法解码 (%1)");
    break;
  case TImportSkip::Empty:
    //: A file was skipped: it holds no text
    Reason = QCoreApplication::translate("TImportSummary", "空文件");
    break;
  case TImportSkip::TooLarge:
    //: A file was skipped: larger than the limit (%1: its size and the limit)
    Reason = QCoreApplication::translate("TImportSummary", "文件过大 (%1)");
    break;
  case TImportSkip::Binary:
    //: A file was skipped: it looks binary (%1: the line of its first NUL byte)
    Reason = QCoreApplication::translate("TImportSummary", "二进制文件 (第 %1 行有 NUL 字节)");
    break;
  case TImportSkip::Changed:
    //: A file was skipped: it changed while it was being read
    Reason = QCoreApplication::translate("TImportSummary", "读取时文件被修改");
    break;
  case TImportSkip::FolderUnreadable:
    //: A folder was skipped: it could not be listed (%1: the system's reason)
    Reason = QCoreApplication::translate("TImportSummary", "无法读取文件夹 (%1)");
    break;
  case TImportSkip::LinkLoop:
    //: A folder was skipped: a link leads back to a folder above it
    Reason = QCoreApplication::translate("TImportSummary", "链接指向上级文件夹, 已跳过");
    break;
  case TImportSkip::FolderRepeated:
    //: A folder was skipped: a link leads to a folder that was imported already
    Reason = QCoreApplication::translate("TImportSummary", "文件夹已通过另一路径导入, 已跳过");
    break;
  case TImportSkip::NotAFolder:
    //: The chosen path is not a folder
    Reason = QCoreApplication::translate("TImportSummary", "不是文件夹");
    break;
  case TImportSkip::GroupGone:
    //: A file was skipped: its group was deleted while the import ran
    Reason = QCoreApplication::translate("TImportSummary", "导入期间该组已被删除");
    break;
  }
  if (Reason.contains(QLatin1String("%1"))) Reason = Reason.arg(P.Detail);
  return TSourceNames::Printable(P.Path) + QStringLiteral(": ") + Reason;
}

QStringList TImportSummary::CountLines() const
{
  QStringList Lines;
  //: Summary of a folder import: how many files were imported (%1) of how many found (%2)
  Lines << QCoreApplication::translate("TImportSummary", "已导入: %1 个文件 (共找到 %2 个)")
               .arg(Imported)
               .arg(Total);
  //: Summary: new groups made by the import
  if (GroupsCreated > 0)
    Lines << QCoreApplication::translate("TImportSummary", "新建组: %1 个").arg(GroupsCreated);
  //: Summary: files skipped because the group already has a code with the same name and text
  Lines << QCoreApplication::translate("TImportSummary", "已跳过 (同名同文本已存在): %1 个文件")
               .arg(Duplicates);
  //: Summary: files and folders skipped for another reason (listed below)
  Lines << QCoreApplication::translate("TImportSummary", "已跳过 (其他原因, 见下): %1 个")
               .arg(static_cast<int>(Skipped.size()));
  //: Summary: the import was cancelled; %1 files were not imported
  if (Cancelled)
    Lines << QCoreApplication::translate("TImportSummary", "已取消: 还有 %1 个文件未导入").arg(NotReached);
  //: Summary: the import stopped on a failure of the store (%1: the message); %2 files were not imported
  if (!Failure.isEmpty())
    Lines << QCoreApplication::translate("TImportSummary", "导入失败: %1 (还有 %2 个文件未导入)")
                 .arg(Failure, QString::number(NotReached));
  return Lines;
}

QString TImportSummary::Text() const
{
  QStringList Lines;
  //: Summary: the folder that was imported
  Lines
      << QCoreApplication::translate("TImportSummary", "导入文件夹: %1").arg(TSourceNames::Printable(Folder));
  Lines << CountLines();
  if (!Skipped.empty()) {
    Lines << QString();
    //: Summary: heading of the list of skipped files and folders
    Lines << QCoreApplication::translate("TImportSummary", "跳过的文件和文件夹:");
    for (const TImportProblem &P : Skipped)
      Lines << ReasonText(P);
  }
  if (!Guessed.empty()) {
    Lines << QString();
    //: Summary: heading of the list of files whose encoding was a guess
    Lines << QCoreApplication::translate("TImportSummary", "按推测的编码读取的文件 (请检查):");
    for (const TImportGuess &G : Guessed)
      Lines << TSourceNames::Printable(G.Path) + QStringLiteral(": ") + G.Encoding;
  }
  return Lines.join(u'\n') + u'\n';
}
