/*
 * Exercises TCodeExporter against a store filled through TStoreFixture, where a group is a table
 * registered under a name and each code is a row in it. ExportGroup or ExportAll writes the codes
 * as files under a folder and returns a TExportSummary of counts, failures, errors and
 * cancellation. The exporter is steered through TCallbacks: OnExists decides about files already
 * present, OnProgress reports and can cancel, OnUnencodable handles text the recorded encoding
 * cannot hold, and OnFormat overrides the format. Each test builds its own groups with AddGroup
 * and AddCode, exports, and compares the folder's files byte for byte through FolderFiles.
 */
#include "export/TCodeExporter.h"
#include "../model/QtPrinters.h"
#include "../store/TStoreFixture.h"
#include "importer/TFileCode.h"
#include "importer/TSourceNames.h"
#include "model/GroupNames.h"
#include "model/TAtomicFile.h"
#include "support/FolderFiles.h"
#include "support/TScratchFolder.h"
#include "textcodec/TEncodingDetector.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using TExists = TCodeExporter::TExistsAnswer;

// Opens the fixture's store before every test and points Out at a sub-folder of the fixture
// folder. Out is not created here, so a test that needs it to exist before exporting calls mkpath
// itself.
class TCodeExporterTest : public TStoreFixture {
protected:
  void SetUp() override
  {
    TStoreFixture::SetUp();
    OpenStore();
    Out = FDir.filePath(QStringLiteral("out"));
  }

  // The group's table is created before its name is registered against the same Id. The Id passed
  // in is returned unchanged, so callers can use it directly as the group number.
  int AddGroup(const QString &Name, int Id)
  {
    Store.CreateTable(GroupTableName(Id));
    Store.InsertTabName(Name, Id);
    return Id;
  }
  // Inserts one code into the group's table under the given id, with VersionUnknown and nothing
  // about a source file, so these codes take the exporter's defaults.
  void AddCode(int Group, int Id, const QString &Name, const QString &Text)
  {
    Store.InsertData(GroupTableName(Group), Name, Text, VersionUnknown, 0, Id);
  }

  QString Out;
};

} // namespace

// Vcl.Forms and vcl.forms differ only in case, so the second gets " (2)". The '/' and ':' in a/b:c
// each become '_'. Project1.pas already ends in .pas and gains no second extension. An empty text
// still yields an empty file, and the trailing CR LF of the first code is dropped.
TEST_F(TCodeExporterTest, AGroupBecomesOneFilePerCodeWithSafeUniqueNames)
{
  const int G = AddGroup(QStringLiteral("Units"), 7);
  AddCode(G, 1, QStringLiteral("Vcl.Forms"), QStringLiteral("unit Vcl.Forms;\r\ninterface\r\n"));
  AddCode(G, 2, QStringLiteral("vcl.forms"), QStringLiteral("second"));
  AddCode(G, 3, QStringLiteral("a/b:c"), QStringLiteral("x\ny"));
  AddCode(G, 4, QStringLiteral("Project1.pas"), QStringLiteral("program Project1;"));
  AddCode(G, 5, QStringLiteral("Empty"), QString());

  // Empty callbacks mean no OnExists answer and no progress. Out does not exist yet, so nothing is
  // asked and all five codes are written.
  TExportSummary Summary = TCodeExporter(Store).ExportGroup(G, QStringLiteral("Units"), Out, {});
  EXPECT_TRUE(Summary.Complete());
  EXPECT_EQ(Summary.Total, 5);
  EXPECT_EQ(Summary.Written, 5);
  // Codes without a record of their source: the narrow encoding, CR LF, no break at the end.
  const std::map<QString, QByteArray> Expected = {
      {QStringLiteral("Vcl.Forms.pas"), "unit Vcl.Forms;\r\ninterface"},
      {QStringLiteral("vcl.forms (2).pas"), "second"},
      {QStringLiteral("a_b_c.pas"), "x\r\ny"},
      {QStringLiteral("Project1.pas"), "program Project1;"},
      {QStringLiteral("Empty.pas"), ""},
  };
  EXPECT_EQ(FolderFiles(Out), Expected);

  // A second export into the same folder gives the same names: each existing file is asked about.
  QStringList Asked;
  TCodeExporter::TCallbacks Callbacks;
  // Keep is returned for the first file asked about and ReplaceAll for the second. ReplaceAll
  // stops any further asking, so only two names are recorded although all five files exist.
  Callbacks.OnExists = [&](const QString &Path) {
    Asked.append(QFileInfo(Path).fileName());
    return Asked.size() == 1 ? TExists::Keep : TExists::ReplaceAll;
  };
  // Changes the first exported file so that keeping it can be told apart from rewriting it with
  // identical bytes.
  QFile F(QDir(Out).filePath(QStringLiteral("Vcl.Forms.pas")));
  ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  F.write("mine");
  F.close();
  Summary = TCodeExporter(Store).ExportGroup(G, QStringLiteral("Units"), Out, Callbacks);
  EXPECT_EQ(Asked, (QStringList{QStringLiteral("Vcl.Forms.pas"), QStringLiteral("vcl.forms (2).pas")}));
  EXPECT_EQ(Summary.KeptExisting, 1);
  EXPECT_EQ(Summary.Written, 4);
  // Both counters are 4, so a file overwritten under ReplaceAll is counted as written as well as
  // replaced.
  EXPECT_EQ(Summary.Replaced, 4);
  auto Again = Expected;
  Again[QStringLiteral("Vcl.Forms.pas")] = "mine";
  EXPECT_EQ(FolderFiles(Out), Again);
}

