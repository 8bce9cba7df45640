#include "TBackupCommand.h"

#include "backup/EBackup.h"
#include "backup/TStoreBackup.h"
#include "cli/ECliError.h"
#include "cli/TCliOutput.h"

#include <QFileInfo>
#include <QJsonObject>

#include <sys/stat.h>

TBackupCommand::TBackupCommand()
    //: FILE
    : TStoreCommand("backup", tr("文件"),
                    //: Back up the store to FILE (checked; opens like any store)
                    tr("把数据库备份到文件 (经过检查; 可像其他数据库一样打开)"), 1, 1)
{
  //: The copy is encrypted under the store's key and checked with PRAGMA integrity_check before it
  //: takes the name FILE; a failure leaves nothing there. An existing FILE is not replaced. A damaged
  //: store is not copied (exit status 3).
  SetDetails(tr("副本用数据库的密钥加密, 并在命名为目标文件前经过 PRAGMA integrity_check 检查; 失败时不留下"
                "任何文件. 已存在的文件不会被覆盖. 已损坏的数据库不会被复制 (退出状态 3)."));
}

int TBackupCommand::ExecuteOnStore(TCommandRun &Run, TStoreSession &Session)
{
  const QString Target = Run.Argument(0);
  // Anything at the name (a file, a folder, a dangling link) is left alone.
  struct stat Info;
  if (::lstat(QFile::encodeName(Target).constData(), &Info) == 0)
    //: %1: exists already; a backup never replaces a file
    throw ECliError(TExitStatus::Failure, tr("%1: 已经存在; 备份不会覆盖文件").arg(Target));
  if (QFileInfo(Target).absoluteFilePath() == QFileInfo(Session.FileName()).absoluteFilePath())
    //: %1: is the store itself
    throw ECliError(TExitStatus::Failure, tr("%1: 就是数据库本身").arg(Target));
  try {
    TStoreBackup::CopyTo(Session.FileName(), Session.Store().Password(), Target);
  } catch (const EBackup &E) {
    throw ECliError(TExitStatus::Failure, TCliOutput::Printable(E.Message()));
  }
  const qint64 Size = QFileInfo(Target).size();
  if (Run.Json())
    Run.Out().WriteJson(QJsonObject{{QStringLiteral("file"), Session.FileName()},
                                    {QStringLiteral("backup"), Target},
                                    {QStringLiteral("size"), Size}});
  else
    //: %1: backed up to %2 (%3 bytes, checked)
    Run.Out().Write(
        tr("%1: 已备份到 %2 (%3 字节, 已检查)").arg(Session.FileName(), Target, QString::number(Size)) +
        u'\n');
  return 0;
}
