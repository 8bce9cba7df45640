#include "TExportCommand.h"

#include "cli/ECliError.h"
#include "cli/TCliOutput.h"
#include "export/TCodeEncoder.h"
#include "export/TCodeExporter.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

const QString AllOption = QStringLiteral("all");
const QString ToOption = QStringLiteral("to");
const QString EncodingOption = QStringLiteral("encoding");
const QString LineBreakOption = QStringLiteral("line-break");
const QString ForceOption = QStringLiteral("force");

QJsonArray ProblemsJson(const QList<TExportSummary::TCodeProblem> &Problems)
{
  QJsonArray Array;
  for (const TExportSummary::TCodeProblem &P : Problems)
    Array.append(QJsonObject{{QStringLiteral("group"), P.Group},
                             {QStringLiteral("name"), P.Code},
                             {QStringLiteral("reason"), P.Reason}});
  return Array;
}

} // namespace

TExportCommand::TExportCommand()
    //: (GROUP [NAME|#ID] | --all) --to DIR [--encoding E] [--line-break crlf|lf] [--force]
    : TStoreCommand(
          "export",
          tr("(组 [代码名|#ID] | --all) --to 文件夹 [--encoding 编码] [--line-break crlf|lf] [--force]"),
          //: Write codes to files: one code, a group, or every group
          tr("把代码写成文件: 一个代码, 一个组, 或者所有组"), 0, 2)
{
  //: A code is written as the file it was added from (its encoding, byte-order mark and line breaks),
  //: else in the store's narrow encoding with CR LF; the file is named after the code with the
  //: extension of its source (default .pas), made safe and unique. --all writes every group into a
  //: sub-folder named after it. Existing files are never replaced without --force: they are kept,
  //: listed, and the exit status is 3. A code whose encoding cannot hold its text is written as UTF-8
  //: with a byte-order mark (and listed), unless --encoding asked for that encoding: then it is not
  //: written.
  SetDetails(
      tr("代码按它的来源文件的样子写出 (编码, BOM, 换行符), 没有来源记录时用数据库的窄编码和 CR LF; "
         "文件名为代码名加上来源文件的扩展名 (默认 .pas), 并处理成安全且不重复的名字. --all 把每个组"
         "写到以组名命名的子文件夹. 没有 --force 时不会覆盖已有的文件: 保留它们, 列出来, 退出状态为 3. "
         "编码无法表示代码文本时改用带 BOM 的 UTF-8 写出 (并列出); 但用 --encoding 指定了编码时不写出"
         "该代码."));
  //: Every group, each into a sub-folder
  AddOption(QCommandLineOption(AllOption, tr("所有组, 每组一个子文件夹")));
  //: The folder to write to (made when missing)
  AddOption(QCommandLineOption(ToOption, tr("写入的文件夹 (不存在时新建)"), tr("文件夹")));
  //: Write in this encoding: %1
  AddOption(QCommandLineOption(
      EncodingOption, tr("用这个编码写出: %1").arg(TCodeEncoder::Encodings().join(u',')), tr("编码")));
  //: Line breaks: crlf or lf
  AddOption(QCommandLineOption(LineBreakOption, tr("换行符: crlf 或 lf"), QStringLiteral("crlf|lf")));
  //: Replace files that exist already
  AddOption(QCommandLineOption(ForceOption, tr("覆盖已有的文件")));
}

std::function<void(TExportFormat &)> TExportCommand::FormatChange(const TCommandRun &Run)
{
  QString Encoding;
  if (Run.IsSet(EncodingOption)) {
    const QString Wanted = Run.Value(EncodingOption);
    for (const QString &Known : TCodeEncoder::Encodings())
      if (Known.compare(Wanted, Qt::CaseInsensitive) == 0) Encoding = Known;
    if (Encoding.isEmpty())
      //: Unknown encoding %1; one of: %2
      throw ECliError(TExitStatus::Usage,
                      tr("不认识的编码 %1; 可用的编码: %2")
                          .arg(TCliOutput::Quoted(Wanted), TCodeEncoder::Encodings().join(u',')));
  }
  std::optional<TLineBreak> Break;
  if (Run.IsSet(LineBreakOption)) {
    const QString Wanted = Run.Value(LineBreakOption).toLower();
    if (Wanted == u"crlf")
      Break = TLineBreak::CrLf;
    else if (Wanted == u"lf")
      Break = TLineBreak::Lf;
    else
      //: --line-break is crlf or lf, not %1
      throw ECliError(TExitStatus::Usage, tr("--line-break 只能是 crlf 或 lf, 不能是 %1")
                                              .arg(TCliOutput::Quoted(Run.Value(LineBreakOption))));
  }
  if (Encoding.isEmpty() && !Break) return {};
  return [Encoding, Break](TExportFormat &Format) {
    if (!Encoding.isEmpty() && Encoding != Format.Encoding) {
      // A Unicode file keeps its mark in another Unicode encoding; UTF-16 always gets one.
      Format.ByteOrderMark = TCodeEncoder::IsUnicode(Encoding) &&
                             (Format.ByteOrderMark || Encoding.startsWith(QLatin1String("UTF-16")));
      Format.Encoding = Encoding;
    }
    if (Break) {
      Format.LineBreak = *Break;
      Format.KeepMixedLineBreaks = false;
    }
  };
}