// With no OnExists callback, an existing A.pas is kept. It is counted in KeptExisting rather than
// Written, and its old bytes stay.
TEST_F(TCodeExporterTest, WithoutAnAnswerExistingFilesAreKept)
{
  const int G = AddGroup(QStringLiteral("G"), 3);
  AddCode(G, 1, QStringLiteral("A"), QStringLiteral("new"));
  QDir().mkpath(Out);
  QFile F(QDir(Out).filePath(QStringLiteral("A.pas")));
  ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  F.write("old");
  F.close();
  const TExportSummary Summary = TCodeExporter(Store).ExportGroup(G, QStringLiteral("G"), Out, {});
  EXPECT_EQ(Summary.KeptExisting, 1);
  EXPECT_EQ(Summary.Written, 0);
  EXPECT_EQ(FolderFiles(Out), (std::map<QString, QByteArray>{{QStringLiteral("A.pas"), "old"}}));
}

// Each group goes into a sub-folder named by the same uniqueness rule as files, so "lib" after
// "Lib" becomes "lib (2)". Unlike file names, "x/y" yields nested folders x/y, and "../.././Etc"
// keeps only "Etc", so nothing lands outside Out.
TEST_F(TCodeExporterTest, ExportAllPutsEachGroupInASubFolderInTreeOrder)
{
  // Of two tables registered as the default group the tree shows the one registered last first;
  // the other comes in its table's place, and is exported beside it.
  AddCode(AddGroup(QStringLiteral("DefaultGroup"), 50), 1, QStringLiteral("Other"), QStringLiteral("h"));
  // Table 50's code shows up last in Progress, after the group numbered 400. Its folder takes "
  // (2)" because DefaultGroup is already used by this table.
  const int Default = AddGroup(QStringLiteral("DefaultGroup"), 900);
  const int A = AddGroup(QStringLiteral("Lib"), 100);
  const int B = AddGroup(QStringLiteral("lib"), 200);
  const int C = AddGroup(QStringLiteral("x/y"), 300);
  AddCode(Default, 1, QStringLiteral("D"), QStringLiteral("d"));
  AddCode(A, 1, QStringLiteral("U"), QStringLiteral("a"));
  AddCode(B, 1, QStringLiteral("U"), QStringLiteral("b"));
  AddCode(C, 1, QStringLiteral("U"), QStringLiteral("c"));
  // Named like a path that leaves the folder: it stays inside.
  AddCode(AddGroup(QStringLiteral("../.././Etc"), 400), 1, QStringLiteral("P"), QStringLiteral("p"));

  QStringList Progress;
  TCodeExporter::TCallbacks Callbacks;
  // Called before each code with the count done so far and "group name/code name", using the
  // stored group name rather than the folder name. It is called once more at the end with Done
  // equal to Total and an empty name. Returning true continues the export.
  Callbacks.OnProgress = [&](int Done, int Total, const QString &Current) {
    Progress.append(QStringLiteral("%1/%2 %3").arg(Done).arg(Total).arg(Current));
    return true;
  };
  const TExportSummary Summary = TCodeExporter(Store).ExportAll(Out, Callbacks);
  EXPECT_TRUE(Summary.Complete());
  EXPECT_EQ(FolderFiles(Out), (std::map<QString, QByteArray>{{QStringLiteral("DefaultGroup/D.pas"), "d"},
                                                             {QStringLiteral("Lib/U.pas"), "a"},
                                                             {QStringLiteral("lib (2)/U.pas"), "b"},
                                                             {QStringLiteral("x/y/U.pas"), "c"},
                                                             {QStringLiteral("Etc/P.pas"), "p"},
                                                             {QStringLiteral("DefaultGroup (2)/Other.pas"), "h"}}));
  EXPECT_EQ(Progress, (QStringList{QStringLiteral("0/6 DefaultGroup/D"), QStringLiteral("1/6 Lib/U"),
                                   QStringLiteral("2/6 lib/U"), QStringLiteral("3/6 x/y/U"),
                                   QStringLiteral("4/6 ../.././Etc/P"), QStringLiteral("5/6 DefaultGroup/Other"),
                                   QStringLiteral("6/6 ")}));
}

