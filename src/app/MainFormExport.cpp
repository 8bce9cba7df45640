// Export: the current code to a file (encoding, line break and last line break chosen in the save
// dialog), a group or every group to a folder, with a progress dialog and a summary.
#include "TMainForm.h"

#include "components/TSynEdit.h"
#include "components/TVirtualStringTree.h"
#include "dialogs/TAskBox.h"
#include "dialogs/TFileDialog.h"
#include "dialogs/TWorkProgress.h"
#include "dialogs/TqvMessageBox.h"
#include "export/TCodeEncoder.h"
#include "export/TCodeExporter.h"
#include "model/EFileError.h"
#include "model/GroupNames.h"
#include "model/MessageCut.h"
#include "model/TAnsiCodec.h"
#include "model/TAtomicFile.h"
#include "store/ESQLite3.h"
#include "store/TCodeOriginTable.h"
#include "store/TSQliteStraw.h"

#include <QDir>

namespace {

const QStringList LineBreakItems = {QStringLiteral("CR LF"), QStringLiteral("LF"), QStringLiteral("CR")};
// The fourth line-break item, offered for a code whose file mixed its line breaks.
constexpr int KeepMixedItem = 3;
enum TChoiceIndex { EncodingChoice, LineBreakChoice, FinalBreakChoice, MarkChoice };

// How the editor's text was written when it came from the store: today's export of a code.
TExportFormat EditorFormat(const TSynEdit &Editor)
{
  TExportFormat Format = TExportFormat::Plain();
  switch (Editor.Lines().Encoding()) {
  case TTextEncoding::Utf8:
    Format.Encoding = QStringLiteral("UTF-8");
    Format.ByteOrderMark = true;
    break;
  case TTextEncoding::Utf16LE:
    Format.Encoding = QStringLiteral("UTF-16LE");
    Format.ByteOrderMark = true;
    break;
  case TTextEncoding::Utf16BE:
    Format.Encoding = QStringLiteral("UTF-16BE");
    Format.ByteOrderMark = true;
    break;
  case TTextEncoding::Ansi:
    break;
  }
  Format.LineBreak = TExportFormat::LineBreakOf(Editor.Lines().LineBreak());
  return Format;
}

QList<TFileChoice> FormatChoices(const TExportFormat &Format)
{
  QStringList Encodings = TCodeEncoder::Encodings();
  qsizetype Encoding = Encodings.indexOf(Format.Encoding);
  if (Encoding < 0) {
    Encodings.append(Format.Encoding);
    Encoding = Encodings.size() - 1;
  }
  QStringList Breaks = LineBreakItems;
  //: Line break choice: keep the file's mixed line breaks as they are
  if (Format.KeepMixedLineBreaks) Breaks.append(TMainForm::tr("保持原样 (混合)"));
  //: Encoding:
  return {{QStringLiteral("Cb_Encoding"), TMainForm::tr("编码:"), Encodings, static_cast<int>(Encoding)},
          //: Line break:
          {QStringLiteral("Cb_LineBreak"), TMainForm::tr("换行符:"), Breaks,
           Format.KeepMixedLineBreaks           ? KeepMixedItem
           : Format.LineBreak == TLineBreak::Lf ? 1
           : Format.LineBreak == TLineBreak::Cr ? 2
                                                : 0},
          //: End with a line break
          {QStringLiteral("Chk_FinalLineBreak"),
           TMainForm::tr("以换行符结束"),
           {},
           Format.FinalLineBreak ? 1 : 0},
          //: Byte-order mark (Unicode encodings only)
          {QStringLiteral("Chk_ByteOrderMark"),
           TMainForm::tr("写入 BOM (仅 Unicode 编码)"),
           {},
           Format.ByteOrderMark ? 1 : 0}};
}

TExportFormat ChosenFormat(const QList<TFileChoice> &Choices)
{
  TExportFormat Format;
  Format.Encoding = Choices[EncodingChoice].Items.value(Choices[EncodingChoice].Current);
  // The items of LineBreakItems, in order.
  static constexpr TLineBreak Breaks[] = {TLineBreak::CrLf, TLineBreak::Lf, TLineBreak::Cr};
  // Mixed breaks are kept as they are; a text that has one kind only gets CR LF.
  Format.KeepMixedLineBreaks = Choices[LineBreakChoice].Current == KeepMixedItem;
  Format.LineBreak = Format.KeepMixedLineBreaks ? TLineBreak::CrLf
                                                : Breaks[std::clamp(Choices[LineBreakChoice].Current, 0, 2)];
  Format.FinalLineBreak = Choices[FinalBreakChoice].Current != 0;
  Format.ByteOrderMark = Choices[MarkChoice].Current != 0;
  return Format;
}

// "Group/Code: reason" lines of a summary's list.
QStringList ProblemLines(const QList<TExportSummary::TCodeProblem> &Problems)
{
  QStringList Lines;
  for (const auto &P : Problems)
    Lines.append(QStringLiteral("%1/%2: %3").arg(P.Group, P.Code, P.Reason));
  return Lines;
}

} // namespace

