/*
 * Tests the about dialog and its hyperlink label. TqvAboutDialog builds a window and runs it
 * modally through TDialogSeam::Exec, so each test queues a handler that inspects the window while
 * it is open, reaching the text, link and image labels through the dialog. TqvLabelLink opens
 * links through a hook, which TOpenRecorder replaces for the length of a test so that clicks are
 * recorded instead of acted on.
 */
#include "dialogs/TqvAboutDialog.h"
#include "DialogTest.h"
#include "dialogs/TqvLabelLink.h"
#include "dialogs/TqvLabelText.h"

#include <QDialog>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

// One recorded open: link type, link and browser argument as passed to the hook.
struct TOpened {
  TqvLinkType Type;
  QString Link;
  QString Browser;
};

// Records the links a test opens instead of starting a browser.
class TOpenRecorder {
public:
  TOpenRecorder()
  {
    // The hook captures this, so the recorder must outlive every click it records.
    TqvLabelLink::SetOpenHook([this](TqvLinkType T, const QString &L, const QString &B) {
      Opened.push_back({T, L, B});
    });
  }
  // Clearing the hook keeps later code from calling into a destroyed recorder.
  ~TOpenRecorder() { TqvLabelLink::SetOpenHook(nullptr); }
  std::vector<TOpened> Opened;
};

} // namespace

using TAboutTest = TDialogTest;

TEST_F(TAboutTest, ProgramAboutBoxLayout)
{
  TqvAboutDialog About;
  EXPECT_EQ(About.Caption(), QStringLiteral("关于."));
  // Seven text lines whose captions SetupProgramAboutDialog extends with values, as the handler
  // later checks.
  EXPECT_EQ(About.Text().size(), 7);
  EXPECT_EQ(About.Text()[0], QStringLiteral("软件: "));
  EXPECT_EQ(About.Text()[1], QStringLiteral("版本: "));
  SetupProgramAboutDialog(About);
  QSignalSpy Shown(&About, &TqvAboutDialog::OnShow);
  QSignalSpy Hidden(&About, &TqvAboutDialog::OnHide);

  QDialog *First = nullptr;
  // Two rounds check that a second Show reuses the same window and emits OnShow and OnHide again.
  for (int Round = 0; Round < 2; ++Round) {
    SCOPED_TRACE(Round);
    TDialogSeam::QueueExec([&](QDialog *F) {
      if (!First) First = F;
      EXPECT_EQ(F, First); // a second Show reuses the window
      EXPECT_TRUE(F->isModal() || F->isVisible());
      EXPECT_EQ(F->windowTitle(), QStringLiteral("关于."));
      EXPECT_EQ(F->frameGeometry().size(), QSize(318, 158));
      EXPECT_TRUE(F->windowFlags() & Qt::WindowStaysOnTopHint);
      EXPECT_FALSE(F->windowFlags() & Qt::WindowMinimizeButtonHint);
      EXPECT_FALSE(F->windowFlags() & Qt::WindowMaximizeButtonHint);
      const QRect Desk = F->screen()->availableGeometry();
      // Centred on the screen's available area, allowing one pixel for rounding.
      EXPECT_LE(std::abs(F->frameGeometry().center().x() - Desk.center().x()), 1);
      EXPECT_LE(std::abs(F->frameGeometry().center().y() - Desk.center().y()), 1);

      auto *Text = About.TextLabel();
      ASSERT_TRUE(Text);
      EXPECT_EQ(Text->parent(), F);
      EXPECT_EQ(Text->pos(), QPoint(8, 8));
      EXPECT_EQ(Text->Lines().size(), 7);
      EXPECT_TRUE(Text->Lines()[0].startsWith(QStringLiteral("软件: Snippora")));
      EXPECT_TRUE(Text->Lines()[1].startsWith(QStringLiteral("版本: ")));
      EXPECT_EQ(Text->text(), Text->Lines().join('\n'));
      EXPECT_EQ(Text->font().pixelSize(), 11);
      EXPECT_EQ(Text->font().family(), "Tahoma");

      auto *Link = About.LinkLabel();
      ASSERT_TRUE(Link);
      EXPECT_TRUE(Link->isVisibleTo(F));
      EXPECT_EQ(Link->Link(), About.LinkWeb());
      // The link sits 15 pixels in from the right edge and 50 up from the bottom of the 318 by 158
      // frame.
      EXPECT_EQ(Link->pos(), QPoint(318 - Link->width() - 15, 158 - 50));
      EXPECT_TRUE(F->rect().contains(Link->geometry()));
      EXPECT_FALSE(About.ImageLabel()); // no picture
      EXPECT_EQ(F->findChildren<TqvLabelText *>().size(), 1);
      EXPECT_EQ(F->findChildren<TqvLabelLink *>().size(), 1);
    });
    About.Show();
    // Show returns only once the window has closed and been hidden.
    EXPECT_FALSE(About.Form()->isVisible());
  }
  EXPECT_EQ(Shown.size(), 2);
  EXPECT_EQ(Hidden.size(), 2);
  EXPECT_FALSE(About.Wave().Playing());
}

