#include "TSourceText.h"

#include "model/TAnsiCodec.h"
#include "textcodec/TEncodingCatalog.h"

#include <QStringDecoder>

namespace {

// UTF-8 bytes as text, a leading U+FEFF kept (QString::fromUtf8 would take it for a mark).
QString Utf8Text(QByteArrayView Bytes)
{
  QStringDecoder Decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  return Decoder(Bytes);
}

} // namespace

TSourceText TSourceText::FromBytes(QByteArrayView Bytes, const TEncodingDecision &Decision, bool WithText)
{
  TSourceText S;
  S.Encoding = Decision.Encoding;
  S.Bom = Decision.BomSize > 0;
  const QByteArrayView Body = Bytes.sliced(std::min<qsizetype>(Decision.BomSize, Bytes.size()));
  // The common case without a detour through UTF-16: UTF-8 bytes into a UTF-8 store.
  if (TEncodingCatalog::IsUtf8(S.Encoding) && TAnsiCodec::IsUtf8() &&
      (Decision.Utf8Checked || TTextDecoder::IsValidUtf8(Body))) {
    S.Breaks = TLineBreaks::Analyze(Body);
    S.Stored = TLineBreaks::ToStored(Body, S.Breaks);
    // A text that itself begins with U+FEFF would lose it to the mark rule when read back.
    if (S.Stored.startsWith("\xEF\xBB\xBF")) S.Stored.prepend("\xEF\xBB\xBF");
    if (WithText) S.Text = Utf8Text(Body);
    return S;
  }
  TDecodedText Decoded = TTextDecoder::Decode(Body, S.Encoding);
  S.Report = Decoded.Report;
  S.Breaks = TLineBreaks::Analyze(Decoded.Text);
  S.Stored = StoredBytes(TLineBreaks::ToStored(Decoded.Text, S.Breaks));
  if (WithText) S.Text = std::move(Decoded.Text);
  return S;
}

TSourceText TSourceText::FromBytes(const QByteArray &Bytes, const TEncodingDecision &Decision, bool WithText)
{
  if (Decision.BomSize == 0 && Decision.Utf8Checked && TAnsiCodec::IsUtf8() && !Bytes.isEmpty() &&
      !Bytes.startsWith("\xEF\xBB\xBF")) {
    TSourceText S;
    S.Encoding = Decision.Encoding;
    S.Breaks = TLineBreaks::Analyze(QByteArrayView(Bytes));
    // CR LF after every line already: the file's bytes are the stored bytes.
    S.Stored = S.Breaks.Kind == TLineBreak::CrLf && S.Breaks.FinalBreak
                   ? Bytes
                   : TLineBreaks::ToStored(Bytes, S.Breaks);
    if (WithText) S.Text = Utf8Text(Bytes);
    return S;
  }
  return FromBytes(QByteArrayView(Bytes), Decision, WithText);
}

TSourceText TSourceText::FromBytes(QByteArrayView Bytes, const QByteArray &Encoding, bool WithText)
{
  TEncodingDecision D;
  QByteArray Marked;
  const int Bom = TEncodingDetector::ByteOrderMark(Bytes, &Marked);
  D.Encoding = Encoding;
  D.BomSize = Marked == Encoding ? Bom : 0;
  return FromBytes(Bytes, D, WithText);
}

QByteArray TSourceText::StoredBytes(QStringView Text)
{
  if (Text.isEmpty()) return {};
  if (TAnsiCodec::IsUtf8()) {
    QByteArray Out = Text.toUtf8();
    if (Out.startsWith("\xEF\xBB\xBF")) Out.prepend("\xEF\xBB\xBF");
    return Out;
  }
  QByteArray Narrow = TAnsiCodec::Encode(Text);
  // Kept in the narrow encoding only when it reads back the same, and does not begin like a mark.
  const bool LooksMarked =
      Narrow.startsWith("\xEF\xBB\xBF") || Narrow.startsWith("\xFF\xFE") || Narrow.startsWith("\xFE\xFF");
  if (!LooksMarked && TAnsiCodec::Decode(Narrow) == Text) return Narrow;
  return QByteArray("\xEF\xBB\xBF") + Text.toUtf8();
}

QString TSourceText::StoredText(QByteArrayView Stored)
{
  return TAnsiCodec::DecodeText(Stored.data(), Stored.size());
}
