/*
 * Tests the dialog that adds code files to a group. It covers its layout and captions, the group
 * list refilled on each showing, the open button and dropped files filling the file edit, and
 * reading the file text by byte-order mark, by detected or chosen encoding, and by its line
 * breaks. It also covers the questions for undecodable or binary files, adding several files at
 * once, and refusing an empty name, an unreadable file or the absence of any group. The fixture
 * wires the form to its own group list and records each insert handed to the add callback in
 * Added, turning the stored code back into text, and each chosen encoding in Chosen. Every dialog
 * the form shows goes through the seam, answered from queued buttons or files.
 */
#include "dialogs/TAddTextForm.h"
#include "DialogTest.h"
#include "components/TSynEdit.h"
#include "dialogs/TFileDialog.h"
#include "dialogs/TqvLabBtnEdit.h"
#include "dialogs/TqvMessageBox.h"
#include "model/Exception.h"
#include "model/TAnsiCodec.h"
#include "textcodec/TSourceText.h"

#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

namespace {

// One code handed to the add callback, recorded in call order: group index, name, text, version
// and origin.
struct TAdded {
  int Group;
  QString Name;
  QString Code; // the text as a code reads it back
  TDelphiVersion Version;
  std::optional<TCodeOrigin> Origin;
};

class TAddTextFormTest : public TDialogTest {
protected:
  // Installs the callbacks before each test. The group names are read from Groups whenever the
  // form asks, so a test changes Groups to change what the next showing offers.
  void SetUp() override
  {
    TDialogTest::SetUp();
    ASSERT_TRUE(Dir.isValid());
    Form.SetGroupNames([this] { return Groups; });
    // Records every insert of one call in order. Each stored code is turned back into text through
    // TSourceText::StoredText, so tests compare plain strings.
    Form.SetOnAddMembers([this](int G, std::vector<TCodeInsert> &Codes) {
      for (const TCodeInsert &C : Codes)
        Added.push_back({G, C.CodeName, TSourceText::StoredText(C.Code), C.DelphiVersion, C.Origin});
    });
    Form.SetOnEncodingChosen([this](const QByteArray &E) { Chosen.append(E); });
  }

  // Writes Bytes to a file under the temporary folder and returns the full path. Missing folders
  // in Name are made first, and the file is closed when F leaves scope.
  QString WriteFile(const QString &Name, const QByteArray &Bytes)
  {
    const QString Path = Dir.filePath(Name);
    QDir().mkpath(QFileInfo(Path).path());
    QFile F(Path);
    EXPECT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Bytes);
    return Path;
  }

  // Simulates dragging Paths onto the file edit. The enter event must be accepted for the drop to
  // count, then the drop itself is sent, and both acceptances are checked.
  void Drop(const QStringList &Paths)
  {
    QList<QUrl> Urls;
    for (const auto &P : Paths)
      Urls.append(QUrl::fromLocalFile(P));
    QMimeData Mime;
    Mime.setUrls(Urls);
    QDragEnterEvent Enter(QPoint(5, 5), Qt::CopyAction, &Mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form.Edit_FileName, &Enter);
    EXPECT_TRUE(Enter.isAccepted());
    QDropEvent Ev(QPointF(5, 5), Qt::CopyAction, &Mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form.Edit_FileName, &Ev);
    EXPECT_TRUE(Ev.isAccepted());
  }

  // OK with this file and name; the code text added (nothing when nothing was added).
  std::optional<QString> AddWith(const QString &Path, const QString &Name = QStringLiteral("Code"))
  {
    // FormShow refills the groups, and Added is cleared so only the inserts of this OK are
    // returned.
    Form.FormShow();
    Form.Edit_FileName->setText(Path);
    Form.Edit_Name->setText(Name);
    Added.clear();
    Form.Btn_OKClick();
    if (Added.empty()) return std::nullopt;
    return Added.back().Code;
  }

  // Temporary folder that every test file is written into. It is removed together with the
  // fixture.
  QTemporaryDir Dir;
  // Parent widget for the message box.
  QWidget Main;
  TqvMessageBox MessageBox{&Main};
  TFileDialog OpenDialog{TFileDialog::Open};
  // Declared after the message box and the open dialog it is given, so both are constructed before
  // it.
  TAddTextForm Form{MessageBox, OpenDialog};
  // Two groups, so index 1 selects the second one.
  QStringList Groups{QStringLiteral("DefaultGroup"), QStringLiteral("工具")};
  std::vector<TAdded> Added;
  QByteArrayList Chosen;
};

} // namespace

