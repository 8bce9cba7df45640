/*
 * Tests the editor and its line list: how text splits into lines and joins back, loading by
 * byte-order mark while remembering the line break, and saving the same bytes back. It also covers
 * Scintilla styles and strike-out indicators following the highlighter's attributes, lazy styling
 * as lines are shown, colour mapping, the clipboard, keys, the modified flag and selecting by line
 * and index. Helpers read Scintilla's state through SciSend and build the expected styles from the
 * Pascal tokenizer, so the editor's highlighting is checked against the tokenizer itself. Tests
 * that check styling show the editor and process events, because styling happens when lines are
 * painted.
 */
#include "components/TSynEdit.h"
#include "components/SciSend.h"
#include "components/TColorMap.h"
#include "components/TSynGutter.h"
#include "components/TSynPasLexer.h"
#include "model/TCustomMemoryStream.h"
#include "model/TStringLines.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A read-only stream over bytes owned by the test.
class TByteStream : public TCustomMemoryStream {
public:
  // The pointer given to the base class is FBytes' own data. FBytes is never changed afterwards,
  // so the memory stays valid for the stream's lifetime whatever the caller does with its array.
  explicit TByteStream(const QByteArray &Bytes) : FBytes(Bytes)
  {
    SetPointerInternal(FBytes.constData(), FBytes.size());
  }
  // Writing throws, so the stream is read-only and loading can only read from it.
  qint64 Write(const void *, qint64) override { throw EStreamError("Stream write error"); }

private:
  QByteArray FBytes;
};

// A non-breaking space; tests use it to check that it survives as U+00A0 and does not become a
// plain space.
const QString Nbsp(QChar(0x00A0));

// The mark each Unicode encoding writes. The narrow encoding gets an empty array, so
// startsWith(Bom(Ansi)) holds for any bytes.
QByteArray Bom(TTextEncoding E)
{
  switch (E) {
  case TTextEncoding::Utf8:
    return QByteArray("\xEF\xBB\xBF", 3);
  case TTextEncoding::Utf16LE:
    return QByteArray("\xFF\xFE", 2);
  case TTextEncoding::Utf16BE:
    return QByteArray("\xFE\xFF", 2);
  default:
    return {};
  }
}

QByteArray ReadFile(const QString &Name)
{
  QFile F(Name);
  // A file that cannot be opened reads as a marker text, so it fails even a comparison with an
  // empty expectation such as the one after Clear().
  return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray("<unreadable>");
}

} // namespace

// CR, LF and CRLF each end a line, and a break after the last line adds no line. For example,
// "a\r\n\r\n" gives the lines "a" and "", which join back as "a\r\n", and "a\n\rb" is LF then CR,
// so there are three lines with an empty one in the middle.
TEST(SynEditLines, TextIsTheLinesJoinedByCrLfWithNoneAfterTheLast)
{
  struct TCase {
    QString In;
    QString Text;
    int Count;
  } Cases[] = {
      {"", "", 0},
      {"a", "a", 1},
      {"a\r\nb", "a\r\nb", 2},
      {"a\nb\n", "a\r\nb", 2},
      {"a\rb\r", "a\r\nb", 2},
      {"a\r\n\r\n", "a\r\n", 2},
      {"\r\n", "", 0}, // one empty line reads as the empty text
      {"a\n\rb", "a\r\n\r\nb", 3},
      {"x" + Nbsp + "y\ttab", "x" + Nbsp + "y\ttab", 1},
      {QString::fromUtf8("中文\r\n注释"), QString::fromUtf8("中文\r\n注释"), 2},
  };
  TSynEdit Editor;
  for (const TCase &C : Cases) {
    Editor.Lines().SetText(C.In);
    EXPECT_EQ(Editor.Lines().Text(), C.Text) << C.In.toStdString();
    EXPECT_EQ(Editor.Lines().Count(), C.Count) << C.In.toStdString();
    // Same rules as the plain line list.
    EXPECT_EQ(TStringLines::SplitLines(C.In).join("\r\n"), C.Text);
  }
  Editor.Lines().SetText("one\ntwo");
  // Line indices count from zero.
  EXPECT_EQ(Editor.Lines().Strings(1), "two");
  Editor.Lines().Clear();
  EXPECT_EQ(Editor.Lines().Text(), "");
  EXPECT_EQ(Editor.Lines().Count(), 0);
}

