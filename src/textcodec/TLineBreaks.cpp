/*
 * Classifies the line breaks of a text and converts between a file's own breaks and the stored
 * form, which has CR LF after every line. Analyze records the break kind and whether the text ends
 * on a break. ToStored rewrites the text by that record, and FromStored needs the same record to
 * undo it, so the record of the file's own text must be kept with the stored text. Wide text and
 * bytes share one template; bytes with only lone LFs or only lone CRs take a faster memchr path.
 */
#include "TLineBreaks.h"

#include <cstring>

namespace {

// One pass over units of type C (char16_t or char), which hold CR and LF as themselves.
template <class C> TLineBreakInfo AnalyzeUnits(const C *P, qsizetype Size)
{
  TLineBreakInfo Info;
  // Indexed by kind. A CR directly followed by LF marks only the pair, never a lone CR or a lone
  // LF.
  bool Seen[3] = {false, false, false}; // CR LF, LF, CR
  const C *End = P + Size;
  const C *Last = nullptr; // the unit after the last break
  while (P < End) {
    // Look for the next CR or LF.
    const C *Q = P;
    while (Q < End && *Q != C('\r') && *Q != C('\n'))
      ++Q;
    if (Q >= End) break;
    // A CR pairs with an LF only when that LF lies inside the range; a CR as the last unit counts
    // as a lone CR.
    if (*Q == C('\r') && Q + 1 < End && Q[1] == C('\n')) {
      Seen[0] = true;
      P = Q + 2;
    } else {
      Seen[*Q == C('\n') ? 1 : 2] = true;
      P = Q + 1;
    }
    Last = P;
  }
  const int Kinds = Seen[0] + Seen[1] + Seen[2];
  if (Kinds == 0) return Info;
  // More than one kind makes the text Mixed: "a\r\nb\n" sets both the pair and the lone LF.
  Info.Kind = Kinds > 1 ? TLineBreak::Mixed
              : Seen[0] ? TLineBreak::CrLf
              : Seen[1] ? TLineBreak::Lf
                        : TLineBreak::Cr;
  // True only when the last break ends exactly at End: "a\nb" gives false and "a\nb\n" gives true.
  Info.FinalBreak = Last == End;
  return Info;
}

// Text with every line followed by CR LF: breaks of one kind replaced, a last break added.
template <class S, class C> S ToCrLf(const C *P, qsizetype Size, const TLineBreakInfo &Info)
{
  S Out;
  if (Size == 0) return Out;
  const C *End = P + Size;
  // No break needs replacing here: CR LF is already the stored break, Mixed is kept as written,
  // and None has no break.
  if (Info.Kind == TLineBreak::CrLf || Info.Kind == TLineBreak::Mixed || Info.Kind == TLineBreak::None) {
    Out.reserve(Size + 2);
    Out.append(P, Size);
  } else {
    const C Break = Info.Kind == TLineBreak::Lf ? C('\n') : C('\r');
    Out.reserve(Size + Size / 16 + 2);
    while (P < End) {
      const C *Q = std::find(P, End, Break);
      Out.append(P, Q - P);
      if (Q >= End) break;
      Out.append(C('\r'));
      Out.append(C('\n'));
      P = Q + 1;
    }
  }
  // Mixed text gets no final break, so it writes back unchanged. Every other kind, None included,
  // ends with CR LF, so "abc" becomes "abc\r\n".
  if (Info.Kind == TLineBreak::Mixed) return Out;
  if (!Info.FinalBreak) {
    Out.append(C('\r'));
    Out.append(C('\n'));
  }
  return Out;
}

} // namespace

TLineBreakInfo TLineBreaks::Analyze(QStringView Text)
{
  return AnalyzeUnits(Text.utf16(), Text.size());
}

