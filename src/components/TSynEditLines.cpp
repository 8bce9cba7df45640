#include "TSynEditLines.h"

#include "model/MessageCut.h"

#include "components/TSynEdit.h"
#include "model/TCustomMemoryStream.h"

#include <QDir>
#include <QSaveFile>
#include <QTextBlock>

void TSynEditLines::LoadFromStream(TCustomMemoryStream &Stream)
{
  const qint64 Rest = Stream.Size() - Stream.Position();
  LoadFromBytes(Stream.Memory() + Stream.Position(), static_cast<qsizetype>(Rest));
  Stream.SetPosition(Stream.Size());
}

void TSynEditLines::LoadFromBytes(const char *Data, qsizetype Size)
{
  TTextEncoding Found = TTextEncoding::Ansi;
  const QString Decoded = TAnsiCodec::DecodeText(Data, Size, &Found);
  QString Break;
  FEditor.SetDocumentText(JoinLines(Decoded, &Break));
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
  FEditor.FinishLoading();
  // The raw text keeps non-breaking spaces (the plain-text view turns them into spaces); lines
  // are separated by paragraph separators there.
  QString Raw = FEditor.document()->toRawText();
  return Raw.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
}

void TSynEditLines::SetText(const QString &Value)
{
  FEditor.SetDocumentText(JoinLines(Value));
}

void TSynEditLines::Clear()
{
  FEditor.SetDocumentText(QString());
}

int TSynEditLines::Count() const
{
  FEditor.FinishLoading();
  const QTextDocument *Doc = FEditor.document();
  return Doc->isEmpty() ? 0 : Doc->blockCount();
}

QString TSynEditLines::Strings(int Index) const
{
  FEditor.FinishLoading();
  const QTextBlock B = FEditor.document()->findBlockByNumber(Index);
  return B.isValid() && Index < Count() ? B.text() : QString();
}

QByteArray TSynEditLines::SaveToBytes() const
{
  FEditor.FinishLoading();
  QString Raw = FEditor.document()->toRawText();
  Raw.replace(QChar::ParagraphSeparator, FLineBreak);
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
                            .arg(CutPathForMessage(QDir::toNativeSeparators(FileName)), File.errorString()));
}
