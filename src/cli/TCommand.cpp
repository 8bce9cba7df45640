/*
 * Builds a command's full help from the fields its subclass set in the constructor; Dispatch
 * prints it for --help and after a usage error.
 */
#include "TCommand.h"

#include "cli/TCliHelp.h"

TCommand::TCommand(const char *Name, const QString &Syntax, const QString &Summary, int MinArguments,
                   int MaxArguments)
    : FName(QString::fromLatin1(Name)), FSyntax(Syntax), FSummary(Summary), FMinArguments(MinArguments),
      FMaxArguments(MaxArguments)
{
}

QString TCommand::HelpText() const
{
  // An empty syntax leaves no trailing space after the name.
  QString Text = TCliHelp::UsageLine(FName + (FSyntax.isEmpty() ? QString() : u' ' + FSyntax)) + u'\n';
  Text += u'\n' + FSummary + u'\n';
  if (!FDetails.isEmpty()) Text += u'\n' + FDetails + u'\n';
  if (!FOptions.isEmpty()) Text += u'\n' + TCliHelp::OptionsBlock(TCliHelp::OptionsTitle(), FOptions);
  Text += u'\n' + TCliHelp::GlobalOptionsNote() + u'\n';
  return Text;
}