// Progress is asked before each file. Returning false at Done == 2 stops before the third file, so
// exactly C1 and C2 are on disk and Cancelled is set.
TEST_F(TCodeExporterTest, CancelStopsBetweenFilesAndLeavesOnlyWholeFiles)
{
  const int G = AddGroup(QStringLiteral("G"), 3);
  for (int I = 1; I <= 5; ++I)
    AddCode(G, I, QStringLiteral("C%1").arg(I), QStringLiteral("text %1").arg(I));
  TCodeExporter::TCallbacks Callbacks;
  Callbacks.OnProgress = [](int Done, int, const QString &) { return Done < 2; };
  const TExportSummary Summary = TCodeExporter(Store).ExportGroup(G, QStringLiteral("G"), Out, Callbacks);
  EXPECT_TRUE(Summary.Cancelled);
  EXPECT_EQ(Summary.Written, 2);
  EXPECT_EQ(FolderFiles(Out), (std::map<QString, QByteArray>{{QStringLiteral("C1.pas"), "text 1"},
                                                             {QStringLiteral("C2.pas"), "text 2"}}));
}

// Runs twice. The first run is in a child process under a 50,000-byte file-size limit. The second
// is on a 64 KiB file system, if one can be mounted. Each time the 200,000-character Big code
// cannot fit and the export stops there: After is never written, and only Small.pas remains, with
// no partial Big.pas.
TEST_F(TCodeExporterTest, AFullDiskStopsTheExportWithNoPartialFile)
{
  const int G = AddGroup(QStringLiteral("G"), 3);
  AddCode(G, 1, QStringLiteral("Small"), QString(100, u'a'));
  AddCode(G, 2, QStringLiteral("Big"), QString(200000, u'b'));
  AddCode(G, 3, QStringLiteral("After"), QString(100, u'c'));
  // A snapshot of the store file, so the end of the test can show the export left the store's
  // bytes unchanged.
  const QByteArray Before = FileBytes(StorePath());
  QDir().mkpath(Out);

  // Without root: files may not grow beyond 50,000 bytes in a child process.
  const int Code = TScratchFolder::WithFileSizeLimit(50000, [&] {
    const TExportSummary Summary = TCodeExporter(Store).ExportGroup(G, QStringLiteral("G"), Out, {});
    // The verdict comes back as the child's return value: 0 only when exactly one file was written
    // and the error names Big.pas.
    return Summary.Written == 1 && Summary.Error.contains(QStringLiteral("Big.pas")) ? 0 : 1;
  });
  EXPECT_EQ(Code, 0);
  EXPECT_EQ(FolderFiles(Out),
            (std::map<QString, QByteArray>{{QStringLiteral("Small.pas"), QByteArray(100, 'a')}}));

  QTemporaryDir Mount;
  TScratchFolder Small(Mount.path(), TScratchFolder::Small, 64 * 1024);
  if (!Small.Available()) GTEST_SKIP() << "a small file system needs root";
  const TExportSummary Summary = TCodeExporter(Store).ExportGroup(G, QStringLiteral("G"), Mount.path(), {});
  EXPECT_EQ(Summary.Written, 1);
  // The summary's error is printed when this check fails, which shows what the exporter reported
  // instead.
  EXPECT_TRUE(Summary.Error.contains(QStringLiteral("磁盘已满"))) << Summary.Error.toStdString();
  EXPECT_EQ(FolderFiles(Mount.path()),
            (std::map<QString, QByteArray>{{QStringLiteral("Small.pas"), QByteArray(100, 'a')}}));
  // The store is closed before its file is read again, so the comparison sees what is on disk.
  Store.Close();
  EXPECT_EQ(FileBytes(StorePath()), Before);
}

