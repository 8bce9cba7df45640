/*
 * Tests the code-style options form, which edits one highlighter attribute of a TSynPasSyn at a
 * time and saves it to a TqvIniFile. Picking an attribute in the combo box loads its text colour,
 * background and font style into the controls; the colour buttons go through the colour dialog of
 * TDialogSeam; only the apply button copies the dialog's values into the highlighter and into an
 * ini section named after the attribute. The fixture wires the form to its own highlighter and ini
 * document, with helpers that pick an attribute as a user would and read back saved entries and
 * ticked style boxes.
 */
#include "dialogs/TStyleOptionsForm.h"
#include "DialogTest.h"
#include "model/TCodeStyle.h"
#include "settings/TqvIniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

class TStyleOptionsFormTest : public TDialogTest {
protected:
  // The section's entries as "key=value" lines.
  QStringList Entries(const QString &Section) const
  {
    // An absent section gives an empty list; otherwise the section text is split at CRLF and its
    // first line, the header, is dropped.
    const int I = Ini.GetSectionIndex(Section);
    if (I < 0) return {};
    QStringList Lines = Ini.GetSection(I)->ToString().split(QStringLiteral("\r\n"));
    Lines.removeFirst(); // the header
    return Lines;
  }

  void Choose(const QString &Name)
  {
    const int Index = Form.Cb_CodeStyle->findText(Name);
    ASSERT_GE(Index, 0);
    Form.Cb_CodeStyle->setCurrentIndex(Index);
    // setCurrentIndex emits currentIndexChanged but not activated, so activated is emitted here as
    // a user's pick would.
    emit Form.Cb_CodeStyle->activated(Index); // as when the user picks it
  }

  TFontStyles Marks() const
  {
    // Packs the ticked boxes into TFontStyles, e.g. Bold and Underline ticked give fsBold |
    // fsUnderline.
    return (Form.Cb_Bold->isChecked() ? fsBold : 0) | (Form.Cb_Italic->isChecked() ? fsItalic : 0) |
           (Form.Cb_Underline->isChecked() ? fsUnderline : 0) |
           (Form.Cb_StrikeOut->isChecked() ? fsStrikeOut : 0);
  }

  // PasSyn and Ini are declared before Form so they are built before the form takes their
  // addresses and destroyed after it.
  TSynPasSyn PasSyn;
  TqvIniFile Ini;
  TStyleOptionsForm Form{&PasSyn, &Ini};
};

} // namespace

