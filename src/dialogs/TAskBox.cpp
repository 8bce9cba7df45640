/*
 * Builds a TMessageRequest from plain captions and passes it to TDialogSeam::Message, which
 * returns the index of the chosen button; Tell is Ask with one translated button whose answer is
 * ignored.
 */
#include "TAskBox.h"

#include "dialogs/TDialogSeam.h"

#include <QCoreApplication>

int TAskBox::Ask(QWidget *Parent, QMessageBox::Icon Icon, const QString &Title, const QString &Text,
                 const QStringList &Buttons, int DefaultButton, int EscapeButton, const QString &Details)
{
  TMessageRequest Request;
  Request.Parent = Parent;
  Request.Icon = Icon;
  Request.Title = Title;
  Request.Text = Text;
  Request.Details = Details;
  for (int I = 0; I < Buttons.size(); ++I) {
    // The escape index wins over the default one when they are the same. Example: three buttons,
    // DefaultButton 0, EscapeButton 2 give AcceptRole, ActionRole, RejectRole.
    const QMessageBox::ButtonRole Role = I == EscapeButton    ? QMessageBox::RejectRole
                                         : I == DefaultButton ? QMessageBox::AcceptRole
                                                              : QMessageBox::ActionRole;
    // NoButton as the standard button makes TDialogSeam add a button with this caption and role
    // rather than a toolkit button.
    Request.Buttons.append({QMessageBox::NoButton, Buttons[I], Role});
  }
  Request.DefaultButton = DefaultButton;
  Request.EscapeButton = EscapeButton;
  return TDialogSeam::Message(Request);
}

void TAskBox::Tell(QWidget *Parent, QMessageBox::Icon Icon, const QString &Title, const QString &Text,
                   const QString &Details)
{
  //: OK (the button of a message)
  Ask(Parent, Icon, Title, Text, {QCoreApplication::translate("TAskBox", "确定")}, 0, 0, Details);
}
