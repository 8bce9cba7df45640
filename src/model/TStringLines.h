#pragma once

#include "model/TCodeLines.h"

#include <QStringList>

// A plain list of lines with the editor's loading and joining rules. Text is split at CR LF,
// lone CR and lone LF; a break after the last line adds no empty line. Any one thread at a time.
class TStringLines : public TCodeLines {
public:
  void LoadFromStream(TCustomMemoryStream &Stream) override;
  void LoadFromBytes(const char *Data, qsizetype Size);
  QString Text() const override { return FLines.join(QStringLiteral("\r\n")); }
  TTextEncoding Encoding() const override { return FEncoding; }
  QString LineBreak() const override { return FLineBreak; }

  void SetText(const QString &Value);
  const QStringList &Lines() const { return FLines; }
  QStringList &Lines() { return FLines; }

  // Splits text into lines at CR LF, lone CR and lone LF; a trailing break adds no empty line.
  // FirstBreak, when given, receives the first break found (CR LF when none).
  static QStringList SplitLines(QStringView Text, QString *FirstBreak = nullptr);

private:
  QStringList FLines;
  TTextEncoding FEncoding = TTextEncoding::Ansi;
  QString FLineBreak = QStringLiteral("\r\n");
};
