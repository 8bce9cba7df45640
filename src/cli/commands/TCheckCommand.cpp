#include "TCheckCommand.h"

#include "cli/ECliError.h"
#include "cli/TCliOutput.h"

#include <QJsonArray>
#include <QJsonObject>

TCheckCommand::TCheckCommand()
    //: Check that the store is sound (PRAGMA integrity_check)
    : TStoreCommand("check", QString(), tr("检查数据库是否完好 (PRAGMA integrity_check)"), 0, 0)
{
  //: Prints "ok", or the problems found; exit status 3 when the store is damaged.
  SetDetails(tr("完好时输出 \"ok\", 否则输出发现的问题, 退出状态为 3."));
}

int TCheckCommand::ExecuteOnStore(TCommandRun &Run, TStoreSession &Session)
{
  // The engine may put several problems into one row, a line each.
  QStringList Lines;
  for (const QString &Row : Session.Store().IntegrityCheck())
    Lines += Row.split(u'\n', Qt::SkipEmptyParts);
  const bool Sound = Lines == QStringList{QStringLiteral("ok")};
  if (Run.Json()) {
    Run.Out().WriteJson(
        QJsonObject{{QStringLiteral("file"), Session.FileName()},
                    {QStringLiteral("ok"), Sound},
                    {QStringLiteral("problems"), QJsonArray::fromStringList(Sound ? QStringList() : Lines)}});
  } else {
    for (const QString &Line : Lines)
      Run.Out().Write(TCliOutput::Printable(Line) + u'\n');
  }
  if (!Sound)
    //: %1: the store is damaged (%2 problems found)
    throw ECliError(
        TExitStatus::Failure,
        tr("%1: 数据库已损坏 (发现 %2 个问题)").arg(Session.FileName(), QString::number(Lines.size())));
  return 0;
}
