/*
 * Checks that message texts are cut to 80 characters, with dots added at the end for plain text
 * and at the start for paths.
 */
#include "model/MessageCut.h"

#include "QtPrinters.h"
#include <gtest/gtest.h>

namespace {

TEST(MessageCut, TextsLongerThan80CharactersAreCutWithDots)
{
  const QString Emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units, one character
  struct Case {
    QString Text;
    QString Cut;
    QString PathCut;
  };
  // The path case keeps the end: 67 "d"s plus the 13 characters of "/CodeData.db3" make 80. The
  // plain cut keeps 11 characters of "/home/user/" plus 69 "d"s.
  const Case Cases[] = {
      {QString(80, u'a'), QString(80, u'a'), QString(80, u'a')},
      {QString(81, u'a'), QString(80, u'a') + "...", "..." + QString(80, u'a')},
      {QString(), QString(), QString()},
      // Counted in characters; a pair of surrogates is never split.
      {Emoji.repeated(81), Emoji.repeated(80) + "...", "..." + Emoji.repeated(80)},
      {"/home/user/" + QString(100, u'd') + "/CodeData.db3", "/home/user/" + QString(69, u'd') + "...",
       "..." + QString(67, u'd') + "/CodeData.db3"},
  };
  for (const Case &C : Cases) {
    EXPECT_EQ(CutForMessage(C.Text), C.Cut);
    EXPECT_EQ(CutPathForMessage(C.Text), C.PathCut);
  }
  // Any long text comes out as 80 characters plus 3 dots.
  EXPECT_EQ(CutForMessage(QString(2 * 1024 * 1024, u'x')).size(), 83);
}

} // namespace
