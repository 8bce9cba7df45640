#include "TCommandLine.h"

#include "i18n/TUiLanguage.h"
#include "model/MessageCut.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#ifndef SNIPPORA_VERSION
#define SNIPPORA_VERSION "0"
#endif

namespace {

// Options of the toolkit itself, which the application object takes from the command line; they
// are accepted here and left for it (hidden from the help).
QList<QCommandLineOption> ToolkitOptions()
{
  QList<QCommandLineOption> Options;
  for (const char *Name :
       {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
        "qwindowtitle", "session", "style", "stylesheet", "display", "geometry"})
    Options.append(QCommandLineOption(QString::fromLatin1(Name), QString(), QStringLiteral("value")));
  for (const char *Name : {"reverse", "widgetcount", "nograb", "dograb", "sync"})
    Options.append(QCommandLineOption(QString::fromLatin1(Name)));
  for (QCommandLineOption &Option : Options)
    Option.setFlags(QCommandLineOption::HiddenFromHelp);
  return Options;
}

// The usage as "--help" shows it, with the program's name as it was started.
QString HelpText(const QCommandLineParser &Parser, const QString &Program)
{
  QString Text = Parser.helpText();
  // The parser names the program by the application object, which does not exist yet.
  const QString Usage = QStringLiteral("Usage: ");
  const qsizetype Start = Text.indexOf(Usage);
  if (Start >= 0) {
    const qsizetype NameStart = Start + Usage.size();
    const qsizetype NameEnd = Text.indexOf(u' ', NameStart);
    if (NameEnd > NameStart) Text.replace(NameStart, NameEnd - NameStart, Program);
  }
  return Text;
}

} // namespace

TCommandLine TCommandLine::Parse(const QStringList &Arguments)
{
  QCommandLineParser Parser;
  Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  //: A notebook for Delphi (Object Pascal) source code.
  Parser.setApplicationDescription(
      QCoreApplication::translate("TCommandLine", "Delphi (Object Pascal) 源代码笔记本."));
  //: Show this help and exit.
  const QCommandLineOption Help({QStringLiteral("h"), QStringLiteral("help")},
                                QCoreApplication::translate("TCommandLine", "显示本帮助并退出."));
  //: Show the version and exit.
  const QCommandLineOption Version({QStringLiteral("v"), QStringLiteral("version")},
                                   QCoreApplication::translate("TCommandLine", "显示版本并退出."));
  //: Keep Config.ini and the default store CodeData.db3 in DIR (made when missing) instead of beside the
  //: program.
  const QCommandLineOption DataDir(
      QStringLiteral("data-dir"),
      QCoreApplication::translate("TCommandLine",
                                  "把 Config.ini 和默认数据库 CodeData.db3 放在文件夹 DIR 中 (不存在时创建), "
                                  "而不是程序所在的文件夹."),
      QStringLiteral("DIR"));
  //: Show the windows in LANG: zh (Chinese) or en (English). Without it, the choice made in
  //: Options > Language applies, else the desktop's language.
  const QCommandLineOption Language(
      QStringLiteral("lang"),
      QCoreApplication::translate(
          "TCommandLine",
          "窗口使用的语言 LANG: zh (中文) 或 en (英文). 不给出时, 使用 \"选项 > 语言\" 中的选择, "
          "否则使用桌面的语言."),
      QStringLiteral("LANG"));
  Parser.addOption(Help);
  Parser.addOption(Version);
  Parser.addOption(DataDir);
  Parser.addOption(Language);
  //: The store file to open (as File > Open Store does).
  Parser.addPositionalArgument(
      QStringLiteral("FILE"),
      QCoreApplication::translate("TCommandLine", "要打开的数据库文件 (与 \"文件 > 打开数据库\" 相同)."),
      QStringLiteral("[FILE]"));
  Parser.addOptions(ToolkitOptions());

  const QString Program =
      Arguments.isEmpty() ? QStringLiteral("snippora") : QFileInfo(Arguments[0]).fileName();
  TCommandLine Result;
  const bool Parsed = Parser.parse(Arguments);
  // The language is known before the usage is printed, which is shown in it (the parser keeps the
  // options it understood when another one is wrong).
  if (const auto L = TLanguageChoice::FromCode(Parser.value(Language)))
    Result.Language = TLanguageChoice::Code(*L);
  if (!Parsed) {
    Result.Action = TAction::Error;
    Result.Text = Parser.errorText() + QStringLiteral("\n\n") + HelpText(Parser, Program);
    return Result;
  }
  if (Parser.isSet(Help)) {
    Result.Action = TAction::Help;
    Result.Text = HelpText(Parser, Program);
    return Result;
  }
  if (Parser.isSet(Version)) {
    Result.Action = TAction::Version;
    Result.Text = QStringLiteral("Snippora %1\n").arg(QStringLiteral(SNIPPORA_VERSION));
    return Result;
  }
  const QStringList Positional = Parser.positionalArguments();
  if (Positional.size() > 1) {
    Result.Action = TAction::Error;
    //: Unknown argument: %1
    Result.Text =
        QCoreApplication::translate("TCommandLine", "未知的参数: %1").arg(CutForMessage(Positional[1])) +
        QStringLiteral("\n\n") + HelpText(Parser, Program);
    return Result;
  }
  if (Parser.isSet(Language) && !TLanguageChoice::FromCode(Parser.value(Language))) {
    Result.Action = TAction::Error;
    //: Unknown language "%1": use zh or en.
    Result.Text = QCoreApplication::translate("TCommandLine", "未知的语言 \"%1\": 请使用 zh 或 en.")
                      .arg(CutForMessage(Parser.value(Language))) +
                  QStringLiteral("\n\n") + HelpText(Parser, Program);
    return Result;
  }
  Result.DataDir = Parser.value(DataDir);
  if (!Positional.isEmpty()) Result.StoreFile = Positional.first();
  return Result;
}
