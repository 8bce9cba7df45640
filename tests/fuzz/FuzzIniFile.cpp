// Fuzz target: the settings text parser, the typed reads and the "FontStyle" reader.
// A document loaded from any bytes saves to a text that loads back to the same sections
// (apart from sections without entries, which the format drops).
#include "model/TAnsiCodec.h"
#include "model/TCodeStyle.h"
#include "settings/IniErrors.h"
#include "settings/TqvIniFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QString Dump(const TqvCustomIniFile &Ini, bool SkipEmpty)
{
  QString Out;
  for (int I = 0; I < Ini.Count(); ++I) {
    const TqvIniSection *S = Ini.GetSection(I);
    if (SkipEmpty && S->Count() == 0) continue;
    Out += u'[' + S->Section() + u']';
    for (int J = 0; J < S->Count(); ++J) {
      const TqvIniIdent Item = S->GetIniIdentItem(J);
      Out += Item.Ident + u'\x01' + Item.Value + u'\x02';
    }
  }
  return Out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, size_t Size)
{
  TqvIniFile Ini;
  Ini.LoadFromText(
      TAnsiCodec::DecodeText(reinterpret_cast<const char *>(Data), static_cast<qsizetype>(Size)));
  for (int I = 0; I < Ini.Count(); ++I) {
    const TqvIniSection *S = Ini.GetSection(I);
    for (int J = 0; J < S->Count(); ++J) {
      const QString Key = S->GetIniIdentItem(J).Ident;
      try {
        (void)S->GetIniValueInteger(Key);
      } catch (const EConvertError &) {
      }
      try {
        (void)S->GetIniValueInt64(Key);
      } catch (const EConvertError &) {
      }
      try {
        (void)S->GetIniValueBoolean(Key);
      } catch (const EConvertError &) {
      }
      try {
        (void)S->GetIniValueFloat(Key);
      } catch (const EConvertError &) {
      }
      try {
        (void)TCodeStyle::StrToFontStyle(S->GetIniValueString(Key));
      } catch (const EConvertError &) {
      }
    }
  }
  TqvIniFile Back;
  Back.LoadFromText(Ini.ToText());
  if (Dump(Back, false) != Dump(Ini, true)) {
    std::fprintf(stderr, "round trip changed the document\n");
    std::abort();
  }
  return 0;
}
