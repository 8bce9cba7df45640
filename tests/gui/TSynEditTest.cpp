#include "components/TSynEdit.h"
#include "components/TColorMap.h"
#include "components/TSynGutter.h"
#include "components/TSynPasHighlighter.h"
#include "model/TCustomMemoryStream.h"
#include "model/TStringLines.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

// A read-only stream over bytes owned by the test.
class TByteStream : public TCustomMemoryStream {
public:
  explicit TByteStream(const QByteArray &Bytes) : FBytes(Bytes)
  {
    SetPointerInternal(FBytes.constData(), FBytes.size());
  }
  qint64 Write(const void *, qint64) override { throw EStreamError("Stream write error"); }

private:
  QByteArray FBytes;
};

const QString Nbsp(QChar(0x00A0));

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
  return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray("<unreadable>");
}

} // namespace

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
  EXPECT_EQ(Editor.Lines().Strings(1), "two");
  Editor.Lines().Clear();
  EXPECT_EQ(Editor.Lines().Text(), "");
  EXPECT_EQ(Editor.Lines().Count(), 0);
}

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
  };
  TSynEdit Editor;
  for (const TCase &C : Cases) {
    Editor.Lines().SetText("old text");
    TByteStream Stream(C.Bytes);
    Editor.Lines().LoadFromStream(Stream);
    EXPECT_EQ(Editor.Lines().Text(), C.Text) << C.Bytes.toHex().toStdString();
    EXPECT_EQ(Editor.Lines().Encoding(), C.Encoding) << C.Bytes.toHex().toStdString();
    EXPECT_EQ(Editor.Lines().LineBreak(), C.LineBreak) << C.Bytes.toHex().toStdString();
    EXPECT_EQ(Stream.Position(), Stream.Size());
  }
  // Loading takes the rest of the stream from its position.
  TByteStream Stream("skip\xEF\xBB\xBFrest");
  Stream.SetPosition(4);
  Editor.Lines().LoadFromStream(Stream);
  EXPECT_EQ(Editor.Lines().Text(), "rest");
  EXPECT_EQ(Editor.Lines().Encoding(), TTextEncoding::Utf8);
  // A loaded text is not an undoable edit.
  EXPECT_FALSE(Editor.document()->isUndoAvailable());
}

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
  Editor.Lines().SaveToFile(Dir.filePath("set.pas"));
  EXPECT_EQ(ReadFile(Dir.filePath("set.pas")), TAnsiCodec::EncodeText(u"a\rb", TTextEncoding::Utf16BE, true));
}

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
    FAIL() << "no error";
  } catch (const EFCreateError &E) {
    EXPECT_TRUE(E.Message().contains("code.pas")) << E.Message().toStdString();
  }
}

TEST(SynEdit, AttributeChangesRehighlightAtOnce)
{
  TSynPasSyn Attributes;
  TSynEdit Editor;
  Editor.SetHighlighter(&Attributes);
  const QString Line = "begin x := 1; end;";
  Editor.Lines().SetText(Line + "\n" + QString(TSynPasHighlighter::MaxHighlightedLineLength + 1, u'x'));
  Editor.resize(400, 300);
  Editor.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Editor));

  // The kind the tokenizer gives the first character, and the format found there.
  std::vector<TPasToken> Tokens;
  TPasTokenizer::TokenizeLine(Line, 0, Tokens);
  ASSERT_FALSE(Tokens.empty());
  const TPasTokenKind Kind = Tokens.front().Kind;
  auto FormatAtStart = [&]() -> QTextCharFormat {
    QApplication::processEvents(); // the redraw the change asked for
    for (const QTextLayout::FormatRange &R : Editor.document()->firstBlock().layout()->formats())
      if (R.start == 0) return R.format;
    return {};
  };

  TSynHighlighterAttributes &A = Attributes.Attribute(Kind);
  A.SetForeground(0x0000FF); // red
  A.SetBackground(clNone);
  A.SetStyle(fsBold | fsUnderline);
  QTextCharFormat F = FormatAtStart();
  EXPECT_EQ(F.foreground().color(), QColor(255, 0, 0));
  EXPECT_FALSE(F.hasProperty(QTextFormat::BackgroundBrush)); // the editor's background shows
  EXPECT_EQ(F.fontWeight(), QFont::Bold);
  EXPECT_TRUE(F.fontUnderline());
  EXPECT_FALSE(F.fontItalic());

  A.SetBackground(0xFF0000); // blue
  A.SetStyle(fsItalic);
  F = FormatAtStart();
  EXPECT_EQ(F.background().color(), QColor(0, 0, 255));
  EXPECT_TRUE(F.fontItalic());
  EXPECT_NE(F.fontWeight(), QFont::Bold);

  A.SetForeground(clWindowText); // system colours come from the palette
  EXPECT_EQ(FormatAtStart().foreground().color(), QGuiApplication::palette().color(QPalette::Text));

  // A very long line is shown without highlighting.
  EXPECT_TRUE(Editor.document()->lastBlock().layout()->formats().isEmpty());

  // Without attributes the text is plain.
  Editor.SetHighlighter(nullptr);
  QApplication::processEvents();
  EXPECT_TRUE(Editor.document()->firstBlock().layout()->formats().isEmpty());
}