TEST_F(TStyleOptionsFormTest, LayoutCaptionsAndTabOrder)
{
  EXPECT_EQ(Form.windowTitle(), QStringLiteral("代码字体设置"));
  EXPECT_EQ(Form.size(), QSize(284, 125));
  // Equal minimum and maximum sizes keep the form at a fixed size.
  EXPECT_EQ(Form.minimumSize(), Form.maximumSize());
  EXPECT_FALSE(Form.isModal());
  struct TPlace {
    QWidget *W;
    QRect Rect;
    QString Caption;
  };
  const TPlace Places[] = {
      {Form.Label1, {8, 10, 31, 13}, QStringLiteral("更改: ")},
      {Form.Cb_CodeStyle, {40, 8, 155, 21}, {}},
      {Form.Btn_OK, {206, 8, 75, 21}, QStringLiteral("应用")},
      {Form.qvGroupBox, {0, 32, 284, 93}, QStringLiteral("调整")},
      {Form.Label2, {8, 40, 43, 13}, QStringLiteral("字体色: ")},
      {Form.PCodeColor, {56, 37, 21, 21}, {}},
      {Form.Btn_SelectCodeColor, {83, 37, 54, 21}, QStringLiteral("选择")},
      {Form.Label3, {152, 40, 43, 13}, QStringLiteral("背景色: ")},
      {Form.PBkColor, {200, 37, 21, 21}, {}},
      {Form.Btn_SelectBkColor, {227, 37, 54, 21}, QStringLiteral("选择")},
      {Form.Cb_Bold, {8, 64, 43, 17}, QStringLiteral("粗体")},
      {Form.Cb_Italic, {66, 64, 43, 17}, QStringLiteral("斜体")},
      {Form.Cb_Underline, {128, 64, 55, 17}, QStringLiteral("下划线")},
      {Form.Cb_StrikeOut, {201, 64, 68, 17}, QStringLiteral("加删除线 ")},
  };
  // Every widget must sit at its exact rectangle and have an accessible name; a caption is checked
  // only where one is listed, read from whichever of label, button or group box the widget is.
  for (const auto &P : Places) {
    const auto Name = P.W->objectName().toStdString();
    EXPECT_EQ(P.W->geometry(), P.Rect) << Name;
    EXPECT_FALSE(P.W->accessibleName().isEmpty()) << Name;
    if (P.Caption.isEmpty()) continue;
    QString Caption;
    if (auto *L = qobject_cast<QLabel *>(P.W)) Caption = L->text();
    if (auto *B = qobject_cast<QAbstractButton *>(P.W)) Caption = B->text();
    if (auto *G = qobject_cast<QGroupBox *>(P.W)) Caption = G->title();
    EXPECT_EQ(Caption, P.Caption) << Name;
  }
  // A sample of widgets that must be children of the group box.
  for (QWidget *W : std::initializer_list<QWidget *>{Form.Label2, Form.PCodeColor, Form.Cb_StrikeOut})
    EXPECT_EQ(W->parentWidget(), Form.qvGroupBox);
  EXPECT_FALSE(Form.Cb_CodeStyle->isEditable());

  const QList<QWidget *> Order{Form.Cb_CodeStyle,      Form.Btn_OK,      Form.Btn_SelectCodeColor,
                               Form.Btn_SelectBkColor, Form.Cb_Bold,     Form.Cb_Italic,
                               Form.Cb_Underline,      Form.Cb_StrikeOut};
  QList<QWidget *> Chain;
  // Walks the focus chain once round from the combo box, keeping only the listed widgets, so
  // labels and other widgets in between do not disturb the compared order.
  QWidget *W = Form.Cb_CodeStyle;
  do {
    if (Order.contains(W)) Chain.append(W);
    W = W->nextInFocusChain();
  } while (W != Form.Cb_CodeStyle);
  EXPECT_EQ(Chain, Order);
}

TEST_F(TStyleOptionsFormTest, ShowsTheLookOfTheChosenAttribute)
{
  // Before the first show nothing is loaded, so both colours read as clBlack.
  EXPECT_EQ(Form.CodeColor(), clBlack);
  EXPECT_EQ(Form.BkColor(), clBlack);
  // Showing fills the combo with the twelve attributes and loads the first one, Asm.
  Form.show();
  ASSERT_EQ(Form.Cb_CodeStyle->count(), 12);
  EXPECT_EQ(Form.Cb_CodeStyle->itemText(0), "Asm");
  EXPECT_EQ(Form.Cb_CodeStyle->itemText(11), "Symbol");
  EXPECT_EQ(Form.Cb_CodeStyle->currentText(), "Asm");
  EXPECT_EQ(Form.CodeColor(), 8388863);
  EXPECT_EQ(Form.BkColor(), 0);
  EXPECT_EQ(Marks(), 0);
  // The swatch takes the TColor with red in the low byte: 8388863 is 255 + 0*256 + 128*65536,
  // giving QColor(255, 0, 128).
  EXPECT_EQ(Form.PCodeColor->palette().color(QPalette::Window), QColor(255, 0, 128));

  struct TCase {
    const char *Name;
    TColor Text, Bk;
    TFontStyles Marks;
  };
  // Each row is an attribute and the colours and style boxes it must load into the controls.
  const TCase Cases[] = {
      {"Key", 16723350, 0, fsBold},
      {"Directive", 33023, 0, fsItalic},
      {"String", 65535, clNone, 0},
  };
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.Name);
    Choose(QString::fromLatin1(C.Name));
    EXPECT_EQ(Form.CodeColor(), C.Text);
    EXPECT_EQ(Form.BkColor(), C.Bk);
    EXPECT_EQ(Marks(), C.Marks);
  }
  EXPECT_EQ(Ini.Count(), 0); // showing writes nothing
}

