#include "dialogs/TDialogSeam.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
  // Tests run on the offscreen platform, also when ctest lists them without the test environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  // Every dialog is answered from the queue a test fills; one without an answer fails the test.
  TDialogSeam::SetTesting([](const QString &Message) { ADD_FAILURE() << Message.toStdString(); });
  return RUN_ALL_TESTS();
}