TEST_F(TAddTextFormTest, LayoutAndCaptions)
{
  EXPECT_EQ(Form.windowTitle(), QStringLiteral("添加代码"));
  EXPECT_EQ(Form.size(), QSize(600, 402));
  // Fixed size: the minimum equals the maximum.
  EXPECT_EQ(Form.minimumSize(), Form.maximumSize());
  EXPECT_EQ(Form.font().pixelSize(), 11);
  struct TPlace {
    QWidget *W;
    QRect Rect;
  };
  const TPlace Places[] = {
      {Form.Edit_FileName, {42, 8, 550, 19}},      {Form.Edit_Name, {40, 33, 121, 21}},
      {Form.Cb_DelphiVersion, {233, 33, 112, 21}}, {Form.Cb_Nodes, {41, 60, 120, 21}},
      {Form.Cb_Encoding, {233, 60, 112, 21}},      {Form.Memo_Preview, {8, 113, 584, 250}},
      {Form.Btn_OK, {432, 372, 75, 21}},           {Form.Btn_Cancel, {517, 372, 75, 21}},
  };
  // Every listed control must sit at its exact rectangle and carry a non-empty accessible name.
  for (const auto &P : Places) {
    EXPECT_EQ(P.W->geometry(), P.Rect) << P.W->objectName().toStdString();
    EXPECT_FALSE(P.W->accessibleName().isEmpty()) << P.W->objectName().toStdString();
  }
  EXPECT_EQ(Form.Label1->pos(), QPoint(167, 36));
  EXPECT_EQ(Form.Label1->text(), QStringLiteral("Delphi版本: "));
  EXPECT_EQ(Form.Label2->pos(), QPoint(16, 64));
  EXPECT_EQ(Form.Label2->text(), QStringLiteral("组: "));
  EXPECT_EQ(Form.Label3->text(), QStringLiteral("编码: "));
  EXPECT_EQ(Form.Edit_FileName->EditLabel()->text(), QStringLiteral("文件: "));
  EXPECT_EQ(Form.Edit_Name->EditLabel()->text(), QStringLiteral("名称: "));
  // The labels sit left of their edits, vertically centred.
  const QRect FileLabel = Form.Edit_FileName->EditLabel()->geometry();
  // The label ends three pixels before the edit at x 42. right() is the label's last pixel column,
  // so right() + 1 is the first column after it.
  EXPECT_EQ(FileLabel.right() + 1 + 3, 42);
  EXPECT_LE(std::abs(FileLabel.center().y() - Form.Edit_FileName->geometry().center().y()), 1);
  // Only the file edit shows its right button, which is 17 pixels wide.
  EXPECT_TRUE(Form.Edit_FileName->RightButton()->isVisibleTo(Form.Edit_FileName));
  EXPECT_EQ(Form.Edit_FileName->RightButton()->width(), 17);
  EXPECT_FALSE(Form.Edit_Name->RightButton()->isVisibleTo(Form.Edit_Name));
  EXPECT_EQ(Form.Btn_OK->text(), QStringLiteral("确定"));
  EXPECT_EQ(Form.Btn_Cancel->text(), QStringLiteral("取消"));
  EXPECT_FALSE(Form.Cb_DelphiVersion->isEditable());
  EXPECT_FALSE(Form.Cb_Nodes->isEditable());
  EXPECT_FALSE(Form.Cb_Encoding->isEditable());
  EXPECT_TRUE(Form.Memo_Preview->isReadOnly());
  // Fourteen versions, Unknown first and DelphiXE7 last, with Unknown selected.
  ASSERT_EQ(Form.Cb_DelphiVersion->count(), 14);
  EXPECT_EQ(Form.Cb_DelphiVersion->itemText(0), "Unknown");
  EXPECT_EQ(Form.Cb_DelphiVersion->itemText(13), "DelphiXE7");
  EXPECT_EQ(Form.Cb_DelphiVersion->currentIndex(), 0);
  QStringList Encodings;
  for (int I = 0; I < Form.Cb_Encoding->count(); ++I)
    Encodings.append(Form.Cb_Encoding->itemText(I));
  // The encodings in the order they are offered.
  EXPECT_EQ(Encodings,
            QStringList({"UTF-8", "GBK", "Big5", "Shift-JIS", "CP1250", "CP1251", "CP1252", "ISO-8859-1",
                         "ISO-8859-2", "ISO-8859-15", "KOI8-R", "UTF-16LE", "UTF-16BE"}));
}

