#include "EFileError.h"

#include <QCoreApplication>
#include <QDir>

#include <cerrno>
#include <cstring>

namespace {

QString MessageOf(const QString &Path, int ErrorNumber)
{
  //: Cannot write "%1": %2 (%2 is the reason, e.g. "the disk is full")
  return QCoreApplication::translate("EFileError", "无法写入 \"%1\": %2")
      .arg(QDir::toNativeSeparators(Path), EFileError::Reason(ErrorNumber));
}

} // namespace

EFileError::EFileError(const QString &Path, int ErrorNumber)
    : Exception(MessageOf(Path, ErrorNumber)), FPath(Path), FErrorNumber(ErrorNumber)
{
}

bool EFileError::ConcernsThisFileOnly() const noexcept
{
  return FErrorNumber == ENAMETOOLONG || FErrorNumber == EINVAL || FErrorNumber == EILSEQ ||
         FErrorNumber == EISDIR;
}

QString EFileError::Reason(int ErrorNumber)
{
  switch (ErrorNumber) {
  case ENOSPC:
  case EDQUOT:
    //: The disk is full
    return QCoreApplication::translate("EFileError", "磁盘已满");
  case EFBIG:
    //: The file is larger than the system allows
    return QCoreApplication::translate("EFileError", "文件超出系统允许的大小");
  case EACCES:
  case EPERM:
    //: No permission to write there
    return QCoreApplication::translate("EFileError", "没有写入权限");
  case EROFS:
    //: The folder is on a read-only file system
    return QCoreApplication::translate("EFileError", "文件夹是只读的");
  case ENOENT:
  case ENOTDIR:
    //: The folder does not exist
    return QCoreApplication::translate("EFileError", "文件夹不存在");
  case ENAMETOOLONG:
    //: The file name is too long
    return QCoreApplication::translate("EFileError", "文件名太长");
  case EINVAL:
  case EILSEQ:
    //: The file system does not accept this file name
    return QCoreApplication::translate("EFileError", "文件系统不接受该文件名");
  case EEXIST:
    //: A file of this name exists already
    return QCoreApplication::translate("EFileError", "同名文件已存在");
  case EISDIR:
    //: A folder of this name exists
    return QCoreApplication::translate("EFileError", "已有同名文件夹");
  default:
    return QString::fromLocal8Bit(std::strerror(ErrorNumber));
  }
}
