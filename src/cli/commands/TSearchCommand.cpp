#include "TSearchCommand.h"

#include "cli/ECliError.h"
#include "cli/TCliOutput.h"
#include "search/TCaseFolding.h"
#include "search/TSearchIndex.h"
#include "search/TSearchIndexLoader.h"
#include "search/TSearchQuery.h"
#include "search/TSearchResult.h"
#include "search/TSearchText.h"

#include <QJsonArray>
#include <QJsonObject>

#include <limits>

namespace {

const QString IgnoreCaseOption = QStringLiteral("i");
const QString WordOption = QStringLiteral("w");
const QString RegexOption = QStringLiteral("E");
const QString GroupOption = QStringLiteral("group");
const QString NamesOnlyOption = QStringLiteral("names-only");

// "GROUP/NAME" for one line of people's output.
QString CodeLabel(const QString &Group, const QString &Name)
{
  return TCliOutput::Printable(Group) + u'/' + TCliOutput::Printable(Name);
}

} // namespace

TSearchCommand::TSearchCommand()
    //: [-i] [-w] [-E] QUERY [--group GROUP] [--names-only]
    : TStoreCommand("search", tr("[-i] [-w] [-E] 查找内容 [--group 组] [--names-only]"),
                    //: Search the text of every code; hits as GROUP/NAME:LINE:TEXT, like grep -n
                    tr("在所有代码的文本中查找; 结果按 组/代码名:行号:文本 输出, 同 grep -n"), 1, 1)
{
  //: One line per line that holds the query (a line with several hits is printed once). Lines are
  //: counted from 1 as grep and editors count them (the window's gutter counts from 0). Letter case
  //: matters unless -i is given. A word is letters, digits and the underscore. With --json: an array
  //: of {group, groupId, id, name, line, text, hits: [{column, length}]} (columns from 1, in UTF-16
  //: units). Exit status 1 when nothing is found.
  SetDetails(tr("每个含有查找内容的行输出一行 (一行中有多处也只输出一次). 行号同 grep 和编辑器一样从 1 "
                "开始 (窗口程序的行号栏从 0 开始). 不给 -i 时区分大小写. 单词由字母, 数字和下划线组成.\n"
                "用 --json 时输出数组, 每项为 {group, groupId, id, name, line, text, hits: [{column, "
                "length}]} (列号从 1 开始, 按 UTF-16 单元计). 没有找到时退出状态为 1."));
  //: Ignore letter case
  AddOption(QCommandLineOption({IgnoreCaseOption, QStringLiteral("ignore-case")}, tr("不区分大小写")));
  //: Whole words only
  AddOption(QCommandLineOption({WordOption, QStringLiteral("word-regexp")}, tr("只匹配整个单词")));
  //: QUERY is a regular expression (Perl syntax)
  AddOption(QCommandLineOption({RegexOption, QStringLiteral("extended-regexp")},
                               tr("查找内容是正则表达式 (Perl 语法)")));
  //: Only the codes of this group
  AddOption(QCommandLineOption(GroupOption, tr("只查找这个组的代码"), tr("组")));
  //: Match the code names instead of their text; prints GROUP/NAME
  AddOption(QCommandLineOption(NamesOnlyOption, tr("查找代码名而不是文本; 输出 组/代码名")));
}

std::shared_ptr<const TSearchQuery> TSearchCommand::QueryOf(const TCommandRun &Run)
{
  TSearchOptions Options;
  Options.MatchCase = !Run.IsSet(IgnoreCaseOption);
  Options.WholeWord = Run.IsSet(WordOption);
  Options.RegularExpression = Run.IsSet(RegexOption);
  // Every hit is kept: the output lists them all.
  Options.MaxStoredHits = std::numeric_limits<int>::max();
  if (Run.Argument(0).isEmpty())
    //: The query is empty
    throw ECliError(TExitStatus::Usage, tr("查找内容是空的"));
  auto Query = std::make_shared<const TSearchQuery>(Run.Argument(0), Options);
  if (!Query->IsValid())
    //: Not a valid regular expression %1: %2
    throw ECliError(
        TExitStatus::Usage,
        tr("无效的正则表达式 %1: %2").arg(TCliOutput::Quoted(Run.Argument(0)), Query->ErrorText()));
  return Query;
}