TEST_F(TAddTextFormTest, EveryShowingRefillsTheGroupsAndKeepsTheRest)
{
  // The queued callback runs while the form is executed through the seam. On the first showing it
  // checks that group 0 of 2 is selected, then picks group 1, a version, a missing file and a
  // name, and clicks OK.
  TDialogSeam::QueueExec([&](QDialog *) {
    EXPECT_EQ(Form.Cb_Nodes->count(), 2);
    EXPECT_EQ(Form.Cb_Nodes->currentIndex(), 0);
    Form.Cb_Nodes->setCurrentIndex(1);
    Form.Cb_DelphiVersion->setCurrentIndex(DelphiXE2);
    Form.Edit_FileName->setText(Dir.filePath(QStringLiteral("none.pas")));
    Form.Edit_Name->setText(QStringLiteral("名字"));
    QTest::mouseClick(Form.Btn_OK, Qt::LeftButton);
  });
  EXPECT_EQ(TDialogSeam::Exec(&Form), QDialog::Accepted);
  ASSERT_EQ(Added.size(), 1u);
  EXPECT_EQ(Added[0].Group, 1);
  EXPECT_EQ(Added[0].Name, QStringLiteral("名字"));
  EXPECT_EQ(Added[0].Code, ""); // no file at the path
  EXPECT_EQ(Added[0].Version, DelphiXE2);

  // A third group appears on the next showing, and the group index goes back to 0, while the file,
  // the name and the version keep what was set before.
  Groups.append(QStringLiteral("新组"));
  TDialogSeam::QueueExec([&](QDialog *) {
    EXPECT_EQ(Form.Cb_Nodes->count(), 3);
    EXPECT_EQ(Form.Cb_Nodes->itemText(2), QStringLiteral("新组"));
    EXPECT_EQ(Form.Cb_Nodes->currentIndex(), 0);
    EXPECT_EQ(Form.Edit_FileName->text(), Dir.filePath(QStringLiteral("none.pas")));
    EXPECT_EQ(Form.Edit_Name->text(), QStringLiteral("名字"));
    EXPECT_EQ(Form.Cb_DelphiVersion->currentIndex(), DelphiXE2);
    QTest::mouseClick(Form.Btn_Cancel, Qt::LeftButton);
  });
  // Cancel rejects the dialog and adds nothing.
  EXPECT_EQ(TDialogSeam::Exec(&Form), QDialog::Rejected);
  EXPECT_EQ(Added.size(), 1u);
}

