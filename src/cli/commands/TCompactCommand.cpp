#include "TCompactCommand.h"

#include "cli/TCliOutput.h"

#include <QFileInfo>
#include <QJsonObject>

TCompactCommand::TCompactCommand()
    //: Compact the store file (give free space back)
    : TStoreCommand("compact", QString(), tr("整理数据库文件, 释放空闲空间"), 0, 0)
{
  //: A safety copy of the store is written to the "Backups" folder beside it first (the ten newest
  //: are kept); a damaged store is not compacted (exit status 3).
  SetDetails(tr("整理前先在数据库旁的 \"Backups\" 文件夹中写入安全副本 (保留最新的十个); 已损坏的数据库"
                "不会被整理 (退出状态 3)."));
}

int TCompactCommand::ExecuteOnStore(TCommandRun &Run, TStoreSession &Session)
{
  // Only after a safety copy, as the window does: the copy is checked with integrity_check, so a
  // damaged store is reported and left uncompacted.
  const QString Copy = Session.SafetyCopy();
  const qint64 Before = QFileInfo(Session.FileName()).size();
  Session.Store().VacuumChecked();
  const qint64 After = QFileInfo(Session.FileName()).size();
  if (Run.Json())
    Run.Out().WriteJson(QJsonObject{{QStringLiteral("file"), Session.FileName()},
                                    {QStringLiteral("sizeBefore"), Before},
                                    {QStringLiteral("sizeAfter"), After},
                                    {QStringLiteral("safetyCopy"), Copy}});
  else
    //: %1: %2 bytes before, %3 bytes after; safety copy %4
    Run.Out().Write(tr("%1: 整理前 %2 字节, 整理后 %3 字节; 安全副本 %4")
                        .arg(Session.FileName(), QString::number(Before), QString::number(After), Copy) +
                    u'\n');
  return 0;
}
