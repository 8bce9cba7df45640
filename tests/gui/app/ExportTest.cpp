/*
 * Drives the main window's export commands through the dialog seam. Each dialog's answer (a
 * folder, a file with its choices, a button or an input) is queued in the order the dialogs will
 * appear, the command runs, and the dialogs it showed are then taken and checked. The fixture
 * builds a group "Units" holding two codes whose names differ only in case, plus one code in
 * "DefaultGroup", and an empty "out" folder. The tests cover exporting a group and the whole
 * store, a cancelled export, a read-only folder, an overlong group name, and saving one code with
 * its encoding and line-break choices.
 */
#include "AppTest.h"

#include "components/TSynEdit.h"
#include "dialogs/TFileDialog.h"
#include "importer/TFileCode.h"
#include "model/MessageCut.h"
#include "store/TCodeInsert.h"
#include "support/FolderFiles.h"
#include "support/TScratchFolder.h"
#include "textcodec/TSourceText.h"

#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

namespace {

class TExportTest : public TAppTest {
protected:
  void SetUp() override
  {
    TAppTest::SetUp();
    StartForm();
    // The queued input answers the name prompt of the new-group command, so "Units" exists before
    // codes are added to it.
    TDialogSeam::QueueInput(QStringLiteral("Units"));
    Form->Btn_NewTableClick();
    AddCode("Units", "Vcl.Forms", "unit Vcl.Forms;\r\nend.");
    // This name differs from the previous one only in case, so the export must give it a file of
    // its own: "vcl.forms (2).pas".
    AddCode("Units", "vcl.forms", "second");
    AddCode("DefaultGroup", "Main", "program Main;");
    Out = DataFile("out");
    QDir().mkpath(Out);
    // Clears the dialogs recorded during setup, so each test sees only the dialogs its own steps
    // show.
    TDialogSeam::TakeShown();
  }
  // The last dialog shown, taken with the others.
  TShownDialog Last()
  {
    // Taking the dialogs empties the record, and a default value is returned when nothing was
    // shown. A check on its fields then fails instead of indexing an empty list.
    const auto Shown = TDialogSeam::TakeShown();
    return Shown.empty() ? TShownDialog() : Shown.back();
  }
  QAction *ExportGroupItem() const
  {
    // The action is looked up by object name on the tree's context menu, so the tests trigger the
    // menu item itself.
    return Form->PM_TitleTree->findChild<QAction *>(QStringLiteral("ExportGroup1"));
  }

  QString Out;
};

} // namespace

TEST_F(TExportTest, ExportGroupWritesOneFilePerCodeAndAsksBeforeReplacing)
{
  ASSERT_TRUE(ExportGroupItem());
  Select(GroupNode("Units"));
  TDialogSeam::QueueFile(Out);
  TDialogSeam::QueueButton(QStringLiteral("确定"));
  ExportGroupItem()->trigger();
  auto Shown = TDialogSeam::TakeShown();
  // Two dialogs appear: the folder picker (Folder set) and the summary box answered by the queued
  // "确定".
  ASSERT_EQ(Shown.size(), 2u);
  EXPECT_TRUE(Shown[0].Folder);
  EXPECT_EQ(Shown[1].Icon, QMessageBox::Information);
  EXPECT_TRUE(Shown[1].Text.contains(QStringLiteral("已将 2 个代码 (共 2 个) 写入")))
      << Shown[1].Text.toStdString();
  const std::map<QString, QByteArray> Expected = {{"Vcl.Forms.pas", "unit Vcl.Forms;\r\nend."},
                                                  {"vcl.forms (2).pas", "second"}};
  EXPECT_EQ(FolderFiles(Out), Expected);

  // Again into the same folder, from a code of the group: one question, answered for all.
  QFile Mine(QDir(Out).filePath("Vcl.Forms.pas"));
  ASSERT_TRUE(Mine.open(QIODevice::WriteOnly));
  Mine.write("mine");
  Mine.close();
  Select(CodeNode("Units", "vcl.forms"));
  TDialogSeam::QueueFile(Out);
  // "全部替换" answers the single question for both files. That gives three dialogs (folder, question,
  // summary), and the summary counts 2 files replaced.
  TDialogSeam::QueueButton(QStringLiteral("全部替换"));
  TDialogSeam::QueueButton(QStringLiteral("确定"));
  ExportGroupItem()->trigger();
  Shown = TDialogSeam::TakeShown();
  ASSERT_EQ(Shown.size(), 3u);
  EXPECT_TRUE(Shown[1].Text.contains(QDir(Out).filePath("Vcl.Forms.pas"))) << Shown[1].Text.toStdString();
  EXPECT_EQ(Shown[1].Buttons, (QStringList{"替换", "全部替换", "保留", "全部保留", "取消"}));
  EXPECT_TRUE(Shown[2].Text.contains(QStringLiteral("其中 2 个替换了已有文件")))
      << Shown[2].Text.toStdString();
  EXPECT_EQ(FolderFiles(Out), Expected);

  // Cancelled at the question: the summary says so.
  TDialogSeam::QueueFile(Out);
  // Both files exist by now, so the question is shown again and "取消" stops the export before the
  // summary.
  TDialogSeam::QueueButton(QStringLiteral("取消"));
  TDialogSeam::QueueButton(QStringLiteral("确定"));
  ExportGroupItem()->trigger();
  const TShownDialog Summary = Last();
  EXPECT_EQ(Summary.Icon, QMessageBox::Warning);
  EXPECT_TRUE(Summary.Text.contains(QStringLiteral("导出已取消"))) << Summary.Text.toStdString();
}

