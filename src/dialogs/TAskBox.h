#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

// Message boxes whose buttons carry the program's own Chinese captions ("替换", "全部替换",
// "保存", "不保存", ...), for questions with more answers than yes and no, and messages with a
// long list behind the toolkit's "Show Details..." button. Shown through TDialogSeam.
// User-interface thread only.
class TAskBox {
public:
  // The index in Buttons of the answer; Escape and the close button choose EscapeButton.
  static int Ask(QWidget *Parent, QMessageBox::Icon Icon, const QString &Title, const QString &Text,
                 const QStringList &Buttons, int DefaultButton, int EscapeButton,
                 const QString &Details = {});
  // A message with one button, "确定".
  static void Tell(QWidget *Parent, QMessageBox::Icon Icon, const QString &Title, const QString &Text,
                   const QString &Details = {});
};
