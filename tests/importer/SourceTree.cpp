/*
 * Builds a source tree for the import tests in a temporary folder, using POSIX calls so that names
 * may hold any bytes. Every write joins the relative path to the root and runs MakeParents to
 * create the missing folders above it. Text encodes a string, writes it through Raw and records it
 * in FFiles; Raw, Folder, Link and Pipe write without recording anything. The destructor walks the
 * tree depth first without following links and removes every entry.
 */
#include "SourceTree.h"

#include "TextSamples.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Join(const QByteArray &Root, const QByteArray &Path)
{
  return Root + '/' + Path;
}

// Creates the missing folders above Full, outermost first, because it recurses before mkdir. For
// root/a/b/f with only root present, it makes root/a and then root/a/b. It stops at the first
// ancestor that exists, or when no slash follows index 0.
void MakeParents(const QByteArray &Full)
{
  const qsizetype Slash = Full.lastIndexOf('/');
  if (Slash <= 0) return;
  const QByteArray Parent = Full.left(Slash);
  struct stat Info {};
  if (::stat(Parent.constData(), &Info) == 0) return;
  MakeParents(Parent);
  ::mkdir(Parent.constData(), 0755);
}

} // namespace

TSourceTree::TSourceTree()
{
  // Readable by others too (the permission tests look at it as another user).
  ::chmod(QFile::encodeName(FDir.path()).constData(), 0755);
}

TSourceTree::~TSourceTree()
{
  ::nftw(
      NativeRoot().constData(),
      [](const char *Path, const struct stat *, int Kind, struct FTW *) {
        // With FTW_DEPTH a folder is reached after its contents, and 0755 is set again before
        // rmdir.
        if (Kind == FTW_DP) ::chmod(Path, 0755);
        // The comma operator drops the removal's result and returns 0, so one failed removal does
        // not end the walk.
        return (Kind == FTW_DP ? ::rmdir(Path) : ::unlink(Path)), 0;
      },
      16, FTW_DEPTH | FTW_PHYS);
}

QByteArray TSourceTree::NativeRoot() const
{
  return QFile::encodeName(FDir.path());
}

QString TSourceTree::DisplayPath(const QByteArray &Path) const
{
  return QFile::decodeName(Join(NativeRoot(), Path));
}

void TSourceTree::Raw(const QByteArray &Path, const QByteArray &Bytes) const
{
  const QByteArray Full = Join(NativeRoot(), Path);
  MakeParents(Full);
  const int Fd = ::open(Full.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(Fd, 0) << Full.constData();
  // One write must take every byte; a short write fails the assertion and leaves the function.
  ASSERT_EQ(::write(Fd, Bytes.constData(), static_cast<size_t>(Bytes.size())), Bytes.size());
  ::close(Fd);
}

void TSourceTree::Text(const QByteArray &Path, const QString &Text, const QByteArray &Encoding, bool Bom)
{
  QByteArray Bytes;
  if (Encoding == "UTF-8") {
    Bytes = Text.toUtf8();
    // The mark goes into the written and recorded bytes only; the recorded Text stays without it.
    if (Bom) Bytes.prepend("\xEF\xBB\xBF");
  } else if (Encoding == "UTF-16LE") {
    Bytes = InCodePage(Text, "UTF-16LE");
    if (Bom) Bytes.prepend("\xFF\xFE");
  } else {
    Bytes = InCodePage(Text, Encoding.constData());
  }
  // Empty bytes for nonempty text fail the test, so a conversion that gave nothing is never
  // written as an empty file.
  ASSERT_FALSE(Bytes.isEmpty() && !Text.isEmpty()) << Path.constData();
  Raw(Path, Bytes);
  FFiles.push_back({Path, Text, Encoding, Bom, Bytes});
}

void TSourceTree::Folder(const QByteArray &Path) const
{
  const QByteArray Full = Join(NativeRoot(), Path);
  // The "/x" suffix makes Full itself the last parent MakeParents creates; no file x is written.
  MakeParents(Full + "/x");
}

void TSourceTree::Link(const QByteArray &Path, const QByteArray &Target) const
{
  const QByteArray Full = Join(NativeRoot(), Path);
  MakeParents(Full);
  ASSERT_EQ(::symlink(Target.constData(), Full.constData()), 0) << Full.constData();
}

void TSourceTree::Pipe(const QByteArray &Path) const
{
  const QByteArray Full = Join(NativeRoot(), Path);
  MakeParents(Full);
  ASSERT_EQ(::mkfifo(Full.constData(), 0644), 0);
}

void TSourceTree::MakeMixedCodeBase()
{
  Text("Main.dpr",
       PascalUnit(QStringLiteral("Programm für Größe"))
           .replace(QStringLiteral("unit"), QStringLiteral("program")),
       "UTF-8");
  Text("Vcl.Forms.pas", QStringLiteral("unit Vcl.Forms;\r\n// 中文注释, Größe\r\nend."), "UTF-8", true);
  // This file gets LF breaks and the GBK one below gets CR, so beside CR LF all three styles
  // occur.
  Text("Tools/Latin.pas",
       PascalUnit(QStringLiteral("Größe der Fläche, façade, Übergröße"))
           .replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
       "CP1252");
  Text("Tools/Chinese.pas",
       PascalUnit(QStringLiteral("这是一个测试单元，用于计算窗口的大小。"),
                  QStringLiteral("保存失败，请检查磁盘空间。"))
           .replace(QStringLiteral("\r\n"), QStringLiteral("\r")),
       "GBK");
  // One file mixing CR LF, LF and CR, with no last break.
  Text("Tools/Mixed.inc", QStringLiteral("{ Größe }\r\nA\nB\rC"), "UTF-8");
  Text("Tools/Wide.pas", QStringLiteral("unit Wide;\r\n// 中文 Größe\r\nend.\r\n"), "UTF-16LE", true);
  Text("Tools/Deep/er/Unit1.pp", QStringLiteral("unit Unit1; end."), "UTF-8");
  Text("Odd/Name\nWith Break.pas", QStringLiteral("unit X;\n"), "UTF-8");
  Text("Odd/名字 'quoted\" & spaced.pas", QStringLiteral("unit Y;\r\n"), "UTF-8");
  // These name bytes are not valid UTF-8, so the name shows how undecodable names are displayed.
  Text("Odd/\xFF\xFE bytes.pas", QStringLiteral("unit Z;\r\n"), "UTF-8");
  Text("Odd/Long.pas", QStringLiteral("const S = '") + QString(300000, u'x') + QStringLiteral("';"), "UTF-8");
  // Not imported: each with its reason.
  Raw("Tools/Program.pas",
      QByteArray("MZ\x90\0\x03\0\0\0\x04\0\0\0\xFF\xFF\0\0", 16) + QByteArray(300, '\x01'));
  Raw("Tools/Empty.pas", QByteArray());
  Raw("Tools/MarkOnly.pas", "\xEF\xBB\xBF");
  Raw("Tools/Damaged.pas",
      InCodePage(PascalUnit(QStringLiteral("Größe der Fläche, Übergröße")), "CP1252") + "// \x81\r\n");
  Link("Tools/Dangling.pas", "/nonexistent/target.pas");
  Pipe("Tools/Pipe.pas");
  // The target changes between reads, so its size and its contents disagree.
  Link("Tools/Live.pas", "/proc/self/status");
  // From Tools/Deep, "../.." leads back to the root, a folder above the link.
  Link("Tools/Deep/Loop", "../..");
  // Its extension is not a source extension, so the import does not count it at all.
  Raw("Tools/readme.txt", "not a source file");
}
