#include "TShowCommand.h"

#include "cli/ECliError.h"
#include "cli/TCliOutput.h"
#include "cli/TCliRecords.h"

TShowCommand::TShowCommand()
    //: GROUP NAME|#ID
    : TStoreCommand("show", tr("组 代码名|#ID"),
                    //: Print a code's text to standard output
                    tr("把代码的文本写到标准输出"), 2, 2)
{
  //: The text as stored, in UTF-8, with its own line breaks. With --json: the code's fields and "text".
  SetDetails(tr("文本按存储的样子输出 (UTF-8, 换行不变). 用 --json 时输出代码的各项和 \"text\"."));
}

int TShowCommand::ExecuteOnStore(TCommandRun &Run, TStoreSession &Session)
{
  const TStoreSession::TGroup Group = Session.FindGroup(Run.Argument(0));
  const TStoreSession::TCode Code = Session.FindCode(Group, Run.Argument(1));
  const std::optional<QString> Text = Session.Catalog().Text(Group, Code.ID);
  if (!Text) throw TStoreSession::CodeGone(Code);
  if (Run.Json()) {
    QJsonObject Json = TCliRecords::CodeJson(Group, Code);
    Json.insert(QStringLiteral("text"), *Text);
    Run.Out().WriteJson(Json);
  } else {
    Run.Out().Write(*Text);
  }
  return 0;
}
