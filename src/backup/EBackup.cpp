#include "EBackup.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString MessageOf(EBackup::TKind Kind, const QString &Path, const QString &Detail)
{
  const QString File = QDir::toNativeSeparators(Path);
  switch (Kind) {
  case EBackup::StoreUnreadable:
    //: Cannot read the store "%1": %2
    return QCoreApplication::translate("EBackup", "无法读取数据库 \"%1\": %2").arg(File, Detail);
  case EBackup::FolderFailed:
    //: Cannot create the backup folder "%1": %2
    return QCoreApplication::translate("EBackup", "无法创建备份文件夹 \"%1\": %2").arg(File, Detail);
  case EBackup::WriteFailed:
    //: Cannot write the backup "%1": %2
    return QCoreApplication::translate("EBackup", "无法写入备份 \"%1\": %2").arg(File, Detail);
  case EBackup::CopyDamaged:
    //: The backup written to "%1" failed the integrity check (%2); it was removed.
    return QCoreApplication::translate("EBackup", "写入 \"%1\" 的备份未通过完整性检查 (%2), 已删除.")
        .arg(File, Detail);
  case EBackup::StoreDamaged:
    //: The store "%1" is damaged (integrity check: %2).
    return QCoreApplication::translate("EBackup", "数据库 \"%1\" 已损坏 (完整性检查: %2).").arg(File, Detail);
  case EBackup::Cancelled:
    //: The backup was cancelled.
    return QCoreApplication::translate("EBackup", "备份已取消.");
  }
  return File;
}

} // namespace

EBackup::EBackup(TKind Kind, const QString &Path, const QString &Detail)
    : Exception(MessageOf(Kind, Path, Detail)), FKind(Kind), FPath(Path), FDetail(Detail)
{
}
