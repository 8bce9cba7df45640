/*
 * Turns catalogue groups and codes into JSON objects and table rows for TCliOutput, with alignment
 * lists that match the rows column by column. It also checks names and versions typed on the
 * command line. Rows pass names through Printable, while JSON keeps them raw and leaves escaping
 * to the JSON encoder. A rejected input raises ECliError with the usage status.
 */
#include "TCliRecords.h"

#include "cli/ECliError.h"
#include "cli/TCliOutput.h"
#include "model/DelphiVersion.h"

#include <algorithm>

QJsonObject TCliRecords::GroupJson(const TGroup &Group, qsizetype CodeCount)
{
  return QJsonObject{{QStringLiteral("id"), Group.Id},
                     {QStringLiteral("name"), Group.Name},
                     {QStringLiteral("codes"), static_cast<qint64>(CodeCount)}};
}

QStringList TCliRecords::GroupRow(const TGroup &Group, qsizetype CodeCount)
{
  // A group with id 3, named "Tools" and holding 5 codes, gives {"#3", "Tools", "5"}.
  return {u'#' + QString::number(Group.Id), TCliOutput::Printable(Group.Name), QString::number(CodeCount)};
}

const QList<bool> &TCliRecords::GroupAlignment()
{
  // One entry per GroupRow cell: the id and the count are right-aligned.
  static const QList<bool> Alignment{true, false, true};
  return Alignment;
}

QJsonObject TCliRecords::CodeJson(const TGroup &Group, const TCode &Code)
{
  // The version appears twice: as VersionName's caption and as the raw number.
  return QJsonObject{{QStringLiteral("group"), Group.Name},
                     {QStringLiteral("groupId"), Group.Id},
                     {QStringLiteral("id"), Code.ID},
                     {QStringLiteral("name"), Code.Name},
                     {QStringLiteral("version"), VersionName(Code.DelphiVersion)},
                     {QStringLiteral("versionOrdinal"), Code.DelphiVersion},
                     {QStringLiteral("size"), Code.Size}};
}

QStringList TCliRecords::CodeRow(const TGroup &Group, const TCode &Code)
{
  return {TCliOutput::Printable(Group.Name), u'#' + QString::number(Code.ID),
          TCliOutput::Printable(Code.Name), VersionName(Code.DelphiVersion), QString::number(Code.Size)};
}

const QList<bool> &TCliRecords::CodeAlignment()
{
  static const QList<bool> Alignment{false, true, false, false, true};
  return Alignment;
}

QString TCliRecords::VersionName(int Version)
{
  // The check comes before indexing the captions, so a number outside them, such as 99, gives
  // "99".
  return IsDelphiVersion(Version) ? DelphiVersionCaptions()[Version] : QString::number(Version);
}

void TCliRecords::CheckNewName(const QString &Name)
{
  if (Name.isEmpty())
    //: The name is empty
    throw ECliError(TExitStatus::Usage, tr("名字是空的"));
  // Rejects exactly the code units Printable escapes, so an accepted name prints unchanged in
  // every table.
  const bool Control = std::any_of(Name.begin(), Name.end(),
                                   [](QChar C) { return C.unicode() < 0x20 || C.unicode() == 0x7F; });
  if (Control)
    //: The name %1 holds a line break or another control character
    throw ECliError(TExitStatus::Usage, tr("名字 %1 含有换行或其他控制字符").arg(TCliOutput::Quoted(Name)));
}

TDelphiVersion TCliRecords::ParseVersion(const QString &Text)
{
  const std::optional<TDelphiVersion> Version = DelphiVersionFromText(Text);
  if (!Version)
    //: Unknown version %1; one of: %2
    throw ECliError(TExitStatus::Usage,
                    tr("不认识的版本 %1; 可用的版本: %2")
                        .arg(TCliOutput::Quoted(Text), DelphiVersionCaptions().join(QStringLiteral(", "))));
  return *Version;
}