void TMainForm::SaveCode1Click()
{
  const TNodeData *Member = NodeData(FSelectMember);
  if (!Member) {
    qvMessageBox->ErrorDlg(tr("未选择一个代码项目."));
    return;
  }
  if (CodeMemo->Lines().Text().isEmpty()) {
    qvMessageBox->ErrorDlg(tr("无可保存代码."));
    return;
  }
  const TNodeData *Group = NodeData(FSelectGroup);
  const int GroupId = Group ? Group->TabID : -1;
  const int CodeId = Member->ID;
  const QString Name = Member->Name.ToString();
  // A code read from a file is offered as that file was (encoding, mark, line breaks, last line's
  // break, extension); any other as the editor read it from the store.
  std::optional<TCodeOrigin> Origin;
  try {
    Origin = SQliteStraw->ReadOrigin(GroupId, CodeId);
  } catch (const ESQLite3 &) {
    Origin.reset(); // written as a code without a record
  }
  if (Origin && TCodeOriginTable::IsChecksumOnly(*Origin)) Origin.reset();
  const QString Extension = TCodeExporter::ExtensionOf(Origin);
  SaveDialog->SetFilter(QStringLiteral("( Pas File )|*.pas|( Dpk File )|*.dpk|( Dpr File )|*.dpr"));
  SaveDialog->SetDefaultExt(QStringLiteral("*.pas"));
  SaveDialog->SetFileName(Extension == u".pas" || Name.endsWith(Extension) ? Name : Name + Extension);
  SaveDialog->SetChoices(FormatChoices(Origin ? TCodeExporter::FormatOf(Origin) : EditorFormat(*CodeMemo)));
  const bool Chosen = SaveDialog->Execute();
  const QList<TFileChoice> Choices = SaveDialog->Choices();
  SaveDialog->SetChoices({});
  if (!Chosen) return;
  // The dialog ran an event loop, in which a reload may have closed the code's tab (the code was
  // deleted) and shown another code: the editor's text is written only while it is still this code's.
  const TNodeData *Now = NodeData(FSelectMember);
  const TNodeData *NowGroup = NodeData(FSelectGroup);
  if (!Now || Now->ID != CodeId || (NowGroup ? NowGroup->TabID : -1) != GroupId) {
    //: The code "%1" was deleted meanwhile; nothing was exported.
    qvMessageBox->ErrorDlg(tr("代码 \"%1\" 已被删除, 没有导出.").arg(CutForMessage(Name)));
    return;
  }
  const QString Path = SaveDialog->FileName();
  TExportFormat Format = ChosenFormat(Choices);
  // An unchanged code of a file is written from its stored text, which keeps what the editor
  // does not (mixed line breaks, the breaks after the last line): the file comes back as it was.
  QString Text = CodeMemo->Lines().Text();
  if (Origin && !CodeMemo->Modified()) {
    bool Found = false;
    QByteArray Stored;
    try {
      Stored = SQliteStraw->ReadCodeBytes(GroupTableName(GroupId), CodeId, Found);
    } catch (const ESQLite3 &) {
      Found = false;
    }
    if (Found) Text = TAnsiCodec::DecodeText(Stored);
  }
  QByteArray Bytes;
  QString Missing;
  if (!TCodeEncoder::Render(Text, Format, Bytes, &Missing)) {
    if (Missing.isEmpty()) {
      //: Unknown encoding "%1".
      TAskBox::Tell(this, QMessageBox::Critical, tr("保存代码文件"),
                    tr("未知编码 \"%1\".").arg(Format.Encoding));
      return;
    }
    //: The encoding %1 cannot hold these characters of the code:\n%2\n\nSave it as UTF-8 (with a byte-order
    //: mark) instead?
    const QString Question = tr("编码 %1 无法表示代码中的这些字符:\n%2\n\n改用 UTF-8 (带 BOM) 保存吗?")
                                 .arg(Format.Encoding, TCodeEncoder::Describe(Missing));
    //: Save as UTF-8
    const QStringList Buttons = {tr("以 UTF-8 保存"), tr("取消")};
    //: Save code file
    if (TAskBox::Ask(this, QMessageBox::Warning, tr("保存代码文件"), Question, Buttons, 0, 1) != 0) return;
    Format.Encoding = QStringLiteral("UTF-8");
    Format.ByteOrderMark = true;
    TCodeEncoder::Render(Text, Format, Bytes, nullptr);
  }
  try {
    // The dialog asked before an existing file is replaced.
    TAtomicFile::Write(Path, Bytes, TAtomicFile::Replace, true);
  } catch (const EFileError &Error) {
    TAskBox::Tell(this, QMessageBox::Critical, tr("保存代码文件"), Error.Message());
  }
}

