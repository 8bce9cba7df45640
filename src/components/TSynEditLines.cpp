#include "TSynEditLines.h"

#include "components/SciSend.h"
#include "model/MessageCut.h"
#include "components/TSynEdit.h"
#include "model/TCustomMemoryStream.h"
#include "model/TUtf8.h"

#include <QDir>
#include <QSaveFile>
#include <cstring>

void TSynEditLines::LoadFromStream(TCustomMemoryStream &Stream)
{
  const qint64 Rest = Stream.Size() - Stream.Position();
  LoadFromBytes(Stream.Memory() + Stream.Position(), static_cast<qsizetype>(Rest));
  Stream.SetPosition(Stream.Size());
}

namespace {

// The first line break of a text: CR LF, CR or LF; CR LF when there is none.
QString FirstBreakOf(QByteArrayView Text)
{
  const qsizetype Lf = Text.indexOf('\n');
  const qsizetype Cr = Text.indexOf('\r');
  if (Cr < 0 && Lf < 0) return QStringLiteral("\r\n");
  if (Cr < 0 || (Lf >= 0 && Lf < Cr)) return QStringLiteral("\n");
  return Cr + 1 < Text.size() && Text[Cr + 1] == '\n' ? QStringLiteral("\r\n") : QStringLiteral("\r");
}

// The bytes of a text with its lines joined by LF, by the rules of JoinLines. A text without a CR
// needs no copy: the result views In (less one break at the end), else it views Storage.
QByteArrayView JoinLineBytes(QByteArrayView In, QByteArray &Storage)
{
  const bool EndsWithBreak = In.endsWith('\n') || In.endsWith('\r');
  const char *P = In.data();
  const char *const End = P + In.size();
  const char *Cr = static_cast<const char *>(std::memchr(P, '\r', static_cast<size_t>(In.size())));
  if (!Cr) return In.first(In.size() - (EndsWithBreak ? 1 : 0));
  Storage.resize(In.size());
  char *Out = Storage.data();
  for (; Cr; Cr = static_cast<const char *>(std::memchr(P, '\r', static_cast<size_t>(End - P)))) {
    std::memcpy(Out, P, static_cast<size_t>(Cr - P));
    Out += Cr - P;
    *Out++ = '\n';
    P = Cr + (Cr + 1 < End && Cr[1] == '\n' ? 2 : 1);
  }
  std::memcpy(Out, P, static_cast<size_t>(End - P));
  Out += End - P;
  // A break after the last line adds no line.
  Storage.truncate(Out - Storage.data() - (EndsWithBreak ? 1 : 0));
  return Storage;
}

} // namespace

void TSynEditLines::LoadFromBytes(const char *Data, qsizetype Size)
{
  const auto *B = reinterpret_cast<const unsigned char *>(Data);
  const bool Marked = Size >= 3 && B[0] == 0xEF && B[1] == 0xBB && B[2] == 0xBF;
  const qsizetype Skip = Marked ? 3 : 0;
  QString Break;
  // UTF-8, by its mark or as the narrow encoding, goes in as it is, its lines joined: decoding it
  // to UTF-16 and back would give the same bytes. (A mark after the first is text and stays.)
  if ((Marked || TAnsiCodec::IsUtf8()) && TUtf8::IsValid(Data + Skip, Size - Skip)) {
    const QByteArrayView Text(Data + Skip, Size - Skip);
    QByteArray Storage;
    FEditor.SetUtf8Text(JoinLineBytes(Text, Storage));
    FEncoding = Marked ? TTextEncoding::Utf8 : TTextEncoding::Ansi;
    FLineBreak = FirstBreakOf(Text);
    return;
  }
  TTextEncoding Found = TTextEncoding::Ansi;
  FEditor.SetUtf8Text(JoinLines(TAnsiCodec::DecodeText(Data, Size, &Found), &Break).toUtf8());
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
  return TSynEdit::FromUtf8(FEditor.Utf8Text()).replace(u'\n', QLatin1String("\r\n"));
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
  return TSynEdit::FromUtf8(FEditor.Utf8Text().sliced(Start, End - Start));
}

QByteArray TSynEditLines::SaveToBytes() const
{
  QString Raw = TSynEdit::FromUtf8(FEditor.Utf8Text());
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
                            .arg(CutPathForMessage(QDir::toNativeSeparators(FileName)), File.errorString()));
}
