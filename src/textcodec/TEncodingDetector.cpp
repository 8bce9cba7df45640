#include "TEncodingDetector.h"

#include "model/TAnsiCodec.h"
#include "textcodec/TEncodingCatalog.h"
#include "textcodec/TTextDecoder.h"
#include "textcodec/TTextPlausibility.h"

#include <uchardet/uchardet.h>

#include <cstring>
#include <memory>

namespace {

// UTF-16 without a mark: in the first bytes ASCII text leaves a zero in every other byte.
QByteArray Utf16WithoutMark(QByteArrayView Probe)
{
  const qsizetype Pairs = Probe.size() / 2;
  if (Pairs < 2) return {};
  qsizetype ZeroEven = 0, ZeroOdd = 0;
  for (qsizetype I = 0; I < Pairs; ++I) {
    ZeroEven += Probe[2 * I] == 0;
    ZeroOdd += Probe[2 * I + 1] == 0;
  }
  auto Looks = [&](qsizetype Zeros, qsizetype Others) { return Zeros * 2 >= Pairs && Others * 8 <= Zeros; };
  QByteArray Encoding;
  if (Looks(ZeroOdd, ZeroEven))
    Encoding = TEncodingCatalog::Utf16LE;
  else if (Looks(ZeroEven, ZeroOdd))
    Encoding = TEncodingCatalog::Utf16BE;
  else
    return {};
  // Only text: no NUL characters, and every unit decodes.
  const TDecodedText D = TTextDecoder::Decode(Probe.first(Pairs * 2), Encoding);
  if (!D.Report.Clean() || D.Text.contains(QChar(0))) return {};
  return Encoding;
}

// The lines that hold a non-ASCII byte, joined by LF, up to Limit bytes (whole lines only, a
// first line longer than that cut). Line breaks are never part of a double-byte character in the
// code pages tried, so every line decodes on its own.
QByteArray NonAsciiLines(QByteArrayView Bytes, qsizetype Limit)
{
  QByteArray Sample;
  const char *P = Bytes.data();
  const char *End = P + Bytes.size();
  while (P < End && Sample.size() < Limit) {
    const char *Eol = P;
    bool High = false;
    while (Eol < End && *Eol != '\n' && *Eol != '\r') {
      High |= static_cast<unsigned char>(*Eol) >= 0x80;
      ++Eol;
    }
    if (High) {
      const qsizetype Room = Limit - Sample.size();
      if (Eol - P > Room && !Sample.isEmpty()) break;
      Sample.append(P, std::min<qsizetype>(Eol - P, Room));
      Sample.append('\n');
    }
    P = Eol + 1;
  }
  return Sample;
}

// The 1-based line at which the byte at Offset stands (lines end at CR LF, lone CR and lone LF).
int LineOfByte(QByteArrayView Bytes, qsizetype Offset)
{
  int Line = 1;
  for (qsizetype I = 0; I < Offset; ++I) {
    const char C = Bytes[I];
    Line += C == '\n' || (C == '\r' && (I + 1 >= Bytes.size() || Bytes[I + 1] != '\n'));
  }
  return Line;
}

qsizetype CountHighBytes(QByteArrayView Bytes)
{
  qsizetype N = 0;
  for (char C : Bytes)
    N += static_cast<unsigned char>(C) >= 0x80;
  return N;
}

struct TCandidate {
  QByteArray Encoding;
  qint64 Replaced = 0; // bytes replaced, and C1 control characters read
  double Score = 0;
};

// C1 control characters (U+0080 to U+009F): what a code page without letters there reads where
// another has them; as good as undecoded for choosing.
qsizetype CountC1(const QString &Text)
{
  qsizetype N = 0;
  for (QChar C : Text)
    N += C.unicode() >= 0x80 && C.unicode() <= 0x9F;
  return N;
}

void AddUnique(QList<QByteArray> &List, const QByteArray &Name)
{
  if (!Name.isEmpty() && !List.contains(Name) && TEncodingCatalog::Supported(Name) &&
      !TEncodingCatalog::IsUtf8(Name) && !TEncodingCatalog::IsUtf16(Name))
    List.append(Name);
}

} // namespace

int TEncodingDetector::ByteOrderMark(QByteArrayView Bytes, QByteArray *Encoding)
{
  const auto *B = reinterpret_cast<const unsigned char *>(Bytes.data());
  QByteArray Found;
  int Size = 0;
  if (Bytes.size() >= 3 && B[0] == 0xEF && B[1] == 0xBB && B[2] == 0xBF) {
    Found = TEncodingCatalog::Utf8;
    Size = 3;
  } else if (Bytes.size() >= 2 && B[0] == 0xFF && B[1] == 0xFE) {
    Found = TEncodingCatalog::Utf16LE;
    Size = 2;
  } else if (Bytes.size() >= 2 && B[0] == 0xFE && B[1] == 0xFF) {
    Found = TEncodingCatalog::Utf16BE;
    Size = 2;
  }
  if (Encoding) *Encoding = Found;
  return Size;
}

QByteArray TEncodingDetector::AskDetector(QByteArrayView Bytes)
{
  std::unique_ptr<uchardet, void (*)(uchardet_t)> Detector(uchardet_new(), uchardet_delete);
  if (!Detector) return {};
  if (uchardet_handle_data(Detector.get(), Bytes.data(), static_cast<size_t>(Bytes.size())) != 0) return {};
  uchardet_data_end(Detector.get());
  return QByteArray(uchardet_get_charset(Detector.get()));
}