TEST(SynEdit, EditedAndShownLinesGetTheTokensFormats)
{
  TSynPasSyn Attributes;
  TSynEdit Editor;
  Editor.SetHighlighter(&Attributes);
  Editor.resize(400, 300);
  Editor.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Editor));

  // The formats of a shown line are exactly its tokens, in every line's state.
  auto Check = [&](const QTextBlock &B) {
    QApplication::processEvents();
    std::vector<TPasToken> Tokens;
    TPasTokenizer::TokenizeLine(B.text(), Editor.HighlighterAdapter()->StateBefore(B), Tokens);
    const auto Formats = B.layout()->formats();
    ASSERT_EQ(Formats.size(), qsizetype(Tokens.size())) << B.text().toStdString();
    for (size_t I = 0; I < Tokens.size(); ++I) {
      EXPECT_EQ(Formats[qsizetype(I)].start, Tokens[I].Start);
      EXPECT_EQ(Formats[qsizetype(I)].length, Tokens[I].Length);
      EXPECT_EQ(Formats[qsizetype(I)].format, Editor.HighlighterAdapter()->Format(Tokens[I].Kind));
    }
  };
  Editor.Lines().SetText("unit A;\n{ open comment\nstill comment }\nend.");
  for (QTextBlock B = Editor.document()->begin(); B.isValid(); B = B.next())
    Check(B);

  // Typing into a line highlights it again.
  Editor.SetSelection(0, 0);
  QTest::keyClicks(&Editor, "x := 'abc'; ");
  Check(Editor.document()->firstBlock());

  // Far down a long text, what is scrolled into view is highlighted.
  QStringList Many;
  for (int I = 0; I < 5000; ++I)
    Many << QString("procedure P%1; begin end; // %1").arg(I);
  Editor.Lines().SetText(Many.join('\n'));
  Editor.FinishLoading();
  Editor.SetSelection(Editor.document()->lastBlock().position(), 0);
  Editor.ensureCursorVisible();
  Check(Editor.document()->lastBlock());
  // Lines never shown carry no formats (and no layout work).
  EXPECT_TRUE(Editor.document()->findBlockByNumber(2500).layout()->formats().isEmpty());
}

TEST(ColorMap, ColourNumbersMapToQtColours)
{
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

  EXPECT_EQ(Editor.font().pixelSize(), 13);
  EXPECT_TRUE(QFontInfo(Editor.font()).fixedPitch());

  // The gutter holds the largest number, counted from zero: 100 lines end with "99".
  Editor.Lines().SetText("x\n");
  const int Narrow = Editor.Gutter()->RequiredWidth();
  QStringList Many;
  for (int I = 0; I < 1000; ++I)
    Many << "x";
  Editor.Lines().SetText(Many.join('\n'));
  EXPECT_GT(Editor.Gutter()->RequiredWidth(), Narrow);
  EXPECT_EQ(Editor.viewport()->x(), Editor.Gutter()->RequiredWidth());
}

