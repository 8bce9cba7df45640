#include "TSynEditLines.h"

#include "components/SciSend.h"
#include "components/TSynEdit.h"
#include "model/TCustomMemoryStream.h"

#include <QDir>
#include <QSaveFile>

void TSynEditLines::LoadFromStream(TCustomMemoryStream &Stream)
{
  const qint64 Rest = Stream.Size() - Stream.Position();
  LoadFromBytes(Stream.Memory() + Stream.Position(), static_cast<qsizetype>(Rest));
  Stream.SetPosition(Stream.Size());
}

void TSynEditLines::LoadFromBytes(const char *Data, qsizetype Size)
{
  TTextEncoding Found = TTextEncoding::Ansi;
  QString Break;
  const QByteArray Text = JoinLines(TAnsiCodec::DecodeText(Data, Size, &Found), &Break).toUtf8();
  FEditor.SetUtf8Text(Text);
  FEncoding = Found;
  FLineBreak = Break;
}

QString TSynEditLines::JoinLines(QStringView Text, QString *FirstBreak)
{
  // One pass over the text, the same rules as TStringLines::SplitLines without a list of lines.
  QString Out;
  Out.reserve(Text.size());
  QString Break;
  const QChar *P = Text.data();
  const qsizetype N = Text.size();
  qsizetype Start = 0;
  for (qsizetype I = 0; I < N; ++I) {
    const QChar C = P[I];
    if (C != u'\r' && C != u'\n') continue;
    Out.append(P + Start, I - Start);
    const qsizetype Len = (C == u'\r' && I + 1 < N && P[I + 1] == u'\n') ? 2 : 1;
    if (Break.isEmpty()) Break = Text.mid(I, Len).toString();
    I += Len - 1;
    Start = I + 1;
    if (Start < N) Out.append(u'\n'); // a break after the last line adds no line
  }
  Out.append(P + Start, N - Start);
  if (FirstBreak) *FirstBreak = Break.isEmpty() ? QStringLiteral("\r\n") : Break;
  return Out;
}

QString TSynEditLines::Text() const
{
  return QString::fromUtf8(FEditor.Utf8Text()).replace(u'\n', QLatin1String("\r\n"));
}

void TSynEditLines::SetText(const QString &Value)
{
  FEditor.SetUtf8Text(JoinLines(Value).toUtf8());
}

void TSynEditLines::Clear()
{
  FEditor.SetUtf8Text({});
}

int TSynEditLines::Count() const
{
  return FEditor.Utf8Text().isEmpty() ? 0 : FEditor.LineCount();
}

QString TSynEditLines::Strings(int Index) const
{
  if (Index < 0 || Index >= Count()) return QString();
  using Sci = QsciScintillaBase;
  const long Start = SciSend(&FEditor, Sci::SCI_POSITIONFROMLINE, Index);
  const long End = SciSend(&FEditor, Sci::SCI_GETLINEENDPOSITION, Index);
  return QString::fromUtf8(FEditor.Utf8Text().sliced(Start, End - Start));
}

QByteArray TSynEditLines::SaveToBytes() const
{
  QString Raw = QString::fromUtf8(FEditor.Utf8Text());
  if (FLineBreak != QLatin1String("\n")) Raw.replace(u'\n', FLineBreak);
  return TAnsiCodec::EncodeText(Raw, FEncoding, FEncoding != TTextEncoding::Ansi);
}

void TSynEditLines::SaveToFile(const QString &FileName) const
{
  const QByteArray Bytes = SaveToBytes();
  QSaveFile File(FileName);
  // Where no temporary file can be made beside the target, write the target in place.
  File.setDirectWriteFallback(true);
  if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size() || !File.commit())
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2")
                            .arg(QDir::toNativeSeparators(FileName), File.errorString()));
}