TEncodingPreferences TEncodingDetector::DefaultPreferences()
{
  TEncodingPreferences P;
  if (!TAnsiCodec::IsUtf8()) P.Configured = TEncodingCatalog::Canonical(TAnsiCodec::Name().toLatin1());
  return P;
}

TEncodingDecision TEncodingDetector::Detect(QByteArrayView Bytes, const TEncodingPreferences &Preferences)
{
  TEncodingDecision D;
  D.BomSize = ByteOrderMark(Bytes, &D.Encoding);
  if (D.BomSize > 0) return D;

  // A NUL byte anywhere makes a file binary, unless its start reads as UTF-16 without a mark: a
  // source file holds none, and a stray one far into a file is no less a sign of damage.
  const QByteArrayView Probe = Bytes.first(std::min(Bytes.size(), BinaryProbeSize));
  const void *Nul =
      Bytes.isEmpty() ? nullptr : std::memchr(Bytes.data(), 0, static_cast<size_t>(Bytes.size()));
  if (Nul) {
    if (static_cast<const char *>(Nul) - Bytes.data() < Probe.size()) {
      D.Encoding = Utf16WithoutMark(Probe);
      if (!D.Encoding.isEmpty()) {
        D.Sure = false;
        return D;
      }
    }
    D.Binary = true;
    D.NulLine = LineOfByte(Bytes, static_cast<const char *>(Nul) - Bytes.data());
  }
  if (TTextDecoder::IsValidUtf8(Bytes)) {
    D.Encoding = TEncodingCatalog::Utf8;
    D.Utf8Checked = true;
    return D;
  }

  // A legacy code page: judged on the lines that hold non-ASCII bytes.
  const QByteArray Sample = NonAsciiLines(Bytes, SampleLimit);
  D.Detected = AskDetector(Sample);
  const QByteArray Detected = TEncodingCatalog::FromDetectorName(D.Detected);
  const QByteArray Last = TEncodingCatalog::Canonical(Preferences.LastChoice);
  const QByteArray Configured = TEncodingCatalog::Canonical(Preferences.Configured);
  // The order in which equally plausible readings are preferred.
  QList<QByteArray> Order;
  AddUnique(Order, Last);
  AddUnique(Order, Configured);
  AddUnique(Order, Detected);
  for (const QByteArray &Name : TEncodingCatalog::LegacyCandidates())
    AddUnique(Order, Name);
  // GB18030 reads what GBK cannot (four-byte sequences).
  if (TEncodingCatalog::Canonical(D.Detected) == "GB18030") AddUnique(Order, "GB18030");

  std::vector<TCandidate> Candidates;
  for (const QByteArray &Name : Order) {
    const TDecodedText Text = TTextDecoder::Decode(Sample, Name);
    Candidates.push_back(
        {Name, Text.Report.ReplacedBytes + CountC1(Text.Text), TTextPlausibility::Score(Text.Text).Value()});
  }
  // Clean and plausible readings first; among them the most plausible, within a margin. A
  // clean reading that looks like garbage (every byte means something in KOI8-R) is no answer.
  constexpr double Margin = 0.05;
  auto Pick = [&](auto Accept) {
    const TCandidate *Found = nullptr;
    for (const TCandidate &C : Candidates)
      if (Accept(C) && (!Found || C.Score > Found->Score)) Found = &C;
    return Found;
  };
  const TCandidate *Best = Pick([](const TCandidate &C) { return C.Replaced == 0 && C.Score > 0; });
  // A clean reading far less plausible than one that replaces a byte or two is the wrong code
  // page that happens to define those bytes: the damage is reported instead.
  constexpr double Clearly = 0.2;
  const TCandidate *Overall = Pick([](const TCandidate &C) { return C.Score > 0; });
  if (Best && Overall && Overall->Score > Best->Score + Clearly) Best = nullptr;
  if (!Best) {
    // The most plausible reading even if it replaces bytes (a file with one damaged byte), else
    // the first clean one in preference order, else the one that replaces least.
    Best = Pick([](const TCandidate &C) { return C.Score > 0; });
    if (!Best)
      for (const TCandidate &C : Candidates)
        if (C.Replaced == 0) {
          Best = &C;
          break;
        }
    if (!Best)
      for (const TCandidate &C : Candidates)
        if (!Best || C.Replaced < Best->Replaced) Best = &C;
    D.Encoding = Best ? Best->Encoding : QByteArray("CP1252");
    D.Sure = false;
    return D;
  }
  std::vector<const TCandidate *> Alike;
  for (const TCandidate &C : Candidates)
    if (C.Replaced == 0 && C.Score >= Best->Score - Margin) Alike.push_back(&C);
  // The detector's answer is trusted among equals when it had enough non-ASCII text to judge.
  constexpr qsizetype TrustedHighBytes = 64;
  const TCandidate *Chosen = Alike.front(); // the first in preference order
  bool Trusted = false;
  if (!Detected.isEmpty() && CountHighBytes(Sample) >= TrustedHighBytes) {
    for (const TCandidate *C : Alike)
      if (C->Encoding == Detected) {
        Chosen = C;
        Trusted = true;
      }
  }
  D.Encoding = Chosen->Encoding;
  D.Sure = Trusted || Alike.size() == 1;
  return D;
}
