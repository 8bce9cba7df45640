#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QWidget>

#include <algorithm>

// Small helpers shared by the dialogs' layouts. User-interface thread.
class TFormHelpers {
public:
  // Gives a control its object name (for the program) and accessible name (for screen readers and
  // automation); returns the control.
  template <typename T> static T *Named(T *Control, const char *Name, const QString &Accessible)
  {
    Control->setObjectName(QString::fromLatin1(Name));
    Control->setAccessibleName(Accessible);
    return Control;
  }

  // A caption wider than the room the fixed layout gives it (a translation) is moved left, so that
  // it ends where its control starts; one that fits stays where it is.
  static void FitCaption(QWidget *Caption, const QWidget *Control, int Gap = 0)
  {
    const int Right = Control->x() - Gap;
    if (Caption->x() + Caption->width() > Right)
      Caption->move(std::max(0, Right - Caption->width()), Caption->y());
  }

  // Centres a window on the screen it is on (the primary screen when it has none yet).
  static void CenterOnScreen(QWidget *Window)
  {
    const QScreen *S = Window->screen() ? Window->screen() : QGuiApplication::primaryScreen();
    if (!S) return;
    const QRect Frame = Window->frameGeometry();
    Window->move(S->availableGeometry().center() - QPoint(Frame.width() / 2, Frame.height() / 2));
  }
};