TEST_F(TAddTextFormTest, OpenButtonProposesTheNameWithoutTheLastExtension)
{
  OpenDialog.SetTitle(QStringLiteral("打开"));
  OpenDialog.SetFileName(QStringLiteral("old.pas"));
  Form.Edit_Name->setText(QStringLiteral("typed"));
  Form.show();
  QToolButton *Button = Form.Edit_FileName->RightButton();
  // Other mouse buttons do not press it (no dialog is shown: none is queued).
  QTest::mousePress(Button, Qt::RightButton);
  QTest::mouseRelease(Button, Qt::RightButton);

  // With the focus elsewhere, a left click opens the file dialog. The queued nullopt answers it as
  // cancelled, which leaves the typed name and an empty file edit.
  Form.Edit_Name->setFocus();
  TDialogSeam::QueueFile(std::nullopt);
  QTest::mousePress(Button, Qt::LeftButton);
  QTest::mouseRelease(Button, Qt::LeftButton);
  EXPECT_EQ(Form.Edit_Name->text(), "typed");
  EXPECT_EQ(Form.Edit_FileName->text(), "");
  EXPECT_EQ(Form.focusWidget(), Form.Edit_FileName); // the focus goes into the edit first

  // The single dialog shown records what the form set on the open dialog before showing it.
  const auto Shown = TDialogSeam::TakeShown();
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(
      Shown[0].Filter,
      "( Pas,Dpk,Dpr  ile )|*.pas;*.dpk;*.dpr|( Pas File )|*.pas|( Dpk File )|*.dpk|( Dpr File )|*.dpr");
  EXPECT_EQ(Shown[0].Value, "");                     // the file name is cleared
  EXPECT_EQ(Shown[0].Title, QStringLiteral("打开")); // other settings are left alone
  EXPECT_FALSE(Shown[0].Save);
  EXPECT_TRUE(Shown[0].Multiple); // several files may be chosen at once

  struct TCase {
    const char *Path;
    const char *Name;
  };
  // Only the last extension is dropped: My.Unit.pas gives My.Unit, a path without an extension
  // gives itself, and a dot in a folder name such as src.d is not taken for one.
  const TCase Cases[] = {
      {"/src/My.Unit.pas", "My.Unit"},
      {"/src/Vcl.Forms.pas", "Vcl.Forms"},
      {"/src/Project", "Project"},
      {"/src.d/主单元.dpr", "主单元"},
  };
  for (const auto &C : Cases) {
    TDialogSeam::QueueFile(QString::fromUtf8(C.Path));
    // Calling the click handler directly shows the same dialog, answered by the queued path.
    Form.Edit_FileNameRightButtonClick();
    EXPECT_EQ(Form.Edit_FileName->text(), QString::fromUtf8(C.Path));
    EXPECT_EQ(Form.Edit_Name->text(), QString::fromUtf8(C.Name));
  }
}

TEST_F(TAddTextFormTest, DroppedFiles)
{
  // A path of more than 300 characters, made of real folders.
  QString Long = QStringLiteral("deep");
  // Appends folders of 60 d's until the full path reaches 300 characters.
  while (Dir.filePath(Long).size() < 300)
    Long += QStringLiteral("/") + QString(60, u'd');
  const QString LongPas = WriteFile(Long + QStringLiteral("/Long.pas"), "x");
  ASSERT_GT(LongPas.size(), 300);
  const QString Upper = WriteFile(QStringLiteral("UNIT1.Pas"), "x");
  const QString Txt = WriteFile(QStringLiteral("notes.txt"), "x");
  const QString Pas = WriteFile(QStringLiteral("a.b.pas"), "x");
  const QString Dpk = WriteFile(QStringLiteral("Pkg.dpk"), "x");
  const QString Dpr = WriteFile(QStringLiteral("Prj.DPR"), "x");
  const QString NoExt = WriteFile(QStringLiteral("pas"), "x");

  struct TCase {
    const char *Name;
    QStringList Files;
    QString Expected;
  };
  // Extensions compare without regard to case. Files of other extensions or of none are skipped,
  // and the edit keeps its text when nothing is left. Several accepted files are each quoted and
  // joined by a space, and the name edit never changes.
  const TCase Cases[] = {
      {"upper-case extension", {Upper}, Upper},
      {"other extension", {Txt}, QStringLiteral("before")},
      {"no extension", {NoExt}, QStringLiteral("before")},
      {".pas then .txt", {Pas, Txt}, Pas},
      {".txt then .pas", {Txt, Pas}, Pas},
      {"every accepted file, in order", {Dpk, Txt, Dpr}, QStringLiteral("\"%1\" \"%2\"").arg(Dpk, Dpr)},
      {"a long path arrives whole", {LongPas}, LongPas},
  };
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.Name);
    Form.Edit_FileName->setText(QStringLiteral("before"));
    Form.Edit_Name->setText(QStringLiteral("name"));
    Drop(C.Files);
    EXPECT_EQ(Form.Edit_FileName->text(), C.Expected);
    EXPECT_EQ(Form.Edit_Name->text(), "name");
  }

  // A drop onto another control of the dialog counts for nothing.
  Form.Edit_FileName->setText(QStringLiteral("before"));
  // Here only the drop event is sent, and it goes to the name edit instead of the file edit.
  QMimeData Mime;
  Mime.setUrls({QUrl::fromLocalFile(Pas)});
  QDropEvent Ev(QPointF(5, 5), Qt::CopyAction, &Mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Form.Edit_Name, &Ev);
  EXPECT_EQ(Form.Edit_FileName->text(), "before");
  EXPECT_EQ(Form.Edit_Name->text(), "name");

  // The long file is read whole on OK.
  EXPECT_EQ(AddWith(LongPas), std::optional<QString>("x\r\n"));
}