// A folder that cannot be written into gives an error naming the file rather than a per-code
// failure, and nothing is written.
TEST_F(TCodeExporterTest, AReadOnlyFolderIsReportedAndNothingIsWritten)
{
  const int G = AddGroup(QStringLiteral("G"), 3);
  AddCode(G, 1, QStringLiteral("A"), QStringLiteral("a"));
  QDir().mkpath(Out);
  TScratchFolder ReadOnly(Out, TScratchFolder::ReadOnly);
  if (!ReadOnly.Available()) GTEST_SKIP() << "no read-only folder can be made here";
  TExportSummary Summary = TCodeExporter(Store).ExportGroup(G, QStringLiteral("G"), Out, {});
  EXPECT_EQ(Summary.Written, 0);
  EXPECT_FALSE(Summary.Error.isEmpty());
  EXPECT_TRUE(Summary.Error.contains(QStringLiteral("A.pas"))) << Summary.Error.toStdString();
  // Every group's sub-folder fails alike: the export stops at the first.
  Summary = TCodeExporter(Store).ExportAll(Out, {});
  EXPECT_EQ(Summary.Written, 0);
  // Either folder name is accepted in the error: DefaultGroup's or G's, whichever sub-folder the
  // export reached first.
  EXPECT_TRUE(Summary.Error.contains(QStringLiteral("DefaultGroup")) ||
              Summary.Error.contains(QStringLiteral("/G")))
      << Summary.Error.toStdString();
  EXPECT_TRUE(FolderFiles(Out).empty());
}

// A directory occupying A.pas cannot be replaced even when OnExists answers Replace. Only that
// code lands in Failed, under its code name, Error stays empty, and B is still written.
TEST_F(TCodeExporterTest, ANameTakenByAFolderFailsThatCodeOnly)
{
  const int G = AddGroup(QStringLiteral("G"), 3);
  AddCode(G, 1, QStringLiteral("A"), QStringLiteral("a"));
  AddCode(G, 2, QStringLiteral("B"), QStringLiteral("b"));
  QDir().mkpath(QDir(Out).filePath(QStringLiteral("A.pas")));
  TCodeExporter::TCallbacks Callbacks;
  Callbacks.OnExists = [](const QString &) { return TExists::Replace; };
  const TExportSummary Summary = TCodeExporter(Store).ExportGroup(G, QStringLiteral("G"), Out, Callbacks);
  EXPECT_TRUE(Summary.Error.isEmpty()) << Summary.Error.toStdString();
  ASSERT_EQ(Summary.Failed.size(), 1);
  EXPECT_EQ(Summary.Failed[0].Code, QStringLiteral("A"));
  EXPECT_EQ(Summary.Written, 1);
  EXPECT_EQ(FolderFiles(Out), (std::map<QString, QByteArray>{{QStringLiteral("B.pas"), "b"}}));
}

