/*
 * Loads text into a line list: TAnsiCodec::DecodeText decodes the bytes and reports the encoding,
 * and SplitLines cuts the result into lines and reports the first line break.
 */
#include "TStringLines.h"

#include "model/TCustomMemoryStream.h"

void TStringLines::LoadFromStream(TCustomMemoryStream &Stream)
{
  const qint64 Rest = Stream.Size() - Stream.Position();
  LoadFromBytes(Stream.Memory() + Stream.Position(), static_cast<qsizetype>(Rest));
  // The whole rest of the stream is consumed, so its position ends at its size.
  Stream.SetPosition(Stream.Size());
}

void TStringLines::LoadFromBytes(const char *Data, qsizetype Size)
{
  const QString Text = TAnsiCodec::DecodeText(Data, Size, &FEncoding);
  FLines = SplitLines(Text, &FLineBreak);
}

// SetText leaves FEncoding and FLineBreak as the last load set them.
void TStringLines::SetText(const QString &Value) { FLines = SplitLines(Value); }

QStringList TStringLines::SplitLines(QStringView Text, QString *FirstBreak)
{
  QStringList Result;
  QString Break;
  qsizetype Start = 0;
  const qsizetype N = Text.size();
  for (qsizetype I = 0; I < N; ++I) {
    const QChar C = Text[I];
    if (C != u'\r' && C != u'\n') continue;
    Result.append(Text.mid(Start, I - Start).toString());
    // A CR directly followed by LF is one break of length 2. Example: 'a\r\nb\rc' gives 'a', 'b',
    // 'c' with first break CR LF.
    qsizetype Len = (C == u'\r' && I + 1 < N && Text[I + 1] == u'\n') ? 2 : 1;
    if (Break.isEmpty()) Break = Text.mid(I, Len).toString();
    I += Len - 1;
    Start = I + 1;
  }
  // A text ending in a break leaves Start equal to N and adds no empty line; an empty text gives
  // an empty list.
  if (Start < N) Result.append(Text.mid(Start).toString());
  if (FirstBreak) *FirstBreak = Break.isEmpty() ? QStringLiteral("\r\n") : Break;
  return Result;
}
