#include "TSynEditLines.h"

#include "components/TSynEdit.h"
#include "model/TCustomMemoryStream.h"
#include "model/TStringLines.h"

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
  const QStringList Lines = TStringLines::SplitLines(Decoded, &Break);
  FEditor.SetDocumentText(Lines.join(u'\n'));
  FEncoding = Found;
  FLineBreak = Break;
}

QString TSynEditLines::Text() const
{
  // The raw text keeps non-breaking spaces (the plain-text view turns them into spaces); lines
  // are separated by paragraph separators there.
  QString Raw = FEditor.document()->toRawText();
  return Raw.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
}

void TSynEditLines::SetText(const QString &Value)
{
  FEditor.SetDocumentText(TStringLines::SplitLines(Value).join(u'\n'));
}

void TSynEditLines::Clear()
{
  FEditor.SetDocumentText(QString());
}

int TSynEditLines::Count() const
{
  const QTextDocument *Doc = FEditor.document();
  return Doc->isEmpty() ? 0 : Doc->blockCount();
}

QString TSynEditLines::Strings(int Index) const
{
  const QTextBlock B = FEditor.document()->findBlockByNumber(Index);
  return B.isValid() && Index < Count() ? B.text() : QString();
}

QByteArray TSynEditLines::SaveToBytes() const
{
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
                            .arg(QDir::toNativeSeparators(FileName), File.errorString()));
}