TEST_F(TStyleOptionsFormTest, ColourDialogOpensOnTheLastChosenColour)
{
  Form.show();
  // A picked colour is packed into a TColor as red + green*256 + blue*65536.
  TDialogSeam::QueueColor(QColor(10, 20, 30));
  QTest::mouseClick(Form.Btn_SelectCodeColor, Qt::LeftButton);
  EXPECT_EQ(Form.CodeColor(), 10 + 20 * 256 + 30 * 65536);
  TDialogSeam::QueueColor(std::nullopt); // cancelled: nothing changes
  QTest::mouseClick(Form.Btn_SelectBkColor, Qt::LeftButton);
  // The cancelled background pick leaves the background at 0.
  EXPECT_EQ(Form.BkColor(), 0);
  TDialogSeam::QueueColor(QColor(1, 2, 3));
  QTest::mouseClick(Form.Btn_SelectBkColor, Qt::LeftButton);
  EXPECT_EQ(Form.BkColor(), 1 + 2 * 256 + 3 * 65536);
  // The first dialog opens black; later ones open on the last colour picked, (10, 20, 30),
  // whichever button opens them and even after the cancel.
  const auto Shown = TDialogSeam::TakeShown();
  ASSERT_EQ(Shown.size(), 3u);
  EXPECT_EQ(Shown[0].Color, QColor(Qt::black)); // not preset from the swatch
  EXPECT_EQ(Shown[1].Color, QColor(10, 20, 30));
  EXPECT_EQ(Shown[2].Color, QColor(10, 20, 30));

  // Switching attributes without applying drops the picked colours.
  Choose(QStringLiteral("Char"));
  // Choosing another attribute reloads from the highlighter, dropping the unapplied picks; the
  // highlighter's Asm colour is untouched.
  EXPECT_EQ(Form.CodeColor(), 65535);
  EXPECT_EQ(Form.BkColor(), 0);
  EXPECT_EQ(PasSyn.AsmAttri().Foreground(), 8388863);
}

