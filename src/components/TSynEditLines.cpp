#include "TSynEditLines.h"

#include "components/SciSend.h"
#include "components/TSynEdit.h"
#include "model/TCustomMemoryStream.h"
#include "model/TUtf8.h"

#include <QDir>
#include <QSaveFile>

void TSynEditLines::LoadFromStream(TCustomMemoryStream &Stream)
{
  const qint64 Rest = Stream.Size() - Stream.Position();
  LoadFromBytes(Stream.Memory() + Stream.Position(), static_cast<qsizetype>(Rest));
  Stream.SetPosition(Stream.Size());
}

namespace {

char16_t Unit(QChar C)
{
  return C.unicode();
}
char16_t Unit(char C)
{
  return static_cast<unsigned char>(C);
}

// The lines of a text joined by LF, split at CR LF, lone CR and lone LF; a break after the last line
// adds no line. One pass, for UTF-16 text into a QString or for bytes into a QByteArray.
// FirstBreak, when given, receives the first break found (CR LF when none).
template <typename TOut, typename TChar> TOut JoinLinesOf(const TChar *P, qsizetype N, QString *FirstBreak)
{
  TOut Out;
  Out.reserve(N);
  QString Break;
  qsizetype Start = 0;
  for (qsizetype I = 0; I < N; ++I) {
    const char16_t C = Unit(P[I]);
    if (C != u'\r' && C != u'\n') continue;
    Out.append(P + Start, I - Start);
    const qsizetype Len = (C == u'\r' && I + 1 < N && Unit(P[I + 1]) == u'\n') ? 2 : 1;
    if (Break.isEmpty()) Break = Len == 2 ? QStringLiteral("\r\n") : QString(QChar(C));
    I += Len - 1;
    Start = I + 1;
    if (Start < N) Out.append(TChar(u'\n')); // a break after the last line adds no line
  }
  Out.append(P + Start, N - Start);
  if (FirstBreak) *FirstBreak = Break.isEmpty() ? QStringLiteral("\r\n") : Break;
  return Out;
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
    FEditor.SetUtf8Text(JoinLinesOf<QByteArray>(Data + Skip, Size - Skip, &Break));
    FEncoding = Marked ? TTextEncoding::Utf8 : TTextEncoding::Ansi;
    FLineBreak = Break;
    return;
  }
  TTextEncoding Found = TTextEncoding::Ansi;
  FEditor.SetUtf8Text(JoinLines(TAnsiCodec::DecodeText(Data, Size, &Found), &Break).toUtf8());
  FEncoding = Found;
  FLineBreak = Break;
}

QString TSynEditLines::JoinLines(QStringView Text, QString *FirstBreak)
{
  return JoinLinesOf<QString>(Text.data(), Text.size(), FirstBreak);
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
                            .arg(QDir::toNativeSeparators(FileName), File.errorString()));
}
