#include "TCliHelp.h"

#include "cli/TCliOutput.h"
#include "cli/TCommand.h"

const QString TCliHelp::StoreOption = QStringLiteral("store");
const QString TCliHelp::DataDirOption = QStringLiteral("data-dir");
const QString TCliHelp::JsonOption = QStringLiteral("json");
const QString TCliHelp::HelpOption = QStringLiteral("help");
const QString TCliHelp::VersionOption = QStringLiteral("version");
const QString TCliHelp::LangOption = QStringLiteral("lang");

namespace {

// A left column wider than this puts its description on the next line.
constexpr int MaxLeftWidth = 36;

// Lines of "  NAMES  DESCRIPTION", the descriptions aligned; a long left side gets its
// description on a line of its own below it, at the same column.
QString AlignedLines(const QList<std::pair<QString, QString>> &Lines)
{
  int Width = 0;
  for (const auto &[Left, Right] : Lines)
    if (TCliOutput::DisplayWidth(Left) <= MaxLeftWidth)
      Width = std::max(Width, TCliOutput::DisplayWidth(Left));
  QString Text;
  for (const auto &[Left, Right] : Lines) {
    const int LeftWidth = TCliOutput::DisplayWidth(Left);
    if (LeftWidth > Width)
      Text += QStringLiteral("  ") + Left + u'\n' + QString(Width + 4, u' ') + Right + u'\n';
    else
      Text += QStringLiteral("  ") + Left + QString(Width - LeftWidth + 2, u' ') + Right + u'\n';
  }
  return Text;
}

} // namespace

QList<QCommandLineOption> TCliHelp::GlobalOptions()
{
  QCommandLineOption Store(StoreOption,
                           //: Use this store file (do not look in the data folder and Config.ini)
                           tr("使用这个数据库文件 (不按数据文件夹和 Config.ini 查找)"),
                           //: FILE
                           tr("文件"));
  QCommandLineOption DataDir(DataDirOption,
                             //: Data folder: where Config.ini and CodeData.db3 are
                             tr("数据文件夹: 在这里找 Config.ini 和 CodeData.db3"),
                             //: DIR
                             tr("文件夹"));
  QCommandLineOption Lang(LangOption,
                          //: Language of the messages and help: zh or en (default: the language chosen in
                          //: the window, else the system's)
                          tr("消息和帮助的语言: zh 或 en (默认按窗口程序选的语言, 否则按系统的语言)"),
                          QStringLiteral("zh|en"));
  //: Print one JSON document (for programs)
  QCommandLineOption Json(JsonOption, tr("输出一个 JSON 文档 (给程序读)"));
  //: Show help
  QCommandLineOption Help({QStringLiteral("h"), HelpOption}, tr("显示帮助"));
  //: Show the version
  QCommandLineOption Version({QStringLiteral("v"), VersionOption}, tr("显示版本"));
  return {Store, DataDir, Json, Lang, Help, Version};
}

QString TCliHelp::UsageLine(const QString &Rest)
{
  //: Usage: snippora-cli [global options] %1
  return tr("用法: snippora-cli [全局选项] %1").arg(Rest);
}

QString TCliHelp::OptionName(const QString &Name)
{
  return (Name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + Name;
}

QString TCliHelp::OptionsTitle()
{
  //: Options:
  return tr("选项:");
}

QString TCliHelp::OptionsBlock(const QString &Title, const QList<QCommandLineOption> &Options)
{
  QList<std::pair<QString, QString>> Lines;
  for (const QCommandLineOption &Option : Options) {
    QStringList Names;
    for (const QString &Name : Option.names())
      Names.append(OptionName(Name));
    QString Left = Names.join(QStringLiteral(", "));
    if (!Option.valueName().isEmpty()) Left += QStringLiteral(" <") + Option.valueName() + u'>';
    Lines.append({Left, Option.description()});
  }
  return Title + u'\n' + AlignedLines(Lines);
}

QString TCliHelp::GlobalOptionsNote()
{
  //: For the global options (--store, --data-dir, --json, --lang) see snippora-cli --help.
  return tr("全局选项 (--store, --data-dir, --json, --lang) 见 snippora-cli --help.");
}

QString TCliHelp::ProgramHelp(const QList<TCommand *> &Commands)
{
  //: COMMAND [ARGUMENTS...]
  QString Text = UsageLine(tr("命令 [参数...]")) + u'\n';
  //: Snippora's code store from the terminal: search, list, show, add, import, export, back up and tidy
  //: groups and codes.
  Text +=
      u'\n' +
      tr("在终端里使用 Snippora 的代码数据库: 查找, 列出, 显示, 添加, 导入, 导出, 备份和整理代码组和代码.") +
      u'\n';
  //: Commands:
  Text += u'\n' + tr("命令:") + u'\n';
  QList<std::pair<QString, QString>> Lines;
  for (const TCommand *Command : Commands)
    Lines.append({Command->Name() + (Command->Syntax().isEmpty() ? QString() : u' ' + Command->Syntax()),
                  Command->Summary()});
  Text += AlignedLines(Lines);
  //: Global options:
  Text += u'\n' + OptionsBlock(tr("全局选项:"), GlobalOptions());
  //: GROUP is a group name or #ID, a code is a code name or #ID (see groups and list for the IDs).
  Text += u'\n' + tr("组写作组名或 #ID, 代码写作代码名或 #ID (ID 见 groups 和 list).") + u'\n';
  //: Without --store the store is found as the window finds it: the store Config.ini in the data folder
  //: records, else CodeData.db3 in the data folder.
  Text += tr("不给 --store 时, 数据库按窗口程序的规则查找: 数据文件夹里 Config.ini 记下的数据库, "
             "否则数据文件夹里的 CodeData.db3.") +
          u'\n';
  //: Exit status: 0 success, 1 nothing found, 2 usage error, 3 store or file error.
  Text += tr("退出状态: 0 成功, 1 没有找到, 2 用法错误, 3 数据库或文件出错.") + u'\n';
  //: "snippora-cli COMMAND --help" shows the help of one command.
  Text += tr("\"snippora-cli 命令 --help\" 显示一个命令的帮助.") + u'\n';
  return Text;
}
