// Fuzz target: the text decoder and encoder (byte-order marks, UTF-8, UTF-16 LE and BE, the narrow
// encoding through iconv). The narrow encoding is the one the environment names
// (SNIPPORA_CODEPAGE), so the target runs under UTF-8 and under a legacy code page alike.
// Properties, for any bytes:
//  - bytes valid in the encoding they are read in decode to a text that encodes back to the same
//    bytes (so nothing was replaced);
//  - bytes that are not valid leave a replacement mark in the text (U+FFFD, or "?" where the
//    narrow encoding's converter writes one): nothing is dropped or changed without a mark;
//  - a text written in a Unicode encoding with its mark reads back as itself; written in the
//    narrow encoding, each character reads back as itself or as "?".
#include "model/TAnsiCodec.h"

#include <QString>
#include <QStringView>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>
#include <string>

namespace {

// The input being checked, shown when a property fails.
QByteArray Current;

[[noreturn]] void Fail(const char *What)
{
  std::fprintf(stderr, "%s (narrow encoding %s) on %lld bytes: %s\n", What,
               TAnsiCodec::Name().toUtf8().constData(), static_cast<long long>(Current.size()),
               Current.left(48).toHex(' ').constData());
  std::abort();
}

// Well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool IsUtf8(const unsigned char *P, size_t N)
{
  size_t I = 0;
  while (I < N) {
    const unsigned char C = P[I];
    if (C < 0x80) {
      ++I;
      continue;
    }
    int More;
    char32_t Code;
    if (C >= 0xC2 && C <= 0xDF) {
      More = 1;
      Code = C & 0x1F;
    } else if (C >= 0xE0 && C <= 0xEF) {
      More = 2;
      Code = C & 0x0F;
    } else if (C >= 0xF0 && C <= 0xF4) {
      More = 3;
      Code = C & 0x07;
    } else {
      return false;
    }
    if (I + static_cast<size_t>(More) >= N) return false;
    for (int K = 1; K <= More; ++K) {
      if ((P[I + static_cast<size_t>(K)] & 0xC0) != 0x80) return false;
      Code = (Code << 6) | (P[I + static_cast<size_t>(K)] & 0x3F);
    }
    if ((More == 2 && Code < 0x800) || (More == 3 && Code < 0x10000) || Code > 0x10FFFF ||
        (Code >= 0xD800 && Code <= 0xDFFF))
      return false;
    I += static_cast<size_t>(More) + 1;
  }
  return true;
}

// Bytes the narrow encoding's converter takes without an error.
bool IsNarrow(const char *Data, size_t Size)
{
  if (TAnsiCodec::IsUtf8()) return IsUtf8(reinterpret_cast<const unsigned char *>(Data), Size);
  iconv_t Cd = iconv_open("UTF-16LE", TAnsiCodec::Name().toLatin1().constData());
  if (Cd == reinterpret_cast<iconv_t>(-1)) Fail("iconv_open failed");
  std::string Out(Size * 4 + 16, '\0');
  char *In = const_cast<char *>(Data);
  size_t InLeft = Size;
  char *OutPtr = Out.data();
  size_t OutLeft = Out.size();
  const size_t R = iconv(Cd, &In, &InLeft, &OutPtr, &OutLeft);
  // A shift state left open at the end is an incomplete input too.
  const size_t End = R == static_cast<size_t>(-1) ? R : iconv(Cd, nullptr, nullptr, &OutPtr, &OutLeft);
  iconv_close(Cd);
  return R != static_cast<size_t>(-1) && End != static_cast<size_t>(-1) && InLeft == 0;
}

bool IsValid(const char *Data, size_t Size, TTextEncoding Found)
{
  switch (Found) {
  case TTextEncoding::Utf8:
    return IsUtf8(reinterpret_cast<const unsigned char *>(Data) + 3, Size - 3);
  case TTextEncoding::Utf16LE:
  case TTextEncoding::Utf16BE:
    return Size % 2 == 0; // lone surrogates are kept as they are
  case TTextEncoding::Ansi:
    return IsNarrow(Data, Size);
  }
  return false;
}

bool HasLoneSurrogate(QStringView Text)
{
  for (qsizetype I = 0; I < Text.size(); ++I) {
    if (Text[I].isHighSurrogate() && I + 1 < Text.size() && Text[I + 1].isLowSurrogate())
      ++I;
    else if (Text[I].isSurrogate())
      return true;
  }
  return false;
}

// Each code point of Back is that of Text or "?".
bool SameOrQuestionMarks(QStringView Text, QStringView Back)
{
  qsizetype I = 0;
  qsizetype J = 0;
  while (I < Text.size() && J < Back.size()) {
    const qsizetype Len =
        Text[I].isHighSurrogate() && I + 1 < Text.size() && Text[I + 1].isLowSurrogate() ? 2 : 1;
    if (Back[J] == u'?' && !(Len == 1 && Text[I] == u'?')) {
      ++J;
    } else {
      if (Back.mid(J, Len) != Text.mid(I, Len)) return false;
      J += Len;
    }
    I += Len;
  }
  return I == Text.size() && J == Back.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Bytes, size_t Size)
{
  const auto *Data = reinterpret_cast<const char *>(Bytes);
  const QByteArray Input(Data, static_cast<qsizetype>(Size));
  Current = Input;
  TTextEncoding Found = TTextEncoding::Ansi;
  const QString Text = TAnsiCodec::DecodeText(Data, static_cast<qsizetype>(Size), &Found);

  // Decoding: valid bytes come back exactly; invalid ones leave a mark.
  const QByteArray Back = TAnsiCodec::EncodeText(Text, Found, Found != TTextEncoding::Ansi);
  if (IsValid(Data, Size, Found)) {
    if (Back != Input) Fail("valid bytes did not come back");
  } else {
    const bool Marked = Text.contains(QChar(0xFFFD)) || (Found == TTextEncoding::Ansi && Text.contains(u'?'));
    if (!Marked) Fail("invalid bytes left no replacement mark");
  }

  // Encoding: the Unicode encodings give the text back; the narrow one each character or "?".
  for (const TTextEncoding E : {TTextEncoding::Utf8, TTextEncoding::Utf16LE, TTextEncoding::Utf16BE}) {
    if (E == TTextEncoding::Utf8 && HasLoneSurrogate(Text)) continue;
    TTextEncoding Again = TTextEncoding::Ansi;
    if (TAnsiCodec::DecodeText(TAnsiCodec::EncodeText(Text, E, true), &Again) != Text || Again != E) {
      static const char *const Names[] = {"", "UTF-8", "UTF-16 LE", "UTF-16 BE"};
      std::fprintf(stderr, "%s: ", Names[static_cast<int>(E)]);
      Fail("a Unicode encoding did not give the text back");
    }
  }
  if (!SameOrQuestionMarks(Text, TAnsiCodec::Decode(TAnsiCodec::Encode(Text))))
    Fail("the narrow encoding changed a character other than into \"?\"");
  return 0;
}