TLineBreakInfo TLineBreaks::Analyze(QByteArrayView Bytes)
{
  // Counts with the library's fast byte search (line breaks come every few dozen bytes): the LFs
  // and how many of them follow a CR, then the CRs.
  const char *Begin = Bytes.data();
  const char *End = Begin + Bytes.size();
  qsizetype Lf = 0, Pairs = 0, Cr = 0;
  for (const char *P = Begin; P < End;) {
    const auto *Q = static_cast<const char *>(std::memchr(P, '\n', static_cast<size_t>(End - P)));
    if (!Q) break;
    ++Lf;
    // Counts the LFs that follow a CR. The Q > Begin test keeps an LF in the first byte from
    // reading before the buffer.
    Pairs += Q > Begin && Q[-1] == '\r';
    P = Q + 1;
  }
  for (const char *P = Begin; P < End;) {
    const auto *Q = static_cast<const char *>(std::memchr(P, '\r', static_cast<size_t>(End - P)));
    if (!Q) break;
    ++Cr;
    P = Q + 1;
  }
  TLineBreakInfo Info;
  // LFs beyond the pairs are lone LFs, and CRs beyond them lone CRs. "a\r\nb\r" gives Lf 1, Pairs
  // 1 and Cr 2: a pair and a lone CR, so Mixed.
  const int Kinds = (Pairs > 0) + (Lf > Pairs) + (Cr > Pairs);
  if (Kinds == 0) return Info;
  Info.Kind = Kinds > 1   ? TLineBreak::Mixed
              : Pairs > 0 ? TLineBreak::CrLf
              : Lf > 0    ? TLineBreak::Lf
                          : TLineBreak::Cr;
  // Reached only with at least one break, so the bytes are not empty and End[-1] can be read.
  Info.FinalBreak = End[-1] == '\n' || End[-1] == '\r';
  return Info;
}

QString TLineBreaks::ToStored(QStringView Text, const TLineBreakInfo &Info)
{
  return ToCrLf<QString>(reinterpret_cast<const QChar *>(Text.utf16()), Text.size(), Info);
}

QByteArray TLineBreaks::ToStored(QByteArrayView Bytes, const TLineBreakInfo &Info)
{
  // CrLf, Mixed and None go through the shared template, which copies the bytes and adds the final
  // CR LF where the rule asks for it.
  if (Info.Kind != TLineBreak::Lf && Info.Kind != TLineBreak::Cr)
    return ToCrLf<QByteArray>(Bytes.data(), Bytes.size(), Info);
  // One kind of single-byte break: each becomes CR LF, found with the fast byte search.
  const char Break = Info.Kind == TLineBreak::Lf ? '\n' : '\r';
  QByteArray Out;
  Out.reserve(Bytes.size() + Bytes.size() / 16 + 2);
  const char *P = Bytes.data();
  const char *End = P + Bytes.size();
  while (P < End) {
    const auto *Q = static_cast<const char *>(std::memchr(P, Break, static_cast<size_t>(End - P)));
    if (!Q) {
      Out.append(P, End - P);
      break;
    }
    Out.append(P, Q - P);
    Out.append("\r\n", 2);
    P = Q + 1;
  }
  if (!Info.FinalBreak) Out.append("\r\n", 2);
  return Out;
}

QString TLineBreaks::FromStored(QStringView Stored, const TLineBreakInfo &Info)
{
  QString Out = Stored.toString();
  if (Info.Kind == TLineBreak::Lf)
    Out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  else if (Info.Kind == TLineBreak::Cr)
    Out.replace(QLatin1String("\r\n"), QLatin1String("\r"));
  // For None and CrLf the chopped break is CR LF, which undoes the break ToStored added after the
  // last line.
  if (!Info.FinalBreak && Info.Kind != TLineBreak::Mixed) {
    const QString Break = Info.Kind == TLineBreak::Lf   ? QStringLiteral("\n")
                          : Info.Kind == TLineBreak::Cr ? QStringLiteral("\r")
                                                        : QStringLiteral("\r\n");
    if (Out.endsWith(Break)) Out.chop(Break.size());
  }
  return Out;
}

QString TLineBreaks::Name(TLineBreak Kind)
{
  switch (Kind) {
  case TLineBreak::CrLf:
    return QStringLiteral("CRLF");
  case TLineBreak::Lf:
    return QStringLiteral("LF");
  case TLineBreak::Cr:
    return QStringLiteral("CR");
  case TLineBreak::Mixed:
    return QStringLiteral("mixed");
  case TLineBreak::None:
    break;
  }
  return QString();
}

std::optional<TLineBreak> TLineBreaks::FromName(const QString &Name)
{
  // None is tried as well, so the empty name maps back to None; a name that Name never gives
  // yields nullopt.
  for (TLineBreak K : {TLineBreak::None, TLineBreak::CrLf, TLineBreak::Lf, TLineBreak::Cr, TLineBreak::Mixed})
    if (Name == TLineBreaks::Name(K)) return K;
  return std::nullopt;
}
