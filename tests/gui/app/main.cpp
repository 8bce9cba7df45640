#include "AppTest.h"

#include "app/TSnipporaApplication.h"
#include "concurrency/FiberPool.h"
#include "dialogs/TDialogSeam.h"
#include "support/TScratchFolder.h"

#include <gtest/gtest.h>

QStringList ReportedFailures;

#if defined(__SANITIZE_THREAD__)
// Qt's libraries are not built with the thread sanitizer: their locks and reference counts are
// invisible to it, so what Qt does under its own locks would be reported as races.
extern "C" const char *__tsan_default_suppressions()
{
  return "called_from_lib:libQt6Core.so.6\n"
         "called_from_lib:libQt6Gui.so.6\n"
         "called_from_lib:libQt6Widgets.so.6\n"
         "race:QMetaObject::invokeMethodImpl\n";
}
#endif

int main(int argc, char **argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Before any thread starts: mounts the tests make stay theirs.
  TScratchFolder::EnterPrivateMounts();
  CreateFiberPool(4);
  int Result = 0;
  {
    TSnipporaApplication App(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Failures that leave a handler are recorded instead of shown; every dialog is answered from
    // the queue a test fills.
    TSnipporaApplication::SetExceptionHandler([](const QString &Message) { ReportedFailures.append(Message); });
    TDialogSeam::SetTesting([](const QString &Message) { ADD_FAILURE() << Message.toStdString(); });
    Result = RUN_ALL_TESTS();
    FreeFiberPool();
  }
  return Result;
}