TEST_F(TAboutTest, LinkHoverColoursAndClick)
{
  TOpenRecorder Recorder;
  QWidget Host;
  TqvLabelLink Link(&Host);
  Link.SetCaption(QStringLiteral("项目主页"));
  Link.SetLink(QStringLiteral("https://www.example.org/a"));
  Host.show();

  // Reads the text colour the label's palette holds at the moment of the call.
  const auto Colour = [&] { return Link.palette().color(QPalette::WindowText); };
  EXPECT_EQ(Colour(), QColor(36, 146, 255));
  EXPECT_TRUE(Link.font().underline());
  // No cursor is set until the mouse enters.
  EXPECT_FALSE(Link.testAttribute(Qt::WA_SetCursor));

  // Enter and leave events sent straight to the label switch the hover look without a real mouse.
  QEnterEvent Enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  QApplication::sendEvent(&Link, &Enter);
  EXPECT_EQ(Colour(), QColor(255, 26, 140));
  EXPECT_FALSE(Link.font().underline());
  EXPECT_EQ(Link.cursor().shape(), Qt::PointingHandCursor);

  QEvent Leave(QEvent::Leave);
  QApplication::sendEvent(&Link, &Leave);
  EXPECT_EQ(Colour(), QColor(36, 146, 255));
  EXPECT_TRUE(Link.font().underline());
  EXPECT_NE(Link.cursor().shape(), Qt::PointingHandCursor);

  // Only the left button opens the link; it reaches the hook as a URL with an empty browser.
  QTest::mouseClick(&Link, Qt::RightButton);
  EXPECT_TRUE(Recorder.Opened.empty());
  QTest::mouseClick(&Link, Qt::LeftButton);
  ASSERT_EQ(Recorder.Opened.size(), 1u);
  EXPECT_EQ(Recorder.Opened[0].Type, TyURL);
  EXPECT_EQ(Recorder.Opened[0].Link, "https://www.example.org/a");
  EXPECT_EQ(Recorder.Opened[0].Browser, "");
}

TEST_F(TAboutTest, UrlLinkNeedsHttp)
{
  struct TCase {
    const char *Value;
    const char *After;
  };
  // A URL link accepts only values with an http scheme in any letter case; anything else, empty
  // included, leaves the previous link in place.
  const TCase Cases[] = {
      {"www.example.org", "https://old.example.org"},
      {"HtTp://other.example.org", "HtTp://other.example.org"},
      {"", "https://old.example.org"},
  };
  for (const auto &C : Cases) {
    TqvLabelLink Link;
    Link.SetLink(QStringLiteral("https://old.example.org"));
    Link.SetLink(QString::fromUtf8(C.Value));
    EXPECT_EQ(Link.Link(), C.After) << C.Value;
  }
  TqvLabelLink Mail;
  // Mail links skip the http check.
  Mail.SetLinkType(TyMail);
  Mail.SetLink(QStringLiteral("someone@example.org"));
  EXPECT_EQ(Mail.Link(), "someone@example.org");
}

TEST_F(TAboutTest, PictureWidensTheWindowAndReportsClicks)
{
  TqvAboutDialog About;
  QPixmap Picture(40, 30);
  Picture.fill(Qt::red);
  About.SetImage(Picture);
  About.SetOptions(aoImage | aoWebLink);
  About.SetHeight(100);
  // A short RIFF header is enough for Playing to turn true while the window is open.
  About.Wave().SetData(QByteArray("RIFF"));
  About.SetWavePlay(true);
  QSignalSpy Clicks(&About, &TqvAboutDialog::OnImageClick);
  bool Playing = false;
  TDialogSeam::QueueExec([&](QDialog *F) {
    // Frame is the border and title size, the difference between frame and client sizes, so the
    // expected size holds under any window decoration.
    const QSize Frame = F->frameGeometry().size() - F->size();
    EXPECT_EQ(F->frameGeometry().size(),
              QSize(40 + 318 + Frame.width() + 16, 30 + 100 + Frame.height() + 16));
    ASSERT_TRUE(About.ImageLabel());
    EXPECT_EQ(About.ImageLabel()->geometry(), QRect(8, 8, 40, 30));
    // The text moves to x 60, right of the picture that spans x 8 to 48.
    EXPECT_EQ(About.TextLabel()->pos(), QPoint(60, 8));
    // Clicking the picture emits OnImageClick; Playing is read while the window is still open.
    QTest::mouseClick(About.ImageLabel(), Qt::LeftButton);
    Playing = About.Wave().Playing();
  });
  About.Show();
  EXPECT_EQ(Clicks.size(), 1);
  EXPECT_TRUE(Playing);                 // the sound plays while the window is open
  EXPECT_FALSE(About.Wave().Playing()); // and stops when it closes
}
