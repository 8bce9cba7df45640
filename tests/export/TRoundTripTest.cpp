// Files in, files out: a folder imported one group per folder and exported whole comes back byte
// for byte, whatever its encodings and line breaks.
#include "../importer/SourceTree.h"
#include "../store/TStoreFixture.h"
#include "../textcodec/TextSamples.h"
#include "export/TCodeExporter.h"
#include "importer/TFolderImport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <map>

namespace {

// Every file under Root by its path relative to Root, with its bytes.
std::map<QString, QByteArray> FilesUnder(const QString &Root)
{
  std::map<QString, QByteArray> Files;
  const QDir Base(Root);
  QDirIterator It(Root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (It.hasNext()) {
    const QString Path = It.next();
    QFile File(Path);
    if (File.open(QIODevice::ReadOnly)) Files[Base.relativeFilePath(Path)] = File.readAll();
  }
  return Files;
}

class TRoundTripTest : public TStoreFixture {
protected:
  void SetUp() override
  {
    TStoreFixture::SetUp();
    OpenStore();
    Out = FDir.filePath(QStringLiteral("out"));
  }

  // Imports Folder one group per folder and exports every group into Out.
  void RoundTrip(const QString &Folder)
  {
    TFolderImportOptions Options;
    Options.Folder = Folder;
    Options.GroupPerFolder = true;
    Imported = TFolderImport(Store, Options).Run();
    ASSERT_TRUE(Imported.Failure.isEmpty()) << Imported.Failure.toStdString();
    Exported = TCodeExporter(Store).ExportAll(Out, {});
    ASSERT_TRUE(Exported.Complete()) << Exported.Error.toStdString();
    EXPECT_TRUE(Exported.AsUtf8.isEmpty());
    EXPECT_TRUE(Exported.Damaged.isEmpty());
  }

  // The exported file of a source file: its folder is its group's sub-folder, and the files at
  // the root went into the group named after the root.
  QString ExportedPath(const QString &Root, const QString &Relative) const
  {
    return Relative.contains(u'/') ? Relative : QFileInfo(Root).fileName() + u'/' + Relative;
  }

  QString Out;
  TImportSummary Imported;
  TExportSummary Exported;
};

} // namespace

TEST_F(TRoundTripTest, EveryEncodingAndLineBreakComesBackByteForByte)
{
  TSourceTree Tree;
  ASSERT_TRUE(Tree.Valid());
  // Pascal units (each ends with CR LF) in other breaks, or without the last line's break.
  const QString Gbk = PascalUnit(QStringLiteral("这是一个测试单元，用于计算窗口的大小。"),
                                 QStringLiteral("保存失败，请检查磁盘空间。"));
  const QString Latin = PascalUnit(QStringLiteral("Größe der Fläche, façade, Übergröße, 5 €"));
  const QString Utf8 = PascalUnit(QStringLiteral("中文注释 Größe"));
  const QString Program =
      PascalUnit(QStringLiteral("plain ASCII")).replace(QStringLiteral("unit"), QStringLiteral("program"));
  auto Breaks = [](QString Text, const char *Break) {
    return Text.replace(QStringLiteral("\r\n"), QLatin1String(Break));
  };
  auto NoEnd = [](QString Text) {
    Text.chop(Text.endsWith(QStringLiteral("\r\n")) ? 2 : 1);
    return Text;
  };
  struct TCase {
    QByteArray Path;
    QString Text;
    QByteArray Encoding;
    bool Bom;
  };
  const TCase Cases[] = {
      {"Project1.dpr", Program, "UTF-8", false},
      {"Units/Utf8Lf.pas", NoEnd(Breaks(Utf8, "\n")), "UTF-8", false},
      {"Units/Utf8MarkCrLf.pas", Utf8 + QStringLiteral("\r\n"), "UTF-8", true},
      {"Units/Utf8MarkCr.pas", NoEnd(Breaks(Utf8, "\r")), "UTF-8", true},
      {"Units/Latin.pas", Latin, "CP1252", false},
      {"Units/LatinLf.pas", NoEnd(Breaks(Latin, "\n")), "CP1252", false},
      {"Units/Chinese.pas", NoEnd(Gbk), "GBK", false},
      {"Units/ChineseCr.pas", Breaks(Gbk, "\r"), "GBK", false},
      {"Units/Wide.pas", Utf8, "UTF-16LE", true},
      {"Units/WideLfNoEnd.pas", NoEnd(Breaks(Utf8, "\n")), "UTF-16LE", true},
      {"Legacy/MacCr.pas", Breaks(Program, "\r"), "UTF-8", false},
      {"Legacy/MixedEnd.inc", QStringLiteral("{ Größe }\r\nA\nB\rC\r\n"), "UTF-8", false},
      {"Legacy/MixedNoEnd.inc", QStringLiteral("A\r\n\r\nB\n\nC\rD"), "UTF-8", false},
      {"Legacy/MixedLatin.inc", QStringLiteral("{ Fläche }\nA\r\nB\r"), "CP1252", false},
      {"Legacy/OneLine.pas", QStringLiteral("unit OneLine; interface implementation end."), "UTF-8", false},
      {"Legacy/BlankLine.pas", QStringLiteral("\r\n"), "UTF-8", false},
      {"Legacy/TrailingBlanks.pas", QStringLiteral("unit T;\n\nend.\n\n\n"), "UTF-8", false},
      {"Legacy/Spaces.pas", QStringLiteral("unit S;  \r\n\t\r\nend. \t "), "UTF-8", false},
      // A text that itself begins with U+FEFF, behind the mark.
      {"Legacy/FeffText.pas", QStringLiteral("\uFEFFunit F;\nend.\n"), "UTF-8", true},
      {"Legacy/Upper.PAS", QStringLiteral("unit Upper;\r\nend.\r\n"), "UTF-8", false},
      {"Legacy/Vcl.Forms.pas", QStringLiteral("unit Vcl.Forms;\r\nend."), "UTF-8", false},
      {"Legacy/Deep/Er/Unit1.pp", QStringLiteral("unit Unit1; end.\n"), "UTF-8", false},
  };
  for (const TCase &C : Cases)
    Tree.Text(C.Path, C.Text, C.Encoding, C.Bom);

  RoundTrip(Tree.Root());
  ASSERT_EQ(Imported.Imported, static_cast<int>(std::size(Cases))) << Imported.Text().toStdString();
  EXPECT_EQ(Exported.Written, Imported.Imported);

  const std::map<QString, QByteArray> Back = FilesUnder(Out);
  EXPECT_EQ(Back.size(), std::size(Cases));
  for (const TSourceTree::TFile &F : Tree.Files()) {
    const QString Path = ExportedPath(Tree.Root(), QString::fromUtf8(F.Path));
    SCOPED_TRACE(Path.toStdString());
    const auto Found = Back.find(Path);
    ASSERT_NE(Found, Back.end());
    EXPECT_EQ(Found->second.toHex(' ').toStdString(), F.Bytes.toHex(' ').toStdString());
  }
}

TEST_F(TRoundTripTest, ARealSourceTreeComesBackByteForByte)
{
  // A real Pascal code base, as it lies on disk: every file the import takes comes back as it was.
  const QString Root = QStringLiteral("/usr/share/fpcsrc/3.2.2/packages/fcl-base");
  if (!QFileInfo(Root).isDir()) GTEST_SKIP() << "no Pascal sources at " << Root.toStdString();
  RoundTrip(Root);
  ASSERT_GT(Imported.Imported, 50);
  const std::map<QString, QByteArray> Back = FilesUnder(Out);
  EXPECT_EQ(static_cast<int>(Back.size()), Imported.Imported);
  QSet<QString> Skipped;
  for (const TImportProblem &P : Imported.Skipped)
    Skipped.insert(P.Path);
  const QStringList Extensions = TSourceNames::DefaultExtensions();
  int Compared = 0;
  QDirIterator It(Root, QDir::Files, QDirIterator::Subdirectories);
  while (It.hasNext()) {
    const QString Path = It.next();
    if (!TSourceNames::HasExtension(Path, Extensions) || Skipped.contains(Path)) continue;
    const QString Relative = QDir(Root).relativeFilePath(Path);
    SCOPED_TRACE(Relative.toStdString());
    const auto Found = Back.find(ExportedPath(Root, Relative));
    ASSERT_NE(Found, Back.end());
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    EXPECT_TRUE(Found->second == File.readAll());
    ++Compared;
  }
  EXPECT_EQ(Compared, Imported.Imported);
}
