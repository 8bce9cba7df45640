#include "TAnsiCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <iconv.h>
#include <mutex>
#include <optional>
#include <string>

namespace {

// The chosen narrow encoding. Empty name means UTF-8 (the fast path through Qt).
struct TCodePage {
  std::string Name; // iconv name, empty for UTF-8
};

std::mutex CodePageLock;
std::atomic<TCodePage *> CurrentCodePage{nullptr};

bool IsUtf8Name(const QByteArray &Name)
{
  const QByteArray N = Name.trimmed().toUpper().replace("-", "").replace("_", "");
  return N.isEmpty() || N == "UTF8";
}

bool IconvKnows(const std::string &Name)
{
  iconv_t Cd = iconv_open(Name.c_str(), "UTF-16LE");
  if (Cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv_close(Cd);
  return true;
}

const TCodePage &CodePage()
{
  if (TCodePage *Page = CurrentCodePage.load(std::memory_order_acquire)) return *Page;
  std::lock_guard Guard(CodePageLock);
  if (!CurrentCodePage.load()) {
    auto *Page = new TCodePage;
    const QByteArray Env = qgetenv("SNIPPORA_CODEPAGE");
    if (!IsUtf8Name(Env) && IconvKnows(Env.trimmed().toStdString()))
      Page->Name = Env.trimmed().toStdString();
    CurrentCodePage.store(Page, std::memory_order_release);
  }
  return *CurrentCodePage.load();
}

// Runs iconv over the whole input. On a character the target cannot hold (or an input
// sequence that is not valid), Replace is written and the input skips InStep bytes.
QByteArray Convert(const std::string &To, const std::string &From, const char *Data, size_t Size,
                   const QByteArray &Replace, size_t InStep)
{
  iconv_t Cd = iconv_open(To.c_str(), From.c_str());
  if (Cd == reinterpret_cast<iconv_t>(-1)) return QByteArray(Data, static_cast<qsizetype>(Size));
  QByteArray Out;
  Out.resize(static_cast<qsizetype>(Size * 2 + 16));
  char *In = const_cast<char *>(Data);
  size_t InLeft = Size;
  size_t Done = 0;
  while (InLeft > 0) {
    char *OutPtr = Out.data() + Done;
    size_t OutLeft = static_cast<size_t>(Out.size()) - Done;
    size_t R = iconv(Cd, &In, &InLeft, &OutPtr, &OutLeft);
    Done = static_cast<size_t>(OutPtr - Out.data());
    if (R != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      Out.resize(Out.size() * 2);
      continue;
    }
    // EILSEQ or EINVAL: replace one unit and go on.
    if (static_cast<size_t>(Out.size()) - Done < static_cast<size_t>(Replace.size()))
      Out.resize(Out.size() * 2);
    memcpy(Out.data() + Done, Replace.constData(), static_cast<size_t>(Replace.size()));
    Done += static_cast<size_t>(Replace.size());
    size_t Step = InStep;
    // A UTF-16 surrogate pair that cannot be encoded is skipped as one character.
    if (InStep == 2 && InLeft >= 4) {
      const char16_t Unit = qFromLittleEndian<char16_t>(In);
      if (QChar::isHighSurrogate(Unit) && QChar::isLowSurrogate(qFromLittleEndian<char16_t>(In + 2))) Step = 4;
    }
    Step = std::min(Step, InLeft);
    In += Step;
    InLeft -= Step;
  }
  iconv_close(Cd);
  Out.resize(static_cast<qsizetype>(Done));
  return Out;
}

QByteArray Utf16LEBytes(QStringView Text)
{
  QByteArray B(reinterpret_cast<const char *>(Text.utf16()), Text.size() * 2);
  if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN) {
    for (qsizetype I = 0; I + 1 < B.size(); I += 2) std::swap(B[I], B[I + 1]);
  }
  return B;
}

// UTF-8 bytes -> text, every U+FEFF kept: a byte-order mark is only removed where the caller
// knows it is the file's (QString::fromUtf8 would drop one at the start of any buffer).
QString FromUtf8(const char *Data, qsizetype Size)
{
  QStringDecoder Dec(QStringDecoder::Utf8,
                     QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  return Dec(QByteArrayView(Data, Size));
}

// The text with every surrogate that is not half of a pair replaced by "?", or nothing when it
// has none (the common case, answered without a copy).
std::optional<QString> WithoutLoneSurrogates(QStringView Text)
{
  std::optional<QString> Result;
  const qsizetype Size = Text.size();
  for (qsizetype I = 0; I < Size; ++I) {
    const QChar C = Text[I];
    if (!C.isSurrogate()) continue;
    if (C.isHighSurrogate() && I + 1 < Size && Text[I + 1].isLowSurrogate()) {
      ++I;
      continue;
    }
    if (!Result) Result = Text.toString();
    (*Result)[I] = u'?';
  }
  return Result;
}

// UTF-16 units in the byte order given. A byte left over after the last whole unit cannot be a
// character: it becomes U+FFFD, so that the text shows where the bytes were cut.
QString FromUtf16(const char *Data, qsizetype Size, bool BigEndian)
{
  QString S;
  S.resize(Size / 2 + Size % 2);
  char16_t *Dst = reinterpret_cast<char16_t *>(S.data());
  for (qsizetype I = 0; I < Size / 2; ++I)
    Dst[I] = BigEndian ? qFromBigEndian<char16_t>(Data + 2 * I) : qFromLittleEndian<char16_t>(Data + 2 * I);
  if (Size % 2) Dst[Size / 2] = QChar::ReplacementCharacter;
  return S;
}

} // namespace

QString TAnsiCodec::Name()
{
  const TCodePage &P = CodePage();
  return P.Name.empty() ? QStringLiteral("UTF-8") : QString::fromStdString(P.Name);
}

bool TAnsiCodec::IsUtf8() { return CodePage().Name.empty(); }

QByteArray TAnsiCodec::Encode(QStringView Text)
{
  const TCodePage &P = CodePage();
  if (P.Name.empty()) {
    // Lone surrogates are the only thing UTF-8 cannot hold; they become "?" (a U+FFFD of the text
    // stays what it is).
    QStringEncoder Enc(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    if (const std::optional<QString> Cleaned = WithoutLoneSurrogates(Text)) return Enc(*Cleaned);
    return Enc(Text);
  }
  const QByteArray In = Utf16LEBytes(Text);
  return Convert(P.Name, "UTF-16LE", In.constData(), static_cast<size_t>(In.size()), "?", 2);
}

QString TAnsiCodec::Decode(const char *Data, qsizetype Size)
{
  const TCodePage &P = CodePage();
  if (Size <= 0) return QString();
  if (P.Name.empty()) return FromUtf8(Data, Size);
  const QByteArray U = Convert("UTF-16LE", P.Name, Data, static_cast<size_t>(Size), QByteArray("?\0", 2), 1);
  return FromUtf16(U.constData(), U.size(), false);
}

QString TAnsiCodec::DecodeText(const char *Data, qsizetype Size, TTextEncoding *Found)
{
  const auto *B = reinterpret_cast<const unsigned char *>(Data);
  TTextEncoding E = TTextEncoding::Ansi;
  QString Result;
  if (Size >= 3 && B[0] == 0xEF && B[1] == 0xBB && B[2] == 0xBF) {
    E = TTextEncoding::Utf8;
    Result = FromUtf8(Data + 3, Size - 3);
  } else if (Size >= 2 && B[0] == 0xFF && B[1] == 0xFE) {
    E = TTextEncoding::Utf16LE;
    Result = FromUtf16(Data + 2, Size - 2, false);
  } else if (Size >= 2 && B[0] == 0xFE && B[1] == 0xFF) {
    E = TTextEncoding::Utf16BE;
    Result = FromUtf16(Data + 2, Size - 2, true);
  } else {
    Result = Decode(Data, Size);
  }
  if (Found) *Found = E;
  return Result;
}

QByteArray TAnsiCodec::EncodeText(QStringView Text, TTextEncoding Encoding, bool WithBom)
{
  switch (Encoding) {
  case TTextEncoding::Ansi:
    return Encode(Text);
  case TTextEncoding::Utf8: {
    QByteArray Out = WithBom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    return Out + Text.toUtf8();
  }
  case TTextEncoding::Utf16LE: {
    QByteArray Out = WithBom ? QByteArray("\xFF\xFE") : QByteArray();
    return Out + Utf16LEBytes(Text);
  }
  case TTextEncoding::Utf16BE: {
    QByteArray Out = WithBom ? QByteArray("\xFE\xFF") : QByteArray();
    QByteArray B = Utf16LEBytes(Text);
    for (qsizetype I = 0; I + 1 < B.size(); I += 2) std::swap(B[I], B[I + 1]);
    return Out + B;
  }
  }
  return Encode(Text);
}

QString TAnsiCodec::CutBytes(const QString &Text, int MaxBytes)
{
  if (MaxBytes <= 0) return QString();
  if (IsUtf8()) {
    const QByteArray B = Encode(Text);
    if (B.size() <= MaxBytes) return Decode(B);
    qsizetype End = MaxBytes;
    // Back off continuation bytes so the cut falls on a character boundary.
    while (End > 0 && (static_cast<unsigned char>(B[End]) & 0xC0) == 0x80) --End;
    return Decode(B.constData(), End);
  }
  QByteArray Kept;
  qsizetype I = 0;
  while (I < Text.size()) {
    qsizetype Len = (Text[I].isHighSurrogate() && I + 1 < Text.size() && Text[I + 1].isLowSurrogate()) ? 2 : 1;
    const QByteArray Ch = Encode(QStringView(Text).mid(I, Len));
    if (Kept.size() + Ch.size() > MaxBytes) break;
    Kept += Ch;
    I += Len;
  }
  return Decode(Kept);
}

bool TAnsiCodec::SetCodePageForTesting(const QByteArray &Name)
{
  CodePage();
  std::string N = IsUtf8Name(Name) ? std::string() : Name.trimmed().toStdString();
  if (!N.empty() && !IconvKnows(N)) return false;
  std::lock_guard Guard(CodePageLock);
  // The old page is leaked on purpose: another thread may still hold a reference.
  CurrentCodePage.store(new TCodePage{N}, std::memory_order_release);
  return true;
}
