#pragma once

#include "model/Exception.h"
#include "model/TCodeLines.h"

#include <QString>

class TSynEdit;

// A file could not be written.
class EFCreateError : public Exception {
public:
  using Exception::Exception;
};

// The lines of a TSynEdit, seen as a line list: reading them gives the lines joined by CR LF with
// none after the last line; loading replaces the editor's whole text (a byte-order mark selects
// UTF-8, UTF-16 LE or BE, else the narrow encoding) and remembers the encoding and the first line
// break found; saving writes them back in that encoding and with that break. Setting the text or
// clearing it keeps what the last load remembered. Lines are split at CR LF, lone CR and lone LF;
// a break after the last line adds no empty line. User-interface thread only.
class TSynEditLines : public TCodeLines {
public:
  explicit TSynEditLines(TSynEdit &Editor) : FEditor(Editor) {}

  void LoadFromStream(TCustomMemoryStream &Stream) override;
  void LoadFromBytes(const char *Data, qsizetype Size);
  QString Text() const override;
  TTextEncoding Encoding() const override { return FEncoding; }
  QString LineBreak() const override { return FLineBreak; }
  void SetEncoding(TTextEncoding Value) { FEncoding = Value; }
  void SetLineBreak(const QString &Value) { FLineBreak = Value; }

  // Replaces the editor's text (split by the rules above); not undoable.
  void SetText(const QString &Value);
  void Clear();
  // Number of lines; 0 for an empty editor.
  int Count() const;
  QString Strings(int Index) const;

  // The lines joined by the remembered line break, none after the last line, in the remembered
  // encoding (with a byte-order mark for the Unicode encodings).
  QByteArray SaveToBytes() const;
  // Writes SaveToBytes to FileName, replacing the file; EFCreateError when it cannot be written.
  void SaveToFile(const QString &FileName) const;

  // The text's lines joined by '\n' (split at CR LF, lone CR and lone LF; a break after the last
  // line adds no line); FirstBreak, when given, receives the first break found (CR LF when none).
  static QString JoinLines(QStringView Text, QString *FirstBreak = nullptr);

private:
  TSynEdit &FEditor;
  TTextEncoding FEncoding = TTextEncoding::Ansi;
  QString FLineBreak = QStringLiteral("\r\n");
};