void TExportCommand::CheckCommandLine(const TCommandRun &Run) const
{
  const bool All = Run.IsSet(AllOption);
  if (All && !Run.Arguments().isEmpty())
    //: --all takes no GROUP
    throw ECliError::BadCommandLine(tr("--all 不能与组一起使用"));
  if (!All && Run.Arguments().isEmpty())
    //: Give GROUP or --all
    throw ECliError::BadCommandLine(tr("请给出组或 --all"));
  if (!Run.IsSet(ToOption) || Run.Value(ToOption).isEmpty())
    //: --to DIR is missing
    throw ECliError::BadCommandLine(tr("缺少 --to 文件夹"));
  FormatChange(Run);
}

int TExportCommand::ExecuteOnStore(TCommandRun &Run, TStoreSession &Session)
{
  const bool All = Run.IsSet(AllOption);
  const QString Folder = Run.Value(ToOption);

  TCodeExporter::TCallbacks Callbacks;
  Callbacks.OnFormat = FormatChange(Run);
  const bool Force = Run.IsSet(ForceOption);
  Callbacks.OnExists = [Force](const QString &) {
    return Force ? TCodeExporter::TExistsAnswer::ReplaceAll : TCodeExporter::TExistsAnswer::KeepAll;
  };
  const bool Chosen = Run.IsSet(EncodingOption);
  Callbacks.OnUnencodable = [Chosen](const QString &, const QString &, const QString &, const QString &) {
    return Chosen ? TCodeExporter::TUnencodableAnswer::Skip : TCodeExporter::TUnencodableAnswer::Utf8;
  };

  TCodeExporter Exporter(Session.Store());
  TExportSummary Summary;
  if (All) {
    Summary = Exporter.ExportAll(Folder, Callbacks);
  } else {
    const TStoreSession::TGroup Group = Session.FindGroup(Run.Argument(0));
    if (Run.Arguments().size() > 1)
      Summary = Exporter.ExportCode(Group.Id, Group.Name, Session.FindCode(Group, Run.Argument(1)), Folder,
                                    Callbacks);
    else
      Summary = Exporter.ExportGroup(Group.Id, Group.Name, Folder, Callbacks);
  }

  // A failure is one line on standard error, with what was done before it.
  if (!Summary.Error.isEmpty())
    //: The export stopped after %1 files: %2
    throw ECliError(
        TExitStatus::Failure,
        tr("导出在写出 %1 个文件后中断: %2").arg(Summary.Written).arg(TCliOutput::Printable(Summary.Error)));
  if (Summary.KeptExisting > 0)
    //: %1: %2 files exist already and were kept (%3 written); --force replaces them
    throw ECliError(TExitStatus::Failure, tr("%1: %2 个文件已经存在, 未覆盖 (写出了 %3 个); 用 --force 覆盖")
                                              .arg(Folder, QString::number(Summary.KeptExisting),
                                                   QString::number(Summary.Written)));
  if (!Summary.Failed.isEmpty()) {
    const TExportSummary::TCodeProblem &First = Summary.Failed.first();
    //: %1 codes were not written (%2 written); the first: %3/%4: %5
    throw ECliError(TExitStatus::Failure,
                    tr("%1 个代码没有写出 (写出了 %2 个); 第一个: %3/%4: %5")
                        .arg(Summary.Failed.size())
                        .arg(Summary.Written)
                        .arg(TCliOutput::Printable(First.Group), TCliOutput::Printable(First.Code),
                             TCliOutput::Printable(First.Reason)));
  }
  if (Run.Json()) {
    Run.Out().WriteJson(QJsonObject{{QStringLiteral("folder"), Summary.Folder},
                                    {QStringLiteral("codes"), Summary.Total},
                                    {QStringLiteral("written"), Summary.Written},
                                    {QStringLiteral("replaced"), Summary.Replaced},
                                    {QStringLiteral("asUtf8"), ProblemsJson(Summary.AsUtf8)}});
  } else {
    //: %1 codes written to %2 (%3 replaced)
    Run.Out().Write(tr("已写出 %1 个代码到 %2 (其中覆盖 %3 个)")
                        .arg(QString::number(Summary.Written), Summary.Folder,
                             QString::number(Summary.Replaced)) +
                    u'\n');
    for (const TExportSummary::TCodeProblem &P : Summary.AsUtf8)
      //: %1/%2: written as UTF-8, its encoding cannot hold %3
      Run.Out().Write(tr("%1/%2: 编码无法表示 %3, 已按 UTF-8 写出")
                          .arg(TCliOutput::Printable(P.Group), TCliOutput::Printable(P.Code),
                               TCodeEncoder::Describe(P.Reason)) +
                      u'\n');
  }
  return 0;
}