TEST_F(TStyleOptionsFormTest, ApplyChangesTheHighlighterAndTheSettings)
{
  // Autosave is turned off; the test checks the document held in memory.
  Ini.SetAutoSave(false);
  // An unrelated section and an existing Key section show where new sections go and that existing
  // ones are reused.
  Ini.LoadFromText(QStringLiteral("[DB3File]\r\nFile=a.db3\r\n[Key]\r\nBkColor=0\r\n"));
  QSignalSpy Changed(&PasSyn, &TSynPasSyn::Changed);
  Form.show();
  Choose(QStringLiteral("Comment"));
  Form.Cb_Italic->setChecked(true);
  EXPECT_EQ(PasSyn.CommentAttri().Style(), 0); // only the dialog changes until applied
  // Apply copies the dialog's values into the highlighter, which emits Changed, and writes the
  // Comment section.
  QTest::mouseClick(Form.Btn_OK, Qt::LeftButton);
  EXPECT_EQ(PasSyn.CommentAttri().Style(), fsItalic);
  EXPECT_EQ(PasSyn.CommentAttri().Foreground(), 16744448);
  EXPECT_GE(Changed.size(), 1);                                             // the open editor redraws
  EXPECT_EQ(Ini.GetSections(), QStringList({"DB3File", "Key", "Comment"})); // added at the end
  // FontStyle lists Bold, Italic, Underline and StrikeOut in that order, each followed by a bar,
  // so Italic alone gives False|True|False|False|.
  EXPECT_EQ(Entries(QStringLiteral("Comment")),
            QStringList({"BkColor=0", "TextColor=16744448", "FontStyle=False|True|False|False|"}));

  // Applying again replaces the values in the same section.
  Form.Cb_Italic->setChecked(false);
  Form.Cb_Bold->setChecked(true);
  // Btn_OKClick is the apply slot, called directly from here on.
  Form.Btn_OKClick();
  EXPECT_EQ(Ini.GetSections(), QStringList({"DB3File", "Key", "Comment"}));
  EXPECT_EQ(Entries(QStringLiteral("Comment")),
            QStringList({"BkColor=0", "TextColor=16744448", "FontStyle=True|False|False|False|"}));

  // An existing section is used where it stands.
  Choose(QStringLiteral("Key"));
  Form.Btn_OKClick();
  EXPECT_EQ(Ini.GetSections(), QStringList({"DB3File", "Key", "Comment"}));
  EXPECT_EQ(Entries(QStringLiteral("Key")),
            QStringList({"BkColor=0", "TextColor=16723350", "FontStyle=True|False|False|False|"}));

  // "String" applied without picking a background keeps "no colour".
  Choose(QStringLiteral("String"));
  Form.Cb_StrikeOut->setChecked(true);
  Form.Btn_OKClick();
  EXPECT_EQ(PasSyn.StringAttri().Background(), clNone);
  // The String section stores BkColor as 536870911, matching the clNone background kept in the
  // highlighter.
  EXPECT_EQ(Ini.ReadInteger(QStringLiteral("String"), QStringLiteral("BkColor"), 0), 536870911);
  EXPECT_TRUE(Form.isVisible()); // the dialog stays open
}

TEST_F(TStyleOptionsFormTest, AppliedStyleReturnsAtTheNextStart)
{
  Ini.SetAutoSave(false);
  Form.show();
  Choose(QStringLiteral("Comment"));
  Form.Cb_Italic->setChecked(true);
  Form.Btn_OKClick();

  // The next start reads the saved document into a fresh highlighter.
  TqvIniFile Next;
  Next.SetAutoSave(false);
  // The saved document is carried through its text into a second ini, as a fresh start would read
  // it.
  Next.LoadFromText(Ini.ToText());
  TSynPasSyn Fresh;
  // NewCodeStyle binds the Comment section to the fresh highlighter; SetTextStyle selects the
  // attribute that ReadIni fills.
  const auto Style = NewCodeStyle(Next.GetSection(Next.GetSectionIndex(QStringLiteral("Comment"))), &Fresh);
  Style->SetTextStyle(ptsCommentAttri);
  Style->ReadIni();
  EXPECT_EQ(Fresh.CommentAttri().Style(), fsItalic);
}

TEST_F(TStyleOptionsFormTest, ReopeningShowsWhatItShowedLast)
{
  Form.show();
  Choose(QStringLiteral("Hex"));
  Form.Cb_Underline->setChecked(true);
  TDialogSeam::QueueColor(QColor(9, 9, 9));
  // Slot called directly; the queued colour becomes the background.
  Form.Btn_SelectBkColorClick();
  Form.close();
  EXPECT_FALSE(Form.isVisible());
  PasSyn.HexAttri().SetForeground(123); // a later showing does not reread the look
  Form.show();
  EXPECT_EQ(Form.Cb_CodeStyle->currentText(), "Hex");
  EXPECT_TRUE(Form.Cb_Underline->isChecked());
  EXPECT_EQ(Form.BkColor(), 9 + 9 * 256 + 9 * 65536);
  // CodeColor keeps the value loaded when Hex was chosen, 16777215, that is 255 + 255*256 +
  // 255*65536, not the 123 set later.
  EXPECT_EQ(Form.CodeColor(), 16777215);
}