void TSearchCommand::CheckCommandLine(const TCommandRun &Run) const
{
  QueryOf(Run);
}

int TSearchCommand::ExecuteOnStore(TCommandRun &Run, TStoreSession &Session)
{
  const std::shared_ptr<const TSearchQuery> Query = QueryOf(Run);
  QList<TStoreSession::TGroup> Groups;
  if (Run.IsSet(GroupOption))
    Groups.append(Session.FindGroup(Run.Value(GroupOption)));
  else
    Groups = Session.Catalog().Groups();
  if (Run.IsSet(NamesOnlyOption)) return SearchNames(Run, Session, *Query, Groups);

  std::vector<TSearchGroup> Wanted;
  for (const TStoreSession::TGroup &Group : Groups)
    Wanted.push_back({Group.Id, Group.Name});
  TSearchIndex Index;
  TSearchIndexLoader::LoadGroups(Session.Store(), Index, Wanted);
  const std::shared_ptr<TSearchResult> Result = Index.Find(Query);

  TCliOutput &Out = Run.Out();
  QJsonArray Json;
  for (int Code = 0; Code < Result->CodeCount() && !Out.Closed(); ++Code) {
    const TSearchEntry &Entry = Result->Entry(Code);
    const QString Group = Result->GroupName(Code);
    const QString Label = CodeLabel(Group, Entry.Name);
    Result->ForEachLine(Code, [&](const TSearchGrepLine &Line) {
      if (Run.Json()) {
        QJsonArray Hits;
        for (const auto &[Column, Length] : Line.Spans)
          Hits.append(
              QJsonObject{{QStringLiteral("column"), Column + 1}, {QStringLiteral("length"), Length}});
        Json.append(QJsonObject{{QStringLiteral("group"), Group},
                                {QStringLiteral("groupId"), Entry.GroupId},
                                {QStringLiteral("id"), Entry.CodeId},
                                {QStringLiteral("name"), Entry.Name},
                                {QStringLiteral("line"), Line.Line + 1},
                                {QStringLiteral("text"), Line.Text},
                                {QStringLiteral("hits"), Hits}});
      } else {
        Out.Write(Label + u':' + QString::number(Line.Line + 1) + u':' + Line.Text + u'\n');
      }
    });
  }
  if (Run.Json()) Out.WriteJson(Json);
  return Result->LineCount > 0 ? 0 : static_cast<int>(TExitStatus::NothingFound);
}

int TSearchCommand::SearchNames(TCommandRun &Run, TStoreSession &Session, const TSearchQuery &Query,
                                const QList<TStoreSession::TGroup> &Groups)
{
  // A name is matched as a one-line text of the search's form, by the same query.
  TCliOutput &Out = Run.Out();
  QJsonArray Json;
  bool Found = false;
  std::vector<TSearchHit> Hits;
  for (const TStoreSession::TGroup &Group : Groups) {
    if (Out.Closed()) break;
    for (const TStoreSession::TCode &Code : Session.Catalog().Codes(Group)) {
      const QByteArray Name = TSearchText::FromText(Code.Name);
      Hits.clear();
      Query.FindAll(Name.constData(), Name.size(),
                    TCaseFolding::HasFoldToAscii(Name.constData(), Name.size()), Hits);
      if (Hits.empty()) continue;
      Found = true;
      if (Run.Json())
        Json.append(QJsonObject{{QStringLiteral("group"), Group.Name},
                                {QStringLiteral("groupId"), Group.Id},
                                {QStringLiteral("id"), Code.ID},
                                {QStringLiteral("name"), Code.Name}});
      else
        Out.Write(CodeLabel(Group.Name, Code.Name) + u'\n');
    }
  }
  if (Run.Json()) Out.WriteJson(Json);
  return Found ? 0 : static_cast<int>(TExitStatus::NothingFound);
}