TEST(SynEdit, ClipboardCommandsKeepTheRawText)
{
  TSynEdit Editor;
  const QString Text = "a" + Nbsp + "b\r\nsecond";
  Editor.Lines().SetText(Text);
  Editor.SelectAll();
  EXPECT_EQ(Editor.SelText(), Text);
  Editor.CopyToClipboard();
  EXPECT_EQ(QApplication::clipboard()->text(), "a" + Nbsp + "b\nsecond");

  Editor.SetSelection(0, 3); // "a b" with the non-breaking space
  Editor.CutToClipboard();
  EXPECT_EQ(Editor.Lines().Text(), "\r\nsecond");
  EXPECT_EQ(QApplication::clipboard()->text(), "a" + Nbsp + "b");

  Editor.SetSelection(1, 6); // "second"
  Editor.PasteFromClipboard();
  EXPECT_EQ(Editor.Lines().Text(), "\r\na" + Nbsp + "b");

  Editor.SetSelection(0, 1);
  Editor.ClearSelection();
  EXPECT_EQ(Editor.Lines().Text(), "a" + Nbsp + "b");

  QApplication::clipboard()->setText("x\r\ny");
  Editor.SetSelection(0, 0);
  Editor.PasteFromClipboard();
  EXPECT_EQ(Editor.Lines().Text(), "x\r\nya" + Nbsp + "b");
}

TEST(SynEdit, ShiftEnterBreaksTheLine)
{
  TSynEdit Editor;
  Editor.Lines().SetText("ab");
  Editor.SetSelection(1, 0);
  QTest::keyClick(&Editor, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Editor.Lines().Text(), "a\r\nb");
  EXPECT_EQ(Editor.Lines().Count(), 2);
}

TEST(SynEdit, LongTextShowsAtOnceAndCompletesInTheBackground)
{
  QStringList Lines;
  for (int I = 0; I < 40000; ++I)
    Lines << QString("  Line%1 := %1; { comment }").arg(I);
  const QByteArray Bytes = Lines.join("\r\n").toUtf8();
  const QString Expected = Lines.join("\r\n");

  TSynEdit Editor;
  Editor.resize(400, 300);
  Editor.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Editor));

  // Read back while still loading: the whole text.
  Editor.Lines().LoadFromBytes(Bytes.constData(), Bytes.size());
  EXPECT_TRUE(Editor.Loading());
  EXPECT_TRUE(Editor.isReadOnly());
  EXPECT_EQ(Editor.Lines().Text(), Expected);
  EXPECT_FALSE(Editor.Loading());
  EXPECT_FALSE(Editor.isReadOnly());

  // Left to the event loop, it completes by itself and nothing of it is undoable.
  Editor.Lines().LoadFromBytes(Bytes.constData(), Bytes.size());
  for (int I = 0; I < 1000 && Editor.Loading(); ++I)
    QApplication::processEvents();
  EXPECT_FALSE(Editor.Loading());
  EXPECT_EQ(Editor.Lines().Count(), 40000);
  EXPECT_FALSE(Editor.document()->isUndoAvailable());
  EXPECT_FALSE(Editor.document()->isModified());
  EXPECT_EQ(Editor.Lines().Text(), Expected);

  // A key pressed while loading completes the load first, then acts.
  Editor.Lines().LoadFromBytes(Bytes.constData(), Bytes.size());
  ASSERT_TRUE(Editor.Loading());
  QTest::keyClick(&Editor, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(&Editor, "!");
  EXPECT_EQ(Editor.Lines().Text(), Expected + "!");
  Editor.undo();
  EXPECT_EQ(Editor.Lines().Text(), Expected);

  // A new text replaces one still loading.
  Editor.Lines().LoadFromBytes(Bytes.constData(), Bytes.size());
  Editor.Lines().SetText("short");
  EXPECT_FALSE(Editor.Loading());
  EXPECT_EQ(Editor.Lines().Text(), "short");
  QApplication::processEvents();
  EXPECT_EQ(Editor.Lines().Text(), "short");
}
