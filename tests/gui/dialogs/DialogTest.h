#pragma once

#include "dialogs/TDialogSeam.h"

#include <QString>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString &S, std::ostream *Os)
{
  *Os << '"' << S.toStdString() << '"';
}

// Base of the dialog tests: a clean seam before each test, and no answer left over after it
// (a left-over answer means a dialog the test expected was never shown).
class TDialogTest : public ::testing::Test {
protected:
  void SetUp() override { TDialogSeam::Reset(); }
  void TearDown() override
  {
    EXPECT_EQ(TDialogSeam::PendingAnswers(), 0) << "a queued answer was not used";
    TDialogSeam::Reset();
  }
};
