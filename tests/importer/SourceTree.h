#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <vector>

// A folder of source files written by a test, each with the text and encoding it was written in,
// so that what an import stored can be compared with what the files hold.
class TSourceTree {
public:
  struct TFile {
    QByteArray Path;     // relative, as the system spells it (any bytes)
    QString Text;        // the text the bytes hold (without the mark)
    QByteArray Encoding; // iconv name written in
    bool Bom = false;
    QByteArray Bytes; // what was written
  };

  TSourceTree();
  // Removes the tree with the system's calls (the toolkit's cannot remove names that are not UTF-8).
  ~TSourceTree();
  bool Valid() const { return FDir.isValid(); }
  QString Root() const { return FDir.path(); }
  QByteArray NativeRoot() const;

  // Writes Text in Encoding (with its mark when Bom) at the relative path; recorded as a text file.
  void Text(const QByteArray &Path, const QString &Text, const QByteArray &Encoding, bool Bom = false);
  // Writes raw bytes; not recorded.
  void Raw(const QByteArray &Path, const QByteArray &Bytes) const;
  void Folder(const QByteArray &Path) const;
  void Link(const QByteArray &Path, const QByteArray &Target) const;
  void Pipe(const QByteArray &Path) const;

  // The mixed code base of the import tests: UTF-8 with and without mark, CP1252, GBK, UTF-16,
  // CR LF, LF, CR, with and without a last line break, odd names, and beside them a binary, an
  // empty file, a 0-byte file, a file that does not decode, a dangling link, a pipe, a live
  // file that changes while read and a link loop (the files not recorded as text are skipped).
  void MakeMixedCodeBase();

  const std::vector<TFile> &Files() const { return FFiles; }
  // The display path of a relative path (decoded like the import decodes names).
  QString DisplayPath(const QByteArray &Path) const;

private:
  QTemporaryDir FDir;
  std::vector<TFile> FFiles;
};
