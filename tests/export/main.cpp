#include "support/TScratchFolder.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
  // Before any thread starts: mounts the tests make stay theirs.
  TScratchFolder::EnterPrivateMounts();
  QCoreApplication App(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