// With a mark, the encoding is taken from it; without one, the bytes are read as the narrow
// encoding. LineBreak is the break found in the bytes, or CRLF when there is none.
TEST(SynEditLines, LoadChoosesTheEncodingByByteOrderMarkAndRemembersTheBreak)
{
  struct TCase {
    QByteArray Bytes;
    TTextEncoding Encoding;
    QString LineBreak;
    QString Text;
  } Cases[] = {
      {"unit A;\r\nend.", TTextEncoding::Ansi, "\r\n", "unit A;\r\nend."},
      {"unit A;\nend.\n", TTextEncoding::Ansi, "\n", "unit A;\r\nend."},
      {"unit A;\rend.", TTextEncoding::Ansi, "\r", "unit A;\r\nend."},
      {"single", TTextEncoding::Ansi, "\r\n", "single"},
      {"", TTextEncoding::Ansi, "\r\n", ""},
      {QByteArray("\xEF\xBB\xBFx\xC2\xA0y\n", 8), TTextEncoding::Utf8, "\n", "x" + Nbsp + "y"},
      {QByteArray("\xFF\xFEh\0i\0\r\0\n\0!\0", 12), TTextEncoding::Utf16LE, "\r\n", "hi\r\n!"},
      {QByteArray("\xFE\xFF\0h\0\r\0!", 8), TTextEncoding::Utf16BE, "\r", "h\r\n!"},
      // Bytes that are not UTF-8 are decoded as the narrow encoding decodes them.
      {"a\xFF\xC0\x80"
       "b\r\nc",
       TTextEncoding::Ansi, "\r\n",
       QString::fromUtf8("a\xFF\xC0\x80"
                         "b\r\nc")},
      // Only the first mark is the file's; a second one is text.
      {"\xEF\xBB\xBF\xEF\xBB\xBFhi", TTextEncoding::Utf8, "\r\n", QChar(0xFEFF) + QString("hi")},
  };
  TSynEdit Editor;
  for (const TCase &C : Cases) {
    // Resetting the text first shows that each load replaces what was there before.
    Editor.Lines().SetText("old text");
    TByteStream Stream(C.Bytes);
    Editor.Lines().LoadFromStream(Stream);
    EXPECT_EQ(Editor.Lines().Text(), C.Text) << C.Bytes.toHex().toStdString();
    EXPECT_EQ(Editor.Lines().Encoding(), C.Encoding) << C.Bytes.toHex().toStdString();
    EXPECT_EQ(Editor.Lines().LineBreak(), C.LineBreak) << C.Bytes.toHex().toStdString();
    // The load reads the stream to its end.
    EXPECT_EQ(Stream.Position(), Stream.Size());
  }
  // Loading takes the rest of the stream from its position.
  TByteStream Stream("skip\xEF\xBB\xBFrest");
  // This skips "skip", so the UTF-8 mark at position 4 is where the load starts and counts as the
  // file's mark: the text is "rest" and the encoding UTF-8.
  Stream.SetPosition(4);
  Editor.Lines().LoadFromStream(Stream);
  EXPECT_EQ(Editor.Lines().Text(), "rest");
  EXPECT_EQ(Editor.Lines().Encoding(), TTextEncoding::Utf8);
  // A loaded text is not an undoable edit.
  EXPECT_FALSE(Editor.isUndoAvailable());
}

TEST(SynEditLines, LoadSplitsLinesAsTheLineListDoes)
{
  const char *const Texts[] = {"",          "\r\n",   "\n",         "\r",      "\n\n",         "\r\r",
                               "a\r\n\r\n", "a\n\rb", "a\r\r\nb\n", "\r\nx\r", "x\ny\rz\r\nw", "end\n\r",
                               "\n\r\n\r"};
  TSynEdit Editor;
  for (const char *T : Texts) {
    // As UTF-8 straight in, and as UTF-16 through the decoder.
    for (const QByteArray &Bytes :
         {QByteArray(T), TAnsiCodec::EncodeText(QString(T), TTextEncoding::Utf16LE, true)}) {
      // Each break sequence is loaded both by the editor and by the plain line list. The editor
      // must give the same text and break.
      Editor.Lines().LoadFromBytes(Bytes.constData(), Bytes.size());
      TStringLines Expected;
      Expected.LoadFromBytes(Bytes.constData(), Bytes.size());
      const std::string Name = Bytes.toHex().toStdString();
      EXPECT_EQ(Editor.Lines().Text(), Expected.Text()) << Name;
      // (A single empty line counts as no line in the editor.)
      if (!Expected.Text().isEmpty()) {
        EXPECT_EQ(Editor.Lines().Count(), Expected.Lines().size()) << Name;
      }
      EXPECT_EQ(Editor.Lines().LineBreak(), Expected.LineBreak()) << Name;
    }
  }
}