TEST_F(TExportTest, AHugeGroupNameFromTheStoreIsCutInTheBoxes)
{
  // Another program wrote the registry: a name of 100,000 characters, which the tree cuts but the
  // export reads whole from the store.
  const QString Huge(100000, QLatin1Char('G'));
  {
    // Writes straight into the store and bypasses the form. The block ends the raw access before
    // the export reads the name.
    TRawStore Raw(StoreFile());
    Raw.Exec(QStringLiteral("UPDATE TABNames SET TABNAME='%1' WHERE ID=%2").arg(Huge).arg(GroupId("Units")));
  }
  Select(GroupNode("Units"));
  TDialogSeam::QueueFile(Out);
  TDialogSeam::QueueButton(QStringLiteral("确定"));
  ExportGroupItem()->trigger();
  const auto Shown = TDialogSeam::TakeShown();
  ASSERT_EQ(Shown.size(), 2u);
  // The title quotes only the first MessageQuoteChars characters of the name, followed by "...".
  EXPECT_EQ(Shown[1].Title, QStringLiteral("导出组 \"%1...\"").arg(Huge.left(MessageQuoteChars)));
  EXPECT_LT(Shown[1].Text.size(), 1000);
}

TEST_F(TExportTest, ExportAllWritesEachGroupToItsFolderAndCanBeCancelled)
{
  TDialogSeam::QueueFile(Out);
  TDialogSeam::QueueButton(QStringLiteral("确定"));
  Form->ExportAll1Click();
  EXPECT_TRUE(Last().Text.contains(QStringLiteral("已将 3 个代码 (共 3 个) 写入")));
  EXPECT_EQ(FolderFiles(Out),
            (std::map<QString, QByteArray>{{"DefaultGroup/Main.pas", "program Main;"},
                                           {"Units/Vcl.Forms.pas", "unit Vcl.Forms;\r\nend."},
                                           {"Units/vcl.forms (2).pas", "second"}}));

  // The progress dialog's Cancel button, pressed as soon as the export runs.
  const QString Other = DataFile("other");
  // A zero-delay timer runs on the first turn of the event loop, which comes while the export's
  // progress dialog is up, and presses its Cancel button.
  QTimer::singleShot(0, Form.get(), [this] {
    if (auto *Progress = Form->findChild<QProgressDialog *>()) Progress->cancel();
  });
  TDialogSeam::QueueFile(Other);
  TDialogSeam::QueueButton(QStringLiteral("确定"));
  Form->ExportAll1Click();
  EXPECT_TRUE(Last().Text.contains(QStringLiteral("导出已取消")));
  EXPECT_TRUE(FolderFiles(Other).empty());
  // The progress dialog must be gone once the cancelled export returns.
  EXPECT_FALSE(Form->findChild<QProgressDialog *>());
}

TEST_F(TExportTest, AnExportIntoAReadOnlyFolderSaysSoAndWritesNothing)
{
  // The scratch helper makes Out read-only for the test's length. Platforms where that cannot be
  // done skip the test.
  TScratchFolder ReadOnly(Out, TScratchFolder::ReadOnly);
  if (!ReadOnly.Available()) GTEST_SKIP() << "no read-only folder can be made here";
  // The store file's bytes are read first, so the test can prove a failed export leaves the store
  // unchanged.
  const QByteArray Before = [&] {
    QFile F(StoreFile());
    F.open(QIODevice::ReadOnly);
    return F.readAll();
  }();
  TDialogSeam::QueueFile(Out);
  TDialogSeam::QueueButton(QStringLiteral("确定"));
  Form->ExportAll1Click();
  const TShownDialog Summary = Last();
  EXPECT_EQ(Summary.Icon, QMessageBox::Warning);
  EXPECT_TRUE(Summary.Text.contains(QStringLiteral("导出已中止"))) << Summary.Text.toStdString();
  EXPECT_TRUE(Summary.Text.contains(Out)) << Summary.Text.toStdString();
  EXPECT_TRUE(FolderFiles(Out).empty());
  QFile F(StoreFile());
  F.open(QIODevice::ReadOnly);
  EXPECT_EQ(F.readAll(), Before);
}

