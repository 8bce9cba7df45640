#include "TEncodingCatalog.h"

#include "textcodec/TIconvPool.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace {

// Upper case without "-", "_" and blanks: the key under which spellings of a name are compared.
QByteArray Key(const QByteArray &Name)
{
  QByteArray K = Name.trimmed().toUpper();
  K.replace("-", "").replace("_", "").replace(" ", "");
  return K;
}

struct TAlias {
  const char *Key;
  const char *Iconv;
};

// Spellings of the offered encodings and their usual relatives, by Key().
constexpr TAlias Aliases[] = {
    {"UTF8", "UTF-8"},
    {"ASCII", "UTF-8"},
    {"USASCII", "UTF-8"},
    {"UTF16LE", "UTF-16LE"},
    {"UTF16BE", "UTF-16BE"},
    {"UTF16", "UTF-16LE"},
    {"UCS2LE", "UTF-16LE"},
    {"UCS2BE", "UTF-16BE"},
    {"GBK", "GBK"},
    {"CP936", "GBK"},
    {"GB2312", "GBK"},
    {"EUCCN", "GBK"},
    {"GB18030", "GB18030"},
    {"BIG5", "CP950"},
    {"CP950", "CP950"},
    {"BIG5HKSCS", "BIG5-HKSCS"},
    {"SHIFTJIS", "CP932"},
    {"SJIS", "CP932"},
    {"CP932", "CP932"},
    {"WINDOWS31J", "CP932"},
    {"MSKANJI", "CP932"},
    {"EUCKR", "CP949"},
    {"CP949", "CP949"},
    {"UHC", "CP949"},
    {"WINDOWS1250", "CP1250"},
    {"CP1250", "CP1250"},
    {"WINDOWS1251", "CP1251"},
    {"CP1251", "CP1251"},
    {"WINDOWS1252", "CP1252"},
    {"CP1252", "CP1252"},
    {"WINDOWS1253", "CP1253"},
    {"CP1253", "CP1253"},
    {"WINDOWS1254", "CP1254"},
    {"CP1254", "CP1254"},
    {"WINDOWS1255", "CP1255"},
    {"CP1255", "CP1255"},
    {"WINDOWS1256", "CP1256"},
    {"CP1256", "CP1256"},
    {"WINDOWS1257", "CP1257"},
    {"CP1257", "CP1257"},
    {"WINDOWS1258", "CP1258"},
    {"CP1258", "CP1258"},
    {"ISO88591", "ISO-8859-1"},
    {"LATIN1", "ISO-8859-1"},
    {"ISO88592", "ISO-8859-2"},
    {"LATIN2", "ISO-8859-2"},
    {"ISO885915", "ISO-8859-15"},
    {"LATIN9", "ISO-8859-15"},
    {"KOI8R", "KOI8-R"},
    {"KOI8U", "KOI8-U"},
    {"MACINTOSH", "MACINTOSH"},
    {"MACROMAN", "MACINTOSH"},
    {"MAC", "MACINTOSH"},
};

// A detector's answers that differ from the plain alias: the code page that holds the same bytes
// and more (a detector says ISO-8859-1 for CP1252 text, whose 0x80-0x9F are printable).
constexpr TAlias DetectorAliases[] = {
    {"ISO88591", "CP1252"},
    {"GB18030", "GBK"},
    {"EUCTW", "EUC-TW"},
};

bool IconvOpens(const QByteArray &Name)
{
  return TIconvPool::THandle("UTF-16LE", Name).Valid();
}

} // namespace

const QList<TEncodingInfo> &TEncodingCatalog::Offered()
{
  static const QList<TEncodingInfo> List = {
      {QStringLiteral("UTF-8"), "UTF-8"},
      {QStringLiteral("GBK"), "GBK"},
      {QStringLiteral("Big5"), "CP950"},
      {QStringLiteral("Shift-JIS"), "CP932"},
      {QStringLiteral("CP1250"), "CP1250"},
      {QStringLiteral("CP1251"), "CP1251"},
      {QStringLiteral("CP1252"), "CP1252"},
      {QStringLiteral("ISO-8859-1"), "ISO-8859-1"},
      {QStringLiteral("ISO-8859-2"), "ISO-8859-2"},
      {QStringLiteral("ISO-8859-15"), "ISO-8859-15"},
      {QStringLiteral("KOI8-R"), "KOI8-R"},
      {QStringLiteral("UTF-16LE"), "UTF-16LE"},
      {QStringLiteral("UTF-16BE"), "UTF-16BE"},
  };
  return List;
}

const QList<QByteArray> &TEncodingCatalog::LegacyCandidates()
{
  // ISO-8859-1 is left out: CP1252 reads the same letters and makes sense of 0x80-0x9F. The Mac
  // and DOS code pages come last: old units of other platforms and text-mode programs.
  static const QList<QByteArray> List = {"GBK",        "CP1252", "CP950",  "CP932",       "CP1250",
                                         "ISO-8859-2", "CP1251", "KOI8-R", "ISO-8859-15", "MACINTOSH",
                                         "CP437",      "CP850",  "CP866"};
  return List;
}

QByteArray TEncodingCatalog::Canonical(const QByteArray &Name)
{
  const QByteArray K = Key(Name);
  if (K.isEmpty()) return {};
  for (const TAlias &A : Aliases)
    if (K == A.Key) return A.Iconv;
  // Any other name iconv accepts is used as given (upper case, as iconv lists names).
  static std::mutex Lock;
  static std::unordered_map<std::string, bool> Known;
  const QByteArray Upper = Name.trimmed().toUpper();
  std::lock_guard Guard(Lock);
  auto It = Known.find(Upper.toStdString());
  if (It == Known.end()) It = Known.emplace(Upper.toStdString(), IconvOpens(Upper)).first;
  return It->second ? Upper : QByteArray();
}

QByteArray TEncodingCatalog::FromDetectorName(const QByteArray &DetectorName)
{
  const QByteArray K = Key(DetectorName);
  if (K.isEmpty()) return {};
  for (const TAlias &A : DetectorAliases)
    if (K == A.Key) return A.Iconv;
  return Canonical(DetectorName);
}

QString TEncodingCatalog::DisplayName(const QByteArray &Iconv)
{
  for (const TEncodingInfo &E : Offered())
    if (E.Iconv == Iconv) return E.Name;
  return QString::fromLatin1(Iconv);
}

bool TEncodingCatalog::IsUtf8(const QByteArray &Iconv)
{
  return Iconv == Utf8;
}

bool TEncodingCatalog::IsUtf16(const QByteArray &Iconv)
{
  return Iconv == Utf16LE || Iconv == Utf16BE;
}

bool TEncodingCatalog::Supported(const QByteArray &Iconv)
{
  return !Iconv.isEmpty() && !Canonical(Iconv).isEmpty();
}