// For each encoding and each break, bytes written with their mark (none for the narrow encoding)
// must come back byte for byte after a load and a save. Saving therefore uses the loaded encoding
// and break, not the CRLF that Text() shows.
TEST(SynEditLines, SaveWritesBackTheBytesLoadedPerEncodingAndBreak)
{
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const QString Body = QString::fromUtf8("unit Ü;%1  s := 'a") + Nbsp + QString::fromUtf8("b';%1%1end.");
  TSynEdit Editor;
  for (TTextEncoding E :
       {TTextEncoding::Ansi, TTextEncoding::Utf8, TTextEncoding::Utf16LE, TTextEncoding::Utf16BE}) {
    for (const QString &Break : {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")}) {
      const QByteArray Bytes = TAnsiCodec::EncodeText(Body.arg(Break), E, E != TTextEncoding::Ansi);
      // This guards the setup: EncodeText must have written the mark the loader will see.
      ASSERT_EQ(Bytes.startsWith(Bom(E)), true);
      TByteStream Stream(Bytes);
      Editor.Lines().LoadFromStream(Stream);
      const QString File = Dir.filePath("out.pas");
      Editor.Lines().SaveToFile(File);
      EXPECT_EQ(ReadFile(File), Bytes) << int(E) << " " << Break.toUtf8().toHex().toStdString();

      // A break after the last line is not written back.
      TByteStream Trailing(Bytes + TAnsiCodec::EncodeText(Break, E, false));
      Editor.Lines().LoadFromStream(Trailing);
      Editor.Lines().SaveToFile(File);
      EXPECT_EQ(ReadFile(File), Bytes);
    }
  }
  // Setting the text keeps the encoding and break of the last load.
  Editor.Lines().SetText("a\r\nb");
  // The last load in the loop was UTF-16 BE with a CR break, so "a\r\nb" is saved as UTF-16 BE
  // "a\rb" with its mark.
  Editor.Lines().SaveToFile(Dir.filePath("set.pas"));
  EXPECT_EQ(ReadFile(Dir.filePath("set.pas")), TAnsiCodec::EncodeText(u"a\rb", TTextEncoding::Utf16BE, true));
}

// Saving over a longer file truncates it: 1000 bytes become "short", then an empty list writes an
// empty file. A path that cannot be created raises EFCreateError naming the file.
TEST(SynEditLines, SaveReplacesTheFileOrFailsClearly)
{
  QTemporaryDir Dir;
  const QString File = Dir.filePath("code.pas");
  {
    QFile F(File);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(QByteArray(1000, 'x'));
  }
  TSynEdit Editor;
  Editor.Lines().SetText("short");
  Editor.Lines().SaveToFile(File);
  EXPECT_EQ(ReadFile(File), "short");
  Editor.Lines().Clear();
  Editor.Lines().SaveToFile(File);
  EXPECT_EQ(ReadFile(File), "");

  const QString Missing = Dir.filePath("no/such/folder/code.pas");
  try {
    Editor.Lines().SaveToFile(Missing);
    // Reached only if SaveToFile returned without throwing.
    FAIL() << "no error";
  } catch (const EFCreateError &E) {
    EXPECT_TRUE(E.Message().contains("code.pas")) << E.Message().toStdString();
  }
}

// The style Scintilla holds for each byte of a line.
std::vector<int> StylesOfLine(const TSynEdit &Editor, int Line)
{
  using Sci = QsciScintillaBase;
  std::vector<int> Styles;
  // Scintilla positions are byte offsets into its UTF-8 copy of the text, so the result has one
  // entry per byte, not per character.
  const long Start = SciSend(&Editor, Sci::SCI_POSITIONFROMLINE, Line);
  // The line-end position excludes the line break, so the break's bytes get no entry.
  const long End = SciSend(&Editor, Sci::SCI_GETLINEENDPOSITION, Line);
  for (long P = Start; P < End; ++P)
    Styles.push_back(int(SciSend(&Editor, Sci::SCI_GETSTYLEAT, P)));
  return Styles;
}

// The token kind of each UTF-8 byte of a line, tokenizing the text from its first line.
std::vector<int> ExpectedStylesOfLine(const TSynEdit &Editor, int Line)
{
  TPasLineState State = 0;
  std::vector<TPasToken> Tokens;
  for (int I = 0; I < Line; ++I)
    State = TPasTokenizer::TokenizeLine(Editor.Lines().Strings(I), State, Tokens);
  const QString Text = Editor.Lines().Strings(Line);
  TPasTokenizer::TokenizeLine(Text, State, Tokens);
  std::vector<int> Styles;
  for (const TPasToken &T : Tokens)
    Styles.insert(Styles.end(), QStringView(Text).mid(T.Start, T.Length).toUtf8().size(), int(T.Kind));
  return Styles;
}

// Whether the bytes from Position on are not yet styled.
bool Unstyled(const TSynEdit &Editor, long Position)
{
  // Scintilla has styled everything before SCI_GETENDSTYLED. An end at or below Position means the
  // byte at Position is not yet styled.
  return SciSend(&Editor, QsciScintillaBase::SCI_GETENDSTYLED) <= Position;
}

void ShowEditor(TSynEdit &Editor)
{
  // Styling happens when lines are shown, so tests that check styles need an exposed window.
  // processEvents runs the pending paint. The ASSERT only returns from this helper.
  Editor.resize(400, 300);
  Editor.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Editor));
  QApplication::processEvents();
}