TEST_F(TExportTest, SaveCodeFileOffersEncodingLineBreakAndLastLineBreak)
{
  AddCode("Units", "Umlaut", QStringLiteral("Größe\r\nx"));
  Select(CodeNode("Units", "Umlaut"));
  const QString Target = DataFile("Umlaut.pas");
  // The list is built only to find where CP1252 sits: index 6, the last of the seven encodings.
  const int Cp1252 =
      static_cast<int>(
          QStringList({"UTF-8", "GBK", "Big5", "Shift-JIS", "CP1250", "CP1251", "CP1252"}).size()) -
      1;
  // The choices pick CP1252, line break LF (index 1) and a break after the last line, with no
  // mark. That is why "Größe\r\nx" is written as single bytes F6 DF, an LF between lines and a
  // trailing LF.
  TDialogSeam::QueueFile(Target, 1, {Cp1252, 1, 1, 0});
  Form->SaveCode1Click();
  const TShownDialog Dialog = Last();
  ASSERT_EQ(Dialog.Choices.size(), 4);
  // Offered as the code was read: the narrow encoding, CR LF, no break after the last line.
  EXPECT_EQ(Dialog.Choices[0].Items.value(Dialog.Choices[0].Current), "UTF-8");
  EXPECT_EQ(Dialog.Choices[0].Items.value(Cp1252), "CP1252");
  EXPECT_EQ(Dialog.Choices[1].Items, (QStringList{"CR LF", "LF", "CR"}));
  EXPECT_EQ(Dialog.Choices[1].Current, 0);
  EXPECT_EQ(Dialog.Choices[2].Current, 0);
  QFile F(Target);
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  EXPECT_EQ(F.readAll(), QByteArray("Gr\xF6\xDF"
                                    "e\nx\n"));
  F.close();
  // The choices do not stay with the dialog the new-store command shares.
  EXPECT_TRUE(Form->SaveDialog->Choices().isEmpty());
}

TEST_F(TExportTest, TextTheEncodingCannotHoldIsNamedAndUtf8Offered)
{
  AddCode("Units", "Cyr", QStringLiteral("// Жук 中"));
  Select(CodeNode("Units", "Cyr"));
  const QString Target = DataFile("Cyr.pas");
  // The choice {6} is CP1252, which has no Cyrillic or CJK characters. The question therefore
  // lists each character it cannot hold, with its code point.
  TDialogSeam::QueueFile(Target, 1, {6});
  TDialogSeam::QueueButton(QStringLiteral("取消"));
  Form->SaveCode1Click();
  const TShownDialog Question = Last();
  EXPECT_TRUE(Question.Text.contains(QStringLiteral("CP1252"))) << Question.Text.toStdString();
  EXPECT_TRUE(Question.Text.contains(QStringLiteral("Ж (U+0416), у (U+0443), к (U+043A), 中 (U+4E2D)")))
      << Question.Text.toStdString();
  EXPECT_FALSE(QFile::exists(Target));

  TDialogSeam::QueueFile(Target, 1, {6});
  // Answering the question with UTF-8 writes the UTF-8 mark EF BB BF, then the text.
  TDialogSeam::QueueButton(QStringLiteral("以 UTF-8 保存"));
  Form->SaveCode1Click();
  QFile F(Target);
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  EXPECT_EQ(F.readAll(), QByteArray("\xEF\xBB\xBF") + QStringLiteral("// Жук 中").toUtf8());

  // A file that cannot be written: the message names it, nothing is left.
  const QString Missing = DataFile("no/such/folder/Cyr.pas");
  TDialogSeam::QueueFile(Missing);
  TDialogSeam::QueueButton(QStringLiteral("确定"));
  Form->SaveCode1Click();
  EXPECT_TRUE(Last().Text.contains(Missing)) << Last().Text.toStdString();
}