TEST_F(TAddTextFormTest, FileTextByMarkAndLineBreaks)
{
  struct TCase {
    const char *Name;
    QByteArray Bytes;
    QString Code;
  };
  // Each case writes f.pas anew and adds it. A mark selects UTF-8 or UTF-16 and is not part of the
  // text. Uniform LF or CR breaks become CR LF, and a missing final break is added. Mixed breaks
  // stay as they are, and an empty file gives an empty text.
  const TCase Cases[] = {
      {"UTF-8 with mark", QByteArray("\xEF\xBB\xBFunit \xC3\xA4\xE4\xB8\xAD;\r\nend.\r\n"),
       QStringLiteral("unit ä中;\r\nend.\r\n")},
      {"UTF-16 LE with mark", QByteArray("\xFF\xFEu\0\x2D\x4E\n\0", 8), QStringLiteral("u中\r\n")},
      {"UTF-16 BE with mark", QByteArray("\xFE\xFF\0u\x4E\x2D", 6), QStringLiteral("u中\r\n")},
      {"LF only, last line without a break", "a\nb\n\nc", QStringLiteral("a\r\nb\r\n\r\nc\r\n")},
      {"CR only", "a\rb\r", QStringLiteral("a\r\nb\r\n")},
      // Mixed breaks are kept as they are, so that the file can be written back as it was.
      {"mixed", "a\r\nb\rc\nd", QStringLiteral("a\r\nb\rc\nd")},
      {"one break", "\r\n", QStringLiteral("\r\n")},
      {"empty", "", QString()},
  };
  for (const auto &C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(AddWith(WriteFile(QStringLiteral("f.pas"), C.Bytes)), std::optional<QString>(C.Code));
  }
  // No path, a missing file and a folder each add an empty code without showing any message.
  EXPECT_EQ(AddWith(QString()), std::optional<QString>(QString()));
  EXPECT_EQ(AddWith(Dir.filePath(QStringLiteral("missing.pas"))), std::optional<QString>(QString()));
  EXPECT_EQ(AddWith(Dir.path()), std::optional<QString>(QString())); // a folder is no file
  EXPECT_TRUE(TDialogSeam::Shown().empty());                         // and none of these shows a message
}

TEST_F(TAddTextFormTest, FileWithoutMarkIsReadInItsOwnEncodingWhateverTheNarrowOne)
{
  // UTF-8 stays UTF-8 and a CP1252 file is read as CP1252, under either narrow encoding: no
  // character is lost on the way in.
  const QString Utf8 = WriteFile(QStringLiteral("utf8.pas"), "s := '\xC3\xA4';");
  // Bytes F6, DF and E4 are not valid UTF-8, so this file is taken as CP1252. The literal is split
  // because a hex escape would otherwise absorb the following letters c and e as hex digits.
  const QString Latin = WriteFile(QStringLiteral("latin.pas"), "// Gr\xF6\xDF"
                                                               "e der Fl\xE4"
                                                               "che\ns := '\xE4';");
  EXPECT_EQ(AddWith(Utf8), std::optional<QString>(QStringLiteral("s := 'ä';\r\n")));
  // The origin records the encoding found, the file's line break and whether the file ended with
  // one.
  EXPECT_EQ(Added.back().Origin->Encoding, "UTF-8");
  EXPECT_EQ(AddWith(Latin), std::optional<QString>(QStringLiteral("// Größe der Fläche\r\ns := 'ä';\r\n")));
  EXPECT_EQ(Added.back().Origin->Encoding, "CP1252");
  EXPECT_EQ(Added.back().Origin->LineBreak, "LF");
  EXPECT_FALSE(Added.back().Origin->FinalBreak);
  // Switching the narrow code page must change neither file's reading. It is set back to UTF-8
  // right after the two adds, before the checks run.
  ASSERT_TRUE(TAnsiCodec::SetCodePageForTesting("CP1252"));
  const auto Code = AddWith(Utf8);
  const auto LatinCode = AddWith(Latin);
  TAnsiCodec::SetCodePageForTesting("UTF-8");
  EXPECT_EQ(Code, std::optional<QString>(QStringLiteral("s := 'ä';\r\n")));
  EXPECT_EQ(LatinCode, std::optional<QString>(QStringLiteral("// Größe der Fläche\r\ns := 'ä';\r\n")));
}

