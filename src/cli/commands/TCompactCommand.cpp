#include "TCompactCommand.h"

#include "cli/TCliOutput.h"

#include <QFileInfo>
#include <QJsonObject>

TCompactCommand::TCompactCommand()
    //: Compact the store file (give free space back)
    : TStoreCommand("compact", QString(), tr("整理数据库文件, 释放空闲空间"), 0, 0)
{
}

int TCompactCommand::ExecuteOnStore(TCommandRun &Run, TStoreSession &Session)
{
  const qint64 Before = QFileInfo(Session.FileName()).size();
  Session.Store().VacuumChecked();
  const qint64 After = QFileInfo(Session.FileName()).size();
  if (Run.Json())
    Run.Out().WriteJson(QJsonObject{{QStringLiteral("file"), Session.FileName()},
                                    {QStringLiteral("sizeBefore"), Before},
                                    {QStringLiteral("sizeAfter"), After}});
  else
    //: %1: %2 bytes before, %3 bytes after
    Run.Out().Write(tr("%1: 整理前 %2 字节, 整理后 %3 字节")
                        .arg(Session.FileName(), QString::number(Before), QString::number(After)) +
                    u'\n');
  return 0;
}