TEST_F(TExportTest, SaveCodeFileWritesACodeFromAFileBackAsTheFileWas)
{
  // A code added from a file is offered in the file's encoding, mark, breaks and extension, and an
  // unchanged one comes back byte for byte.
  struct TCase {
    const char *Name;    // the file's name
    QByteArray Bytes;    // the file
    QByteArray Encoding; // read in
    QList<int> Offered;  // the dialog's choices as offered: line break, last break, mark
    const char *Encoded; // the encoding offered
  };
  // Examples: "Wide.inc" is 12 bytes, FF FE followed by UTF-16LE "u;\r\ne", and is offered CR LF,
  // no last break and a mark. "Mixed.pas" mixes all three breaks and is offered index 3, past the
  // three uniform ones. "Upper.PAS" keeps its extension.
  const TCase Cases[] = {
      {"Latin.pas",
       "unit Latin;\n// Gr\xF6\xDF"
       "e\nend.\n",
       "CP1252",
       {1, 1, 0},
       "CP1252"},
      {"Wide.inc", QByteArray("\xFF\xFEu\0;\0\r\0\n\0e\0", 12), "UTF-16LE", {0, 0, 1}, "UTF-16LE"},
      {"Mac.pas", "unit Mac;\r\rend.", "UTF-8", {2, 0, 0}, "UTF-8"},
      {"Mixed.pas", "unit Mixed;\r\n\nA\rB\r\n", "UTF-8", {3, 1, 0}, "UTF-8"},
      {"Feff.pas", "\xEF\xBB\xBF\xEF\xBB\xBFunit Feff;\nend.", "UTF-8", {1, 0, 1}, "UTF-8"},
      {"Upper.PAS", "unit Upper;\r\nend.\r\n\r\n", "UTF-8", {0, 1, 0}, "UTF-8"},
  };
  for (const TCase &C : Cases) {
    SCOPED_TRACE(C.Name);
    // section splits at the first dot: "Wide.inc" gives the code name "Wide" and the extension
    // "inc".
    const QString Name = QString::fromLatin1(C.Name).section(u'.', 0, 0);
    const QString Extension = QString::fromLatin1(C.Name).section(u'.', 1);
    const TSourceText Text = TSourceText::FromBytes(QByteArrayView(C.Bytes), C.Encoding, false);
    std::vector<TCodeInsert> Codes{TFileCode::RowOf(Text, QStringLiteral("/src/") + QString::fromLatin1(C.Name),
                                                    C.Bytes.size(), Name, Delphi7)};
    Form->AddCodesFromFiles(GroupNode("Units"), Codes);
    Select(CodeNode("Units", Name));
    const QString Target = DataFile(QString::fromLatin1(C.Name) + QStringLiteral(".out"));
    TDialogSeam::QueueFile(Target);
    Form->SaveCode1Click();
    const TShownDialog Dialog = Last();
    ASSERT_EQ(Dialog.Choices.size(), 4);
    // The compare is case-sensitive, so "Upper.PAS" is suggested whole, while "Latin.pas" is
    // suggested as "Latin".
    EXPECT_EQ(Dialog.Value, Extension == u"pas" ? Name : QString::fromLatin1(C.Name));
    EXPECT_EQ(Dialog.Choices[0].Items.value(Dialog.Choices[0].Current), QString::fromLatin1(C.Encoded));
    EXPECT_EQ((QList<int>{Dialog.Choices[1].Current, Dialog.Choices[2].Current, Dialog.Choices[3].Current}),
              C.Offered);
    QFile F(Target);
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    // Compared as hex strings with spaces, so a failure prints the differing bytes readably.
    EXPECT_EQ(F.readAll().toHex(' ').toStdString(), C.Bytes.toHex(' ').toStdString());
  }

  // Changed in the editor: the editor's text, in the file's encoding and breaks.
  Select(CodeNode("Units", "Latin"));
  Form->CodeMemo->setFocus();
  // Ctrl+End moves to the end of the text. Return and the typed text then add a new last line.
  QTest::keyClick(Form->CodeMemo, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(Form->CodeMemo, Qt::Key_Return);
  QTest::keyClicks(Form->CodeMemo, QStringLiteral("// more"));
  ASSERT_TRUE(Form->CodeMemo->Modified());
  const QString Target = DataFile(QStringLiteral("Changed.pas"));
  TDialogSeam::QueueFile(Target);
  Form->SaveCode1Click();
  // Clears the editor's changed flag after the save, so no later step meets the question shown
  // when a changed code is left.
  Form->CodeMemo->ClearModified();
  QFile F(Target);
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  // The new line keeps the file's LF breaks and its trailing break, and "Größe" is still written
  // in CP1252 bytes.
  EXPECT_EQ(F.readAll(), QByteArray("unit Latin;\n// Gr\xF6\xDF"
                                    "e\nend.\n// more\n"));
}