TEST_F(TAddTextFormTest, ShowsTheEncodingAndThePreviewFollowsTheChoice)
{
  const QString Path = WriteFile(QStringLiteral("zh.pas"),
                                 QByteArray("unit Zh;\r\n// \xD6\xD0\xCE\xC4\xD7\xA2\xCA\xCD\r\nend.\r\n"));
  Form.FormShow();
  Form.SetFiles({Path});
  EXPECT_EQ(Form.Cb_Encoding->currentText(), "GBK");
  EXPECT_TRUE(Form.Memo_Preview->Lines().Text().contains(QStringLiteral("中文注释")));
  EXPECT_FALSE(Form.Lbl_Status->text().isEmpty());
  // Another encoding: the preview shows the bytes read that way, and the choice is remembered.
  Form.Cb_Encoding->setCurrentIndex(Form.Cb_Encoding->findText(QStringLiteral("CP1252")));
  EXPECT_TRUE(Form.Memo_Preview->Lines().Text().contains(QStringLiteral("ÖÐÎÄ×¢ÊÍ")));
  EXPECT_EQ(Form.EncodingOf(0), "CP1252");
  EXPECT_EQ(Chosen, QByteArrayList({"CP1252"}));
  Form.Edit_Name->setText(QStringLiteral("Zh"));
  Form.Btn_OKClick();
  ASSERT_EQ(Added.size(), 1u);
  EXPECT_EQ(Added[0].Origin->Encoding, "CP1252");
  EXPECT_TRUE(Added[0].Code.contains(QStringLiteral("ÖÐÎÄ×¢ÊÍ")));
  // Back to what was found.
  Form.Cb_Encoding->setCurrentIndex(Form.Cb_Encoding->findText(QStringLiteral("GBK")));
  EXPECT_TRUE(Form.Memo_Preview->Lines().Text().contains(QStringLiteral("中文注释")));
}