void TMainForm::SaveDialogTypeChange(TFileDialog *Sender)
{
  static const char *const Extensions[] = {"*.pas", "*.dpk", "*.dpr"};
  const int Type = Sender->FilterIndex();
  if (Type >= 1 && Type <= 3) Sender->SetDefaultExt(QString::fromLatin1(Extensions[Type - 1]));
}

void TMainForm::ExportGroup1Click()
{
  const PVirtualNode Node = TitleTree->GetFirstSelected();
  const TNodeData *Data = NodeData(Node);
  // On a code, its group is exported.
  if (Data && Data->Kind == NodeKindCode) Data = NodeData(TitleTree->NodeParent(Node));
  if (!Data) {
    //: Select a group first.
    TAskBox::Tell(this, QMessageBox::Warning, tr("导出组"), tr("请先选择一个代码组."));
    return;
  }
  const int GroupId = Data->TabID;
  const QString Name = SQliteStraw->ReadTabName(GroupId);
  //: Export group "%1"
  RunExport(tr("导出组 \"%1\"").arg(CutForMessage(Name)),
            [GroupId, Name](TCodeExporter &Exporter, const QString &Folder,
                            const TCodeExporter::TCallbacks &Callbacks) {
              return Exporter.ExportGroup(GroupId, Name, Folder, Callbacks);
            });
}

void TMainForm::ExportAll1Click()
{
  //: Export all groups
  RunExport(tr("导出全部"),
            [](TCodeExporter &Exporter, const QString &Folder, const TCodeExporter::TCallbacks &Callbacks) {
              return Exporter.ExportAll(Folder, Callbacks);
            });
}

void TMainForm::RunExport(const QString &Title, const TExportJob &Job)
{
  using TExists = TCodeExporter::TExistsAnswer;
  using TUnencodable = TCodeExporter::TUnencodableAnswer;
  TFileRequest Request;
  Request.Parent = this;
  Request.Folder = true;
  //: Choose the folder to export to
  Request.Title = tr("选择导出到的文件夹");
  Request.InitialDir = FExportFolder.isEmpty() ? QDir::homePath() : FExportFolder;
  const std::optional<TFileAnswer> Chosen = TDialogSeam::File(Request);
  if (!Chosen) return;
  const QString Folder = Chosen->FileName;
  FExportFolder = Folder;

  TExportSummary Summary;
  {
    TWorkProgress Progress(this, Title);
    TCodeExporter::TCallbacks Callbacks;
    Callbacks.OnProgress = [&](int Done, int Total, const QString &Current) {
      //: Exporting %1...
      return Progress.Step(Done, Total, tr("正在导出 %1...").arg(CutForMessage(Current)));
    };
    Callbacks.OnExists = [&](const QString &Path) {
      //: This file exists already:\n%1\nReplace it?
      const QString Text = tr("该文件已存在:\n%1\n替换它吗?").arg(QDir::toNativeSeparators(Path));
      //: Replace / Replace all / Keep / Keep all / Cancel
      const QStringList Buttons = {tr("替换"), tr("全部替换"), tr("保留"), tr("全部保留"), tr("取消")};
      static constexpr TExists Answers[] = {TExists::Replace, TExists::ReplaceAll, TExists::Keep,
                                            TExists::KeepAll, TExists::Cancel};
      return Answers[TAskBox::Ask(this, QMessageBox::Question, Title, Text, Buttons, 2, 4)];
    };
    Callbacks.OnUnencodable = [&](const QString &Group, const QString &Code, const QString &Encoding,
                                  const QString &Characters) {
      //: The code "%1/%2" has characters the encoding %3 cannot hold: %4\nWrite it as UTF-8 (with a
      //: byte-order mark)?
      const QString Text =
          tr("代码 \"%1/%2\" 含有 %3 编码无法表示的字符: %4\n以 UTF-8 (带 BOM) 写入吗?")
              .arg(CutForMessage(Group), CutForMessage(Code), Encoding, TCodeEncoder::Describe(Characters));
      //: Write as UTF-8 / All as UTF-8 / Skip / Cancel
      const QStringList Buttons = {tr("以 UTF-8 写入"), tr("全部以 UTF-8 写入"), tr("跳过"), tr("取消")};
      static constexpr TUnencodable Answers[] = {TUnencodable::Utf8, TUnencodable::Utf8All,
                                                 TUnencodable::Skip, TUnencodable::Cancel};
      return Answers[TAskBox::Ask(this, QMessageBox::Warning, Title, Text, Buttons, 0, 3)];
    };
    try {
      TCodeExporter Exporter(*SQliteStraw);
      Summary = Job(Exporter, Folder, Callbacks);
    } catch (const ESQLite3 &Error) {
      //: The store "%1" could not be read: %2
      TAskBox::Tell(this, QMessageBox::Critical, Title,
                    tr("无法读取数据库 \"%1\": %2")
                        .arg(QDir::toNativeSeparators(SQliteStraw->FileName()), Error.Message()));
      return;
    }
  }
  ShowExportSummary(Title, Summary);
}