// Scintilla holds the weight QScintilla gives it, negated.
bool StyleBold(const TSynEdit &Editor, int Style)
{
  // DemiBold and heavier count as bold.
  return std::abs(SciSend(&Editor, QsciScintillaBase::SCI_STYLEGETWEIGHT, Style)) >= QFont::DemiBold;
}

QColor StyleColour(const TSynEdit &Editor, unsigned Message, int Style)
{
  // The colour is packed with red in the low byte: 0x0000FF gives QColor(255, 0, 0). This is the
  // same layout as TColor in the colour map test.
  const long C = SciSend(&Editor, Message, Style);
  return QColor(int(C & 0xFF), int((C >> 8) & 0xFF), int((C >> 16) & 0xFF));
}

TEST(SynEdit, AttributeChangesRestyleAtOnce)
{
  using Sci = QsciScintillaBase;
  TSynPasSyn Attributes;
  TSynEdit Editor;
  Editor.SetHighlighter(&Attributes);
  const QString Line = "begin x := 1; end;";
  Editor.Lines().SetText(Line);
  ShowEditor(Editor);

  // The kind the tokenizer gives the first character is the style found there.
  std::vector<TPasToken> Tokens;
  TPasTokenizer::TokenizeLine(Line, 0, Tokens);
  ASSERT_FALSE(Tokens.empty());
  const TPasTokenKind Kind = Tokens.front().Kind;
  const int Style = int(Kind);
  // The style at byte 0 is the number of the first token's kind, which ties attributes, kinds and
  // Scintilla styles together.
  ASSERT_EQ(SciSend(&Editor, Sci::SCI_GETSTYLEAT, 0), Style);
  // Remembered so the test can later show that changing attributes did not restyle any text.
  const long Styled = SciSend(&Editor, Sci::SCI_GETENDSTYLED);

  TSynHighlighterAttributes &A = Attributes.Attribute(Kind);
  A.SetForeground(0x0000FF); // red
  // With clNone as background, the style takes the editor's base colour, as checked two lines
  // down.
  A.SetBackground(clNone);
  A.SetStyle(fsBold | fsUnderline);
  EXPECT_EQ(StyleColour(Editor, Sci::SCI_STYLEGETFORE, Style), QColor(255, 0, 0));
  EXPECT_EQ(StyleColour(Editor, Sci::SCI_STYLEGETBACK, Style), Editor.palette().color(QPalette::Base));
  EXPECT_TRUE(StyleBold(Editor, Style));
  EXPECT_TRUE(SciSend(&Editor, Sci::SCI_STYLEGETUNDERLINE, Style));
  EXPECT_FALSE(SciSend(&Editor, Sci::SCI_STYLEGETITALIC, Style));

  A.SetBackground(0xFF0000); // blue
  A.SetStyle(fsItalic);
  EXPECT_EQ(StyleColour(Editor, Sci::SCI_STYLEGETBACK, Style), QColor(0, 0, 255));
  EXPECT_TRUE(SciSend(&Editor, Sci::SCI_STYLEGETITALIC, Style));
  EXPECT_FALSE(StyleBold(Editor, Style));

  A.SetForeground(clWindowText); // system colours come from the palette
  EXPECT_EQ(StyleColour(Editor, Sci::SCI_STYLEGETFORE, Style),
            QGuiApplication::palette().color(QPalette::Text));
  // Only the look changed: nothing was styled again.
  EXPECT_EQ(SciSend(&Editor, Sci::SCI_GETENDSTYLED), Styled);

  // Style 0 is the first kind's; the default style (the space after the text) keeps the plain font.
  Attributes.Attribute(TPasTokenKind(0)).SetStyle(fsBold | fsItalic);
  EXPECT_TRUE(StyleBold(Editor, 0));
  EXPECT_FALSE(StyleBold(Editor, Sci::STYLE_DEFAULT));
  EXPECT_FALSE(SciSend(&Editor, Sci::SCI_STYLEGETITALIC, Sci::STYLE_DEFAULT));

  // The editor's background shows behind an attribute without a background of its own.
  A.SetBackground(clNone);
  // 0x00FFFF in the low-red layout is yellow, QColor(255, 255, 0). It shows both behind the
  // attribute that has no background and in the default style.
  Editor.SetColor(0x00FFFF);
  EXPECT_EQ(StyleColour(Editor, Sci::SCI_STYLEGETBACK, Style), QColor(255, 255, 0));
  EXPECT_EQ(StyleColour(Editor, Sci::SCI_STYLEGETBACK, Sci::STYLE_DEFAULT), QColor(255, 255, 0));

  // Without attributes the text is plain.
  Editor.SetHighlighter(nullptr);
  // Without a highlighter, every kind's style takes the palette's text colour and the editor's
  // background, with no bold.
  for (int K = 0; K < PasTokenKindCount; ++K) {
    EXPECT_EQ(StyleColour(Editor, Sci::SCI_STYLEGETFORE, K),
              QGuiApplication::palette().color(QPalette::Text));
    EXPECT_EQ(StyleColour(Editor, Sci::SCI_STYLEGETBACK, K), QColor(255, 255, 0));
    EXPECT_FALSE(StyleBold(Editor, K));
  }
}