TEST_F(TAddTextFormTest, UndecodableAndBinaryFilesAreAddedOnlyWhenConfirmed)
{
  // Names holding "%1" and "%2" are quoted as they are.
  const QString Damaged = WriteFile(QStringLiteral("damaged %1%2.pas"), QByteArray("// Gr\xF6\xDF"
                                                                              "e der Fl\xE4"
                                                                              "che, \xDC"
                                                                              "bergr\xF6\xDF"
                                                                              "e\r\n// \x81\r\n"));
  // A header starting with MZ and holding NUL bytes, followed by 300 A's. The NUL bytes lead the
  // form to call the file binary.
  QByteArray Exe("MZ\x90\0\x03\0\0\0\x04\0\0\0\xFF\xFF\0\0", 16);
  const QString Binary = WriteFile(QStringLiteral("program %2.pas"), Exe + QByteArray(300, 'A'));
  Form.FormShow();
  Form.SetFiles({Damaged});
  // The status label reports the count of undecodable bytes and the line of the first one.
  EXPECT_EQ(Form.Cb_Encoding->currentText(), "CP1252");
  EXPECT_EQ(Form.Lbl_Status->text(), QStringLiteral("1 个字节无法按 CP1252 解码, 第一处在第 2 行"));
  Form.Edit_Name->setText(QStringLiteral("D"));
  // No: nothing is added and the dialog stays on the file.
  TDialogSeam::QueueButton(QStringLiteral("&No"));
  Form.Btn_OKClick();
  EXPECT_TRUE(Added.empty());
  auto Shown = TDialogSeam::TakeShown();
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_TRUE(Shown[0].Text.contains(QStringLiteral("1 个字节无法按 CP1252 解码 (第一处在第 2 行)")))
      << Shown[0].Text.toStdString();
  EXPECT_TRUE(Shown[0].Text.contains(QStringLiteral("damaged %1%2.pas\" 中有 1 个字节无法按 CP1252 解码")))
      << Shown[0].Text.toStdString();
  // Another encoding that reads every byte: added without a question.
  Form.Cb_Encoding->setCurrentIndex(Form.Cb_Encoding->findText(QStringLiteral("ISO-8859-1")));
  EXPECT_FALSE(Form.Lbl_Status->text().contains(QStringLiteral("无法")));
  Form.Btn_OKClick();
  ASSERT_EQ(Added.size(), 1u);
  EXPECT_EQ(Added[0].Origin->Encoding, "ISO-8859-1");
  EXPECT_EQ(Added[0].Origin->Replaced, 0);
  // Yes: added with the replacement character, and the origin says how many bytes it stands for.
  Form.Cb_Encoding->setCurrentIndex(Form.Cb_Encoding->findText(QStringLiteral("CP1252")));
  TDialogSeam::QueueButton(QStringLiteral("&Yes"));
  Form.Btn_OKClick();
  ASSERT_EQ(Added.size(), 2u);
  EXPECT_TRUE(Added[1].Code.contains(QChar(0xFFFD)));
  EXPECT_EQ(Added[1].Origin->Replaced, 1);
  TDialogSeam::TakeShown();

  // A binary file gets its own question.
  Form.SetFiles({Binary});
  EXPECT_TRUE(Form.Lbl_Status->text().contains(QStringLiteral("二进制文件")));
  TDialogSeam::QueueButton(QStringLiteral("&No"));
  Form.Btn_OKClick();
  EXPECT_EQ(Added.size(), 2u);
  Shown = TDialogSeam::TakeShown();
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_TRUE(Shown[0].Text.contains(QStringLiteral("program %2.pas\" 看起来是二进制文件 (第 1 行有 NUL 字节)")))
      << Shown[0].Text.toStdString();
  TDialogSeam::QueueButton(QStringLiteral("&Yes"));
  Form.Btn_OKClick();
  EXPECT_EQ(Added.size(), 3u);
}

TEST_F(TAddTextFormTest, SeveralFilesAreAddedInOrderEachUnderItsOwnName)
{
  const QString A = WriteFile(QStringLiteral("Vcl.Forms.pas"), "unit Vcl.Forms;\n");
  const QString B = WriteFile(QStringLiteral("b/Second.dpr"), "\xEF\xBB\xBFprogram Second;\r\n");
  const QString Bad = WriteFile(QStringLiteral("c/Third.pas"), QByteArray("// Gr\xF6\xDF"
                                                                          "e der Fl\xE4"
                                                                          "che, \xDC"
                                                                          "bergr\xF6\xDF"
                                                                          "e\r\n// \x81\r\n"));
  Form.FormShow();
  Form.Cb_DelphiVersion->setCurrentIndex(DelphiXE);
  Form.Cb_Nodes->setCurrentIndex(1);
  // Three files come back from the open dialog at once. The name edit is disabled because each
  // file is named after itself.
  TDialogSeam::QueueFiles(QStringList{A, B, Bad});
  Form.Edit_FileNameRightButtonClick();
  EXPECT_EQ(Form.Files(), QStringList({A, B, Bad}));
  EXPECT_FALSE(Form.Edit_Name->isEnabled());
  EXPECT_TRUE(Form.Cb_Files->isVisible() || Form.Cb_Files->count() == 3);
  // The third does not decode: No keeps all three out and shows the third.
  TDialogSeam::QueueButton(QStringLiteral("&No"));
  Form.Btn_OKClick();
  EXPECT_TRUE(Added.empty());
  EXPECT_EQ(Form.Cb_Files->currentIndex(), 2);
  TDialogSeam::TakeShown();
  // &Yes adds all three in the chosen order, each with group 1 and DelphiXE. Names drop the last
  // extension, and B's mark is removed from its text but recorded in its origin.
  TDialogSeam::QueueButton(QStringLiteral("&Yes"));
  Form.Btn_OKClick();
  ASSERT_EQ(Added.size(), 3u);
  EXPECT_EQ(Added[0].Name, "Vcl.Forms");
  EXPECT_EQ(Added[1].Name, "Second");
  EXPECT_EQ(Added[2].Name, "Third");
  for (const TAdded &X : Added) {
    EXPECT_EQ(X.Group, 1);
    EXPECT_EQ(X.Version, DelphiXE);
  }
  EXPECT_EQ(Added[1].Code, "program Second;\r\n");
  EXPECT_TRUE(Added[1].Origin->Bom);
  EXPECT_EQ(Added[0].Origin->SourcePath, A);
  TDialogSeam::TakeShown();

  // Dropping several files takes them all too.
  Added.clear();
  // Dropping several files replaces the list, in drop order.
  Drop({B, A});
  EXPECT_EQ(Form.Files(), QStringList({B, A}));
  Form.Btn_OKClick();
  ASSERT_EQ(Added.size(), 2u);
  EXPECT_EQ(Added[0].Name, "Second");
  EXPECT_EQ(Added[1].Name, "Vcl.Forms");
}