void TMainForm::ShowExportSummary(const QString &Title, const TExportSummary &Summary)
{
  //: %1 of %2 codes were written to "%3".
  QStringList Lines = {tr("已将 %1 个代码 (共 %2 个) 写入 \"%3\".")
                           .arg(Summary.Written)
                           .arg(Summary.Total)
                           .arg(QDir::toNativeSeparators(Summary.Folder))};
  if (Summary.Replaced > 0)
    //: %1 of them replaced existing files.
    Lines.append(tr("其中 %1 个替换了已有文件.").arg(Summary.Replaced));
  if (Summary.KeptExisting > 0)
    //: %1 existing files were kept (those codes were not written).
    Lines.append(tr("保留了 %1 个已有文件 (相应代码未写入).").arg(Summary.KeptExisting));
  if (!Summary.AsUtf8.isEmpty())
    //: %1 codes were written as UTF-8: their encoding cannot hold some of their characters.
    Lines.append(tr("%1 个代码以 UTF-8 写入: 其编码无法表示其中的某些字符.").arg(Summary.AsUtf8.size()));
  if (!Summary.Failed.isEmpty())
    //: %1 codes could not be written (see the details).
    Lines.append(tr("%1 个代码未能写入 (见详细信息).").arg(Summary.Failed.size()));
  if (!Summary.Damaged.isEmpty())
    //: %1 codes are damaged (their text no longer matches its checksum); they were written as they read now.
    Lines.append(tr("%1 个代码已损坏 (文本与校验和不符), 已按现在读出的样子写入. %2")
                     .arg(Summary.Damaged.size())
                     .arg(NewestBackupAdvice()));
  if (Summary.Cancelled)
    //: The export was cancelled; the files written so far are complete.
    Lines.append(tr("导出已取消; 已写入的文件都是完整的."));
  if (!Summary.Error.isEmpty())
    //: The export stopped: %1
    Lines.append(tr("导出已中止: %1").arg(Summary.Error));
  QStringList Details = ProblemLines(Summary.Failed);
  if (!Summary.AsUtf8.isEmpty()) {
    //: Written as UTF-8:
    Details.append(tr("以 UTF-8 写入:"));
    Details += ProblemLines(Summary.AsUtf8);
  }
  if (!Summary.Damaged.isEmpty()) {
    //: Damaged:
    Details.append(tr("已损坏:"));
    Details += ProblemLines(Summary.Damaged);
  }
  const bool Clean = Summary.Complete() && Summary.AsUtf8.isEmpty() && Summary.Damaged.isEmpty();
  TAskBox::Tell(this, Clean ? QMessageBox::Information : QMessageBox::Warning, Title, Lines.join(u'\n'),
                Details.join(u'\n'));
}