TEST(SynEdit, StrikeOutMarksTheTokensOfItsKind)
{
  using Sci = QsciScintillaBase;
  TSynPasSyn Attributes;
  TSynEdit Editor;
  Editor.SetHighlighter(&Attributes);
  Editor.Lines().SetText(QString::fromUtf8("x := 1; // 注释\n{ two\nlines }"));
  ShowEditor(Editor);
  // Strike-out is drawn with one indicator per token kind, counted from FirstStrikeIndicator,
  // instead of as a style property.
  const int Indicator = TSynPasLexer::FirstStrikeIndicator + int(TPasTokenKind::Comment);
  auto Struck = [&](long Position) {
    return SciSend(&Editor, Sci::SCI_INDICATORVALUEAT, Indicator, Position) != 0;
  };
  // "x := 1; " is 8 bytes, so the comment starts at byte 8.
  const long Comment = QByteArray("x := 1; ").size();
  const long SecondLine = SciSend(&Editor, Sci::SCI_POSITIONFROMLINE, 1);

  EXPECT_FALSE(Struck(Comment));
  Attributes.CommentAttri().SetStyle(fsStrikeOut);
  QApplication::processEvents(); // the repaint styles again
  EXPECT_FALSE(Struck(0));
  EXPECT_TRUE(Struck(Comment));
  EXPECT_TRUE(Struck(SciSend(&Editor, Sci::SCI_GETLINEENDPOSITION, 0) - 1)); // the last byte of 注
  // Three bytes into the second line is still inside the brace comment that opened on that line,
  // so the strike follows the comment's state across lines.
  EXPECT_TRUE(Struck(SecondLine + 3));
  EXPECT_EQ(SciSend(&Editor, Sci::SCI_INDICGETSTYLE, Indicator), Sci::INDIC_STRIKE);
  Attributes.CommentAttri().SetForeground(0x00FF00);
  // The indicator takes the attribute's foreground colour.
  EXPECT_EQ(StyleColour(Editor, Sci::SCI_INDICGETFORE, Indicator), QColor(0, 255, 0));

  // Typing in a struck-out comment keeps it struck out.
  Editor.SetSelection(Editor.Lines().Text().indexOf("two") - 1, 0);
  QTest::keyClicks(&Editor, "new ");
  QApplication::processEvents();
  EXPECT_TRUE(Struck(SecondLine + 3));

  Attributes.CommentAttri().SetStyle(0);
  // Clearing the style removes the strike from both lines without processEvents being called
  // first.
  EXPECT_FALSE(Struck(Comment));
  EXPECT_FALSE(Struck(SecondLine + 3));
}

