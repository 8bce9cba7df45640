#include "TCheckCommand.h"

#include "cli/ECliError.h"
#include "cli/TCliOutput.h"
#include "store/TDamagedCodes.h"

#include <QJsonArray>
#include <QJsonObject>

TCheckCommand::TCheckCommand()
    //: Check that the store is sound (PRAGMA integrity_check)
    : TStoreCommand("check", QString(), tr("检查数据库是否完好 (PRAGMA integrity_check)"), 0, 0)
{
  //: Prints "ok", or the problems found, or the codes whose text no longer matches its checksum;
  //: exit status 3 when the store or a code is damaged.
  SetDetails(tr("完好时输出 \"ok\", 否则输出发现的问题或文本与校验和不符的代码, 退出状态为 3."));
}

int TCheckCommand::ExecuteOnStore(TCommandRun &Run, TStoreSession &Session)
{
  // The engine may put several problems into one row, a line each.
  QStringList Lines;
  for (const QString &Row : Session.Store().IntegrityCheck())
    Lines += Row.split(u'\n', Qt::SkipEmptyParts);
  const bool Sound = Lines == QStringList{QStringLiteral("ok")};
  // A sound file may still hold codes whose bytes changed (a damaged page can read back without
  // an error): their checksums tell.
  const QList<TDamagedCodes::TCode> Damaged =
      Sound ? TDamagedCodes::List(Session.Store()) : QList<TDamagedCodes::TCode>();
  if (Run.Json()) {
    QJsonArray Codes;
    for (const TDamagedCodes::TCode &C : Damaged)
      Codes.append(QJsonObject{{QStringLiteral("group"), C.GroupName},
                               {QStringLiteral("groupId"), C.GroupId},
                               {QStringLiteral("name"), C.CodeName},
                               {QStringLiteral("id"), C.CodeId}});
    Run.Out().WriteJson(
        QJsonObject{{QStringLiteral("file"), Session.FileName()},
                    {QStringLiteral("ok"), Sound && Damaged.isEmpty()},
                    {QStringLiteral("problems"), QJsonArray::fromStringList(Sound ? QStringList() : Lines)},
                    {QStringLiteral("damaged"), Codes}});
  } else if (Damaged.isEmpty()) {
    for (const QString &Line : Lines)
      Run.Out().Write(TCliOutput::Printable(Line) + u'\n');
  } else {
    for (const TDamagedCodes::TCode &C : Damaged)
      //: A damaged code: its text no longer matches its checksum (%1 group, %2 code, %3 id)
      Run.Out().Write(TCliOutput::Printable(tr("代码已损坏 (文本与校验和不符): %1/%2 (%3)")
                                                .arg(C.GroupName, C.CodeName, QString::number(C.CodeId))) +
                      u'\n');
  }
  if (!Damaged.isEmpty())
    //: %1: %2 codes are damaged (their text no longer matches its checksum)
    throw ECliError(TExitStatus::Failure, tr("%1: %2 个代码已损坏 (文本与校验和不符)")
                                              .arg(Session.FileName(), QString::number(Damaged.size())));
  if (!Sound)
    //: %1: the store is damaged (%2 problems found)
    throw ECliError(
        TExitStatus::Failure,
        tr("%1: 数据库已损坏 (发现 %2 个问题)").arg(Session.FileName(), QString::number(Lines.size())));
  return 0;
}