TEST_F(TAddTextFormTest, EmptyNameIsRefused)
{
  const QString Path = WriteFile(QStringLiteral("u.pas"), "x");
  // Runs inside the shown form. With an empty name, the OK click shows an error answered by the
  // queued OK, and the form stays open. A name of two blanks then closes it with Accepted.
  TDialogSeam::QueueExec([&](QDialog *D) {
    Form.Edit_FileName->setText(Path);
    Form.Edit_Name->clear();
    TDialogSeam::QueueButton(QStringLiteral("OK"));
    QTest::mouseClick(Form.Btn_OK, Qt::LeftButton);
    EXPECT_TRUE(D->isVisible()); // the dialog stays open
    EXPECT_TRUE(Added.empty());
    // A name of blanks is accepted.
    Form.Edit_Name->setText(QStringLiteral("  "));
    QTest::mouseClick(Form.Btn_OK, Qt::LeftButton);
  });
  EXPECT_EQ(TDialogSeam::Exec(&Form), QDialog::Accepted);
  const auto Shown = TDialogSeam::TakeShown();
  ASSERT_EQ(Shown.size(), 2u); // the form, then the error box
  EXPECT_EQ(Shown[1].Title, "Error");
  EXPECT_EQ(Shown[1].Text, QStringLiteral("请输入一个代码名称."));
  EXPECT_EQ(Shown[1].Buttons, QStringList({"OK"}));
  ASSERT_EQ(Added.size(), 1u);
  EXPECT_EQ(Added[0].Name, "  ");
}

TEST_F(TAddTextFormTest, UnreadableFileGivesAnErrorAndAddsNothing)
{
  // A file that exists but whose reading fails, even for the superuser.
  const QString Path = QStringLiteral("/proc/self/mem");
  QString Code, Error;
  if (TAddTextForm::LoadCodeFile(Path, Code, Error)) GTEST_SKIP() << "no unreadable file on this system";
  EXPECT_TRUE(Error.contains(Path));
  // The error box shows the same text LoadCodeFile gave, and nothing is added.
  TDialogSeam::QueueButton(QStringLiteral("OK"));
  EXPECT_EQ(AddWith(Path), std::nullopt);
  const auto Shown = TDialogSeam::TakeShown();
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Shown[0].Title, "Error");
  EXPECT_EQ(Shown[0].Text, Error);
  EXPECT_FALSE(Form.isVisible() && Form.result() == QDialog::Accepted);
}

TEST_F(TAddTextFormTest, FailureWhileAddingLeavesTheDialogOpen)
{
  // An exception thrown by the add callback passes out of Btn_OKClick, and the form stays visible.
  Form.SetOnAddMembers([](int, std::vector<TCodeInsert> &) { throw Exception(QStringLiteral("store failed")); });
  Form.show();
  Form.Edit_Name->setText(QStringLiteral("n"));
  EXPECT_THROW(Form.Btn_OKClick(), Exception);
  EXPECT_TRUE(Form.isVisible());
}

TEST_F(TAddTextFormTest, NoGroupIsRefused)
{
  // With no group, OK shows an error answered by the queued OK and adds nothing.
  Groups.clear();
  TDialogSeam::QueueButton(QStringLiteral("OK"));
  EXPECT_EQ(AddWith(QString()), std::nullopt);
  EXPECT_EQ(TDialogSeam::TakeShown().at(0).Text, QStringLiteral("请选择一个组."));
}