TEST(SynEdit, ShownLinesGetTheTokensStylesLazily)
{
  TSynPasSyn Attributes;
  TSynEdit Editor;
  Editor.SetHighlighter(&Attributes);
  ShowEditor(Editor);

  // Each shown line's bytes have the styles of its tokens, in every line's state, whatever the
  // characters' lengths in UTF-8.
  auto Check = [&](int Line) {
    // Lets pending styling run before the styles are compared.
    QApplication::processEvents();
    EXPECT_EQ(StylesOfLine(Editor, Line), ExpectedStylesOfLine(Editor, Line))
        << Editor.Lines().Strings(Line).toStdString();
  };
  // This text mixes single-line and multi-line comments of both kinds, a string, a tab, CJK
  // characters and an emoji, so both line states and UTF-8 byte lengths vary.
  Editor.Lines().SetText(
      QString::fromUtf8("unit A; // 中文\n{ open comment 注释\nstill 😀 comment } s := '引号';\n"
                        "\tend. (* x\n*) asm mov eax, 1 end;"));
  for (int Line = 0; Line < Editor.Lines().Count(); ++Line)
    Check(Line);

  // Typing into a line styles it again, and the lines its new state reaches.
  Editor.SetSelection(0, 0);
  QTest::keyClicks(&Editor, "{ x := 'abc'; ");
  for (int Line = 0; Line < Editor.Lines().Count(); ++Line)
    Check(Line);
  QTest::keyClick(&Editor, Qt::Key_Backspace);
  QTest::keyClicks(&Editor, "}");
  for (int Line = 0; Line < Editor.Lines().Count(); ++Line)
    Check(Line);

  // Far down a long text, what is scrolled into view is styled; what was never shown is not.
  QStringList Many;
  // 5000 pairs make 10000 lines. Each pair opens a brace comment that the next line closes, so
  // every line's styles depend on the state of the line before.
  for (int I = 0; I < 5000; ++I)
    Many << QString("procedure P%1; begin end; { %1").arg(I) << "}";
  Editor.Lines().SetText(Many.join('\n'));
  QApplication::processEvents();
  const long Middle = SciSend(&Editor, QsciScintillaBase::SCI_POSITIONFROMLINE, 5000);
  EXPECT_TRUE(Unstyled(Editor, Middle));
  Editor.SetSelection(Editor.Lines().Text().size(), 0);
  Editor.ensureCursorVisible();
  Check(9999);
  Check(9998);
  // Styled in pieces or from the start: the same styles.
  const int Last = Editor.Lines().Count() - 1;
  // SCI_COLOURISE from 0 to -1 styles the whole text from its start. The last and middle lines
  // must match what was styled in pieces.
  SciSend(&Editor, QsciScintillaBase::SCI_COLOURISE, 0, -1);
  Check(Last);
  Check(Last / 2);
}

TEST(ColorMap, ColourNumbersMapToQtColours)
{
  // A TColor holds red in its low byte. Values with 0xFF in the top byte name palette roles by
  // their low byte, and clNone maps to an invalid QColor and back.
  const QPalette P = QGuiApplication::palette();
  struct TCase {
    TColor Color;
    QColor Expected;
  } Cases[] = {
      {0x0000FF, QColor(255, 0, 0)},
      {0x00FF00, QColor(0, 255, 0)},
      {0xFF0000, QColor(0, 0, 255)},
      {0x123456, QColor(0x56, 0x34, 0x12)},
      {clBlack, QColor(0, 0, 0)},
      {clWhite, QColor(255, 255, 255)},
      {clWindow, P.color(QPalette::Base)},
      {clWindowText, P.color(QPalette::Text)},
      {static_cast<TColor>(0xFF00000F), P.color(QPalette::Button)},    // button face
      {static_cast<TColor>(0xFF00000D), P.color(QPalette::Highlight)}, // highlight
      {clNone, QColor()},
  };
  for (const TCase &C : Cases) EXPECT_EQ(TColorMap::ToQColor(C.Color, P), C.Expected) << C.Color;
  EXPECT_EQ(TColorMap::FromQColor(QColor(0x56, 0x34, 0x12)), 0x123456);
  EXPECT_EQ(TColorMap::FromQColor(QColor()), clNone);
}