// Both codes are recorded as CP1252 sources with LF breaks and a final break, so they are written
// back in CP1252 under the source's name and .inc extension. Only the edited code holds characters
// CP1252 lacks. OnUnencodable is asked once, with group, code, encoding and those characters. Utf8
// writes that code as UTF-8 with a BOM. Skip records a failure whose reason lists the characters.
// Cancel stops with nothing of it written.
TEST_F(TCodeExporterTest, TextItsFilesEncodingCannotHoldIsAskedAboutAndNeverWrittenHalf)
{
  // Two codes read from CP1252 files, one of them edited since to hold characters CP1252 has not.
  const int G = AddGroup(QStringLiteral("G"), 3);
  std::vector<TCodeInsert> Rows(2);
  Rows[0].CodeName = QStringLiteral("Latin");
  Rows[0].Code = QStringLiteral("// Größe\r\n").toUtf8();
  Rows[1].CodeName = QStringLiteral("Edited");
  Rows[1].Code = QStringLiteral("// Größe\r\n").toUtf8();
  for (TCodeInsert &R : Rows) {
    TCodeOrigin O;
    O.Encoding = QStringLiteral("CP1252");
    O.LineBreak = QStringLiteral("LF");
    O.FinalBreak = true;
    O.SourcePath = QStringLiteral("/src/") + R.CodeName + QStringLiteral(".inc");
    R.Origin = O;
  }
  ASSERT_TRUE(Store.InsertDataBatch({GroupTableName(G), QString(), false}, Rows));
  // The CR LF in this new text comes out as LF, with a final break added, as the Utf8 case's
  // expected bytes show: the recorded origin still sets the breaks.
  ASSERT_TRUE(Store.UpdateCode(GroupTableName(G), Rows[1].ID, QStringLiteral("// Größe 中 Ж\r\n// 中")));

  struct TCase {
    TCodeExporter::TUnencodableAnswer Answer;
    std::map<QString, QByteArray> Files;
    int AsUtf8;
    int Failed;
    bool Cancelled;
  };
  const QByteArray Latin = "// Gr\xF6\xDF"
                           "e\n";
  const TCase Cases[] = {
      {TCodeExporter::TUnencodableAnswer::Utf8,
       {{QStringLiteral("Latin.inc"), Latin},
        {QStringLiteral("Edited.inc"), QStringLiteral("\uFEFF// Größe 中 Ж\n// 中\n").toUtf8()}},
       1,
       0,
       false},
      {TCodeExporter::TUnencodableAnswer::Skip, {{QStringLiteral("Latin.inc"), Latin}}, 0, 1, false},
      {TCodeExporter::TUnencodableAnswer::Cancel, {{QStringLiteral("Latin.inc"), Latin}}, 0, 0, true},
  };
  for (const TCase &C : Cases) {
    // The folder is removed before each case, so files left by the previous answer are not
    // counted.
    QDir(Out).removeRecursively();
    QString Asked;
    TCodeExporter::TCallbacks Callbacks;
    Callbacks.OnUnencodable = [&](const QString &Group, const QString &Code, const QString &Encoding,
                                  const QString &Characters) {
      Asked = QStringLiteral("%1/%2 %3 %4").arg(Group, Code, Encoding, Characters);
      return C.Answer;
    };
    const TExportSummary Summary = TCodeExporter(Store).ExportGroup(G, QStringLiteral("G"), Out, Callbacks);
    // Latin.inc is never asked about because all of its characters fit CP1252.
    EXPECT_EQ(Asked, QStringLiteral("G/Edited CP1252 中Ж"));
    EXPECT_EQ(FolderFiles(Out), C.Files);
    EXPECT_EQ(Summary.AsUtf8.size(), C.AsUtf8);
    EXPECT_EQ(Summary.Failed.size(), C.Failed);
    if (C.Failed) {
      EXPECT_TRUE(Summary.Failed[0].Reason.contains(QStringLiteral("中Ж")));
    }
    EXPECT_EQ(Summary.Cancelled, C.Cancelled);
    EXPECT_TRUE(Summary.Damaged.isEmpty());
  }
}

