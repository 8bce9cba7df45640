#include "dialogs/TDialogSeam.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
  QApplication App(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  // Every dialog is answered from the queue a test fills; one without an answer fails the test.
  TDialogSeam::SetTesting([](const QString &Message) { ADD_FAILURE() << Message.toStdString(); });
  return RUN_ALL_TESTS();
}