TEST(SynEdit, ColourFontAndGutter)
{
  TSynEdit Editor;
  EXPECT_EQ(Editor.Color(), clWindow);
  EXPECT_EQ(Editor.palette().color(QPalette::Base), QGuiApplication::palette().color(QPalette::Base));
  Editor.SetColor(0x00FFFF); // yellow
  EXPECT_EQ(Editor.Color(), 0x00FFFF);
  EXPECT_EQ(Editor.palette().color(QPalette::Base), QColor(255, 255, 0));
  EXPECT_EQ(TColorMap::FromQColor(QColor(255, 255, 0)), 0x00FFFF);

  // The default font is 13 pixels and fixed pitch.
  EXPECT_EQ(Editor.font().pixelSize(), 13);
  EXPECT_TRUE(QFontInfo(Editor.font()).fixedPitch());

  // The gutter holds the largest number, counted from zero: 100 lines end with "99".
  Editor.Lines().SetText("x\n");
  // "x\n" is one line, because the final break adds none.
  const int Narrow = Editor.Gutter()->RequiredWidth();
  QStringList Many;
  for (int I = 0; I < 1000; ++I)
    Many << "x";
  Editor.Lines().SetText(Many.join('\n'));
  EXPECT_GT(Editor.Gutter()->RequiredWidth(), Narrow);
  // The text area starts right where the gutter ends, so the viewport moves when the gutter
  // widens.
  EXPECT_EQ(Editor.viewport()->x(), Editor.Gutter()->RequiredWidth());
}

TEST(SynEdit, ClipboardCommandsKeepTheRawText)
{
  TSynEdit Editor;
  const QString Text = "a" + Nbsp + "b\r\nsecond";
  Editor.Lines().SetText(Text);
  Editor.SelectAll();
  // SelText keeps CRLF breaks and the non-breaking space.
  EXPECT_EQ(Editor.SelText(), Text);
  Editor.CopyToClipboard();
  // The clipboard gets LF breaks, but the non-breaking space is kept.
  EXPECT_EQ(QApplication::clipboard()->text(), "a" + Nbsp + "b\nsecond");

  // The three characters are "a", U+00A0 and "b".
  Editor.SetSelection(0, 3); // "a b" with the non-breaking space
  Editor.CutToClipboard();
  EXPECT_EQ(Editor.Lines().Text(), "\r\nsecond");
  EXPECT_EQ(QApplication::clipboard()->text(), "a" + Nbsp + "b");

  // The line break counts as one character, so position 1 is the start of "second".
  Editor.SetSelection(1, 6); // "second"
  Editor.PasteFromClipboard();
  EXPECT_EQ(Editor.Lines().Text(), "\r\na" + Nbsp + "b");

  // This selects only the leading line break, so clearing it leaves the pasted line alone.
  Editor.SetSelection(0, 1);
  Editor.ClearSelection();
  EXPECT_EQ(Editor.Lines().Text(), "a" + Nbsp + "b");

  QApplication::clipboard()->setText("x\r\ny");
  Editor.SetSelection(0, 0);
  Editor.PasteFromClipboard();
  // CRLF from the clipboard is inserted as one line break.
  EXPECT_EQ(Editor.Lines().Text(), "x\r\nya" + Nbsp + "b");
}

// Shift+Enter inserts a line break just as Enter does: "ab" with the caret at 1 becomes two lines.
TEST(SynEdit, ShiftEnterBreaksTheLine)
{
  TSynEdit Editor;
  Editor.Lines().SetText("ab");
  Editor.SetSelection(1, 0);
  QTest::keyClick(&Editor, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Editor.Lines().Text(), "a\r\nb");
  EXPECT_EQ(Editor.Lines().Count(), 2);
}

