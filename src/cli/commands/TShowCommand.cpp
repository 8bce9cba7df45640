#include "TShowCommand.h"

#include "cli/ECliError.h"
#include "cli/TCliOutput.h"
#include "cli/TCliRecords.h"
#include "export/TCodeEncoder.h"
#include "export/TCodeExporter.h"

namespace {
const QString AsExportedOption = QStringLiteral("as-exported");
}

TShowCommand::TShowCommand()
    //: GROUP NAME|#ID
    : TStoreCommand("show", tr("组 代码名|#ID"),
                    //: Print a code's text to standard output
                    tr("把代码的文本写到标准输出"), 2, 2)
{
  //: The text as stored, in UTF-8, with its own line breaks. With --json: the code's fields and "text".
  SetDetails(tr("文本按存储的样子输出 (UTF-8, 换行不变). 用 --json 时输出代码的各项和 \"text\"."));
  //: The bytes export writes for the code (its source file's encoding, mark and line breaks); with
  //: --json: "format" and "bytes" (Base64)
  AddOption(QCommandLineOption(AsExportedOption, tr("输出导出时写入的字节 (来源文件的编码, BOM 和换行符); "
                                                    "用 --json 时输出 \"format\" 和 \"bytes\" (Base64)")));
}

int TShowCommand::ExecuteOnStore(TCommandRun &Run, TStoreSession &Session)
{
  const TStoreSession::TGroup Group = Session.FindGroup(Run.Argument(0));
  const TStoreSession::TCode Code = Session.FindCode(Group, Run.Argument(1));
  const std::optional<QString> Text = Session.Catalog().Text(Group, Code.ID);
  if (!Text) throw TStoreSession::CodeGone(Code);
  if (Run.IsSet(AsExportedOption)) {
    // As the export writes it: a text its encoding cannot hold goes as UTF-8 with a mark.
    TExportFormat Format = TCodeExporter(Session.Store()).FormatOf(Group.Id, Code);
    QByteArray Bytes;
    if (!TCodeEncoder::Render(*Text, Format, Bytes, nullptr)) {
      Format.Encoding = QStringLiteral("UTF-8");
      Format.ByteOrderMark = true;
      TCodeEncoder::Render(*Text, Format, Bytes, nullptr);
    }
    if (Run.Json()) {
      QJsonObject Json = TCliRecords::CodeJson(Group, Code);
      Json.insert(
          QStringLiteral("format"),
          QJsonObject{{QStringLiteral("encoding"), Format.Encoding},
                      {QStringLiteral("byteOrderMark"), Format.ByteOrderMark},
                      {QStringLiteral("lineBreak"),
                       TLineBreaks::Name(Format.KeepMixedLineBreaks ? TLineBreak::Mixed : Format.LineBreak)},
                      {QStringLiteral("finalLineBreak"), Format.FinalLineBreak}});
      Json.insert(QStringLiteral("bytes"), QString::fromLatin1(Bytes.toBase64()));
      Run.Out().WriteJson(Json);
    } else {
      Run.Out().WriteBytes(Bytes);
    }
    return 0;
  }
  if (Run.Json()) {
    QJsonObject Json = TCliRecords::CodeJson(Group, Code);
    Json.insert(QStringLiteral("text"), *Text);
    Run.Out().WriteJson(Json);
  } else {
    Run.Out().Write(*Text);
  }
  return 0;
}