namespace {

// Files of mixed encodings and line breaks, added as the add dialog and the folder import add
// them (encoding detected, origin recorded), come back byte for byte, under their own extension.
TEST_F(TCodeExporterTest, CodesAddedFromFilesComeBackByteForByte)
{
  // Each sample goes through the same detection and decoding as a file added from disk, and
  // TFileCode::RowOf records it with its path, byte size and code name. The export can then
  // restore encoding, BOM and every line break, and write under the original file name and
  // extension. The second export shows OnFormat overriding every record.
  struct Case {
    const char *File;
    QByteArray Bytes;
  };
  const QByteArray Gbk("// \xD6\xD0\xCE\xC4\xD7\xA2\xCA\xCD \xB3\xA3\xD3\xC3\xB4\xFA\xC2\xEB\r\nunit G;\r\n");
  const Case Cases[] = {
      {"Utf8.pas", "unit Utf8; // caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87\r\nend.\r\n"},
      {"Utf8Bom.pas", "\xEF\xBB\xBFunit Utf8Bom;\nend."},
      {"Lf.dpr", "program Lf;\nbegin\nend.\n"},
      {"Cr.pas", "unit Cr;\rend.\r"},
      {"NoFinal.pas", "unit NoFinal;\r\nend."},
      {"Mixed.inc", "a\r\nb\nc\rd\r\n"},
      {"MixedNoFinal.pas", "a\nb\r\nc"},
      {"Cp1252.pas",
       "// na\xEFve caf\xE9 r\xE9sum\xE9 \xABquoted\xBB and \x80 sign, \xE0 la carte\r\nunit C;\r\n"},
      {"Gbk.pas", Gbk.repeated(8)},
      {"Utf16.pas", QByteArray("\xFF\xFE", 2) + QByteArray("u\0n\0i\0t\0 \0U\0;\0\r\0\n\0", 18)},
      {"OneLine.pas", "unit OneLine;"},
  };
  const int G = AddGroup(QStringLiteral("Files"), 5);
  std::vector<TCodeInsert> Rows;
  std::map<QString, QByteArray> Expected;
  for (const Case &C : Cases) {
    const TEncodingDecision Decision = TEncodingDetector::Detect(C.Bytes, {});
    const TSourceText Text = TSourceText::FromBytes(C.Bytes, Decision, false);
    // A sample that does not decode cleanly could not round-trip, so the test stops there rather
    // than reporting a misleading byte mismatch.
    ASSERT_TRUE(Text.Report.Clean()) << C.File;
    const QString Path = FDir.filePath(QString::fromLatin1(C.File));
    Rows.push_back(
        TFileCode::RowOf(Text, Path, C.Bytes.size(), TSourceNames::CodeName(Path), VersionUnknown));
    Expected[QString::fromLatin1(C.File)] = C.Bytes;
  }
  ASSERT_TRUE(Store.InsertDataBatch({GroupTableName(G), QString(), false}, Rows));
  const TExportSummary Summary = TCodeExporter(Store).ExportGroup(G, QStringLiteral("Files"), Out, {});
  EXPECT_TRUE(Summary.Complete()) << Summary.Error.toStdString();
  EXPECT_TRUE(Summary.AsUtf8.isEmpty());
  const std::map<QString, QByteArray> Files = FolderFiles(Out);
  for (const auto &[Name, Bytes] : Expected) {
    ASSERT_TRUE(Files.count(Name)) << Name.toStdString();
    // Compared as spaced hex strings so that a failure shows exactly which bytes differ.
    EXPECT_EQ(Files.at(Name).toHex(' ').toStdString(), Bytes.toHex(' ').toStdString()) << Name.toStdString();
  }
  EXPECT_EQ(Files.size(), Expected.size());

  // A format chosen for the whole export wins over the records.
  TCodeExporter::TCallbacks Callbacks;
  Callbacks.OnFormat = [](TExportFormat &Format) {
    Format.Encoding = QStringLiteral("UTF-8");
    Format.ByteOrderMark = false;
    Format.LineBreak = TLineBreak::Lf;
    // With KeepMixedLineBreaks false, Mixed.inc's CR LF, LF and CR all become LF. With
    // ByteOrderMark false, Utf8Bom.pas loses its mark, and the CP1252 text is re-encoded as UTF-8.
    Format.KeepMixedLineBreaks = false;
  };
  const QString Lf = FDir.filePath(QStringLiteral("lf"));
  TCodeExporter(Store).ExportGroup(G, QStringLiteral("Files"), Lf, Callbacks);
  const std::map<QString, QByteArray> LfFiles = FolderFiles(Lf);
  EXPECT_EQ(LfFiles.at(QStringLiteral("Mixed.inc")), "a\nb\nc\nd\n");
  EXPECT_EQ(LfFiles.at(QStringLiteral("Utf8Bom.pas")), "unit Utf8Bom;\nend.");
  EXPECT_EQ(LfFiles.at(QStringLiteral("Cp1252.pas")).left(10), "// na\xC3\xAFve ");
}

} // namespace