TEST(SynEdit, LargeAndUnusualTextsLoadWholeAndRoundTrip)
{
  QByteArray Big;
  for (int I = 0; Big.size() < 5 * 1024 * 1024; ++I)
    Big += "  Line" + QByteArray::number(I) + " := " + QByteArray::number(I) + "; { comment }\r\n";
  // The final CRLF is dropped, because a break after the last line is not written back and
  // SaveToBytes must give exactly these bytes.
  Big.chop(2);
  const struct TCase {
    const char *Name;
    QByteArray Bytes;
  } Cases[] = {
      {"NUL bytes", QByteArray("a\0b\r\n\0\r\nc\0", 10)},
      {"a line of 20,000 characters", QByteArray(20000, 'x') + "\r\ny"},
      {"Chinese, emoji and tabs", "\t\xE4\xB8\xAD\xE6\x96\x87\t// \xF0\x9F\x98\x80\r\n\tend."},
      {"UTF-8 with a mark and LF", "\xEF\xBB\xBFunit \xC3\x9C;\nend."},
      {"5 MB", Big},
  };
  TSynPasSyn Attributes;
  TSynEdit Editor;
  Editor.SetHighlighter(&Attributes);
  ShowEditor(Editor);
  for (const TCase &C : Cases) {
    Editor.Lines().LoadFromBytes(C.Bytes.constData(), C.Bytes.size());
    QApplication::processEvents();
    TStringLines Expected;
    Expected.LoadFromBytes(C.Bytes.constData(), C.Bytes.size());
    EXPECT_EQ(Editor.Lines().Text(), Expected.Text()) << C.Name;
    EXPECT_EQ(Editor.Lines().Count(), Expected.Lines().size()) << C.Name;
    EXPECT_EQ(Editor.Lines().Strings(0), Expected.Lines().value(0)) << C.Name;
    // Saving gives the loaded bytes back for each case, including NULs, the mark and the LF break.
    EXPECT_EQ(Editor.Lines().SaveToBytes(), C.Bytes) << C.Name;
    // A loaded text is neither an edit nor undoable.
    EXPECT_FALSE(Editor.isUndoAvailable()) << C.Name;
    EXPECT_FALSE(Editor.Modified()) << C.Name;
  }

  // A key at the end of the 5 MB text, and its undo.
  const QString Text = Editor.Lines().Text();
  // Ctrl+End moves the caret to the end of the whole text.
  QTest::keyClick(&Editor, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(&Editor, "!");
  EXPECT_EQ(Editor.Lines().Text(), Text + "!");
  Editor.undo();
  EXPECT_EQ(Editor.Lines().Text(), Text);

  // A read-only editor still takes a new text.
  Editor.setReadOnly(true);
  // SetText replaces the text even though the editor is read-only, and it stays read-only.
  Editor.Lines().SetText("short");
  EXPECT_EQ(Editor.Lines().Text(), "short");
  EXPECT_TRUE(Editor.isReadOnly());
}

TEST(SynEdit, RightClickShowsThePopupMenu)
{
  TSynEdit Editor;
  QMenu Menu;
  Menu.addAction("Copy");
  Editor.SetPopupMenu(&Menu);
  ShowEditor(Editor);
  const QPoint Pos(20, 20);
  QContextMenuEvent Event(QContextMenuEvent::Mouse, Pos, Editor.viewport()->mapToGlobal(Pos));
  // The context-menu event is sent to the viewport, which is where the editor receives mouse
  // input.
  QApplication::sendEvent(Editor.viewport(), &Event);
  EXPECT_TRUE(Menu.isVisible());
  // Hidden so the menu does not stay open after the test.
  Menu.hide();
}

TEST(SynEdit, ModifiedFlagFollowsEditsUndoAndLoads)
{
  TSynEdit Editor;
  std::vector<bool> Told;
  // Told records each change of the flag. The flags expected below come from typing "d", the undo,
  // the redo, ClearModified, typing "e" and SetText, in that order. The search that finds nothing
  // sends no signal.
  QObject::connect(&Editor, &TSynEdit::ModifiedChanged, [&](bool Value) { Told.push_back(Value); });
  Editor.Lines().SetText("abc");
  EXPECT_FALSE(Editor.Modified());
  Editor.SetSelection(3, 0);
  QTest::keyClicks(&Editor, "d");
  EXPECT_TRUE(Editor.Modified());
  Editor.undo();
  EXPECT_FALSE(Editor.Modified()); // back where it was loaded
  Editor.redo();
  EXPECT_TRUE(Editor.Modified());
  Editor.ClearModified(); // saved
  EXPECT_FALSE(Editor.Modified());
  QTest::keyClicks(&Editor, "e");
  EXPECT_EQ(Editor.SearchReplace("b", "x", ssoReplaceAll), 0); // caret at the end: nothing after it
  Editor.Lines().SetText("new");
  EXPECT_FALSE(Editor.Modified());
  EXPECT_EQ(Told, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST(SynEdit, SelectInLineCountsCharactersOfTheLine)
{
  TSynEdit Editor;
  Editor.Lines().SetText(QString::fromUtf8("first\n\t中文 😀 hit here\nlast"));
  struct TCase {
    int Line, Index, Length;
    QString Selected;
    int SelStart;
  } Cases[] = {
      {1, 7, 3, "hit", 13}, // after a tab, two CJK characters and a surrogate pair
      {1, 1, 2, QString::fromUtf8("中文"), 7},
      {0, 3, 5, "st\r\n\t中", 3}, // a line break counts as one character
      {2, 2, 100, "st", 24},      // cut at the end of the text
      {2, 100, 1, "", 26},        // beyond the line: its end
      {9, 0, 2, "la", 22},        // beyond the text: the last line
  };
  for (const TCase &C : Cases) {
    Editor.SelectInLine(C.Line, C.Index, C.Length);
    EXPECT_EQ(Editor.SelText(), C.Selected) << C.Line << " " << C.Index;
    EXPECT_EQ(Editor.SelStart(), C.SelStart) << C.Line << " " << C.Index;
  }
}
