#include "AppTest.h"

#include "app/TSnipporaApplication.h"
#include "concurrency/FiberPool.h"
#include "dialogs/TDialogSeam.h"
#include "support/TScratchFolder.h"

#include <gtest/gtest.h>

QStringList ReportedFailures;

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
