/*
 * Checks that TEncodingDetector::Detect picks the encoding, byte-order mark size, binary flag and
 * NUL line for source units, and that TEncodingCatalog maps names consistently. Most cases build a
 * Pascal unit with PascalUnit, convert it into a legacy code page with InCodePage, and detect the
 * bytes. They then decode those bytes with TSourceText::FromBytes to confirm that the chosen
 * reading gives back the original text. Preference tests pass TEncodingPreferences as a pair: the
 * user's last choice first, the configured code page second.
 */
#include "textcodec/TEncodingDetector.h"
#include "TextSamples.h"
#include "textcodec/TEncodingCatalog.h"
#include "textcodec/TSourceText.h"

#include <gtest/gtest.h>

namespace {

// One test unit: the comment and the optional string literal are written in CodePage. Expected is
// the name Detect must report, which need not equal CodePage; the ISO-8859-1 sample expects
// CP1252.
struct TSample {
  const char *Name;
  const char *CodePage; // written in
  QString Comment;
  QString Literal;
  const char *Expected; // iconv name chosen
};

// Units whose comments and strings are in one legacy code page, short and long.
const std::vector<TSample> &Samples()
{
  // Order matters here: the preference test takes element 7, the long simplified Chinese unit, as
  // text the detector is sure of.
  static const std::vector<TSample> List = {
      {"German, two words", "CP1252", QStringLiteral("Größe der Fläche"), {}, "CP1252"},
      {"German, one letter", "CP1252", QStringLiteral("Größe"), {}, "CP1252"},
      {"French", "CP1252", QStringLiteral("Fonction qui gère la façade : élément déjà très"), {}, "CP1252"},
      {"CP1252 quotes and euro", "CP1252", QStringLiteral("Preis in € – „Angebot“ für Kunden"), {}, "CP1252"},
      {"Latin-1 letters only", "ISO-8859-1", QStringLiteral("Größe"), QStringLiteral("Grüße"), "CP1252"},
      {"Chinese, one word", "GBK", QStringLiteral("中文注释"), {}, "GBK"},
      {"Chinese, mixed with identifiers", "GBK", QStringLiteral("使用TList保存窗口的大小"),
       QStringLiteral("文件不存在"), "GBK"},
      {"Chinese, long", "GBK",
       QStringLiteral("这是一个测试单元，用于计算窗口的大小。作者：张三，日期：二〇〇五年。此单元在程序启动时"
                      "读取配置文件，并在关闭时保存用户的设置。"),
       QStringLiteral("保存失败，请检查磁盘空间。"), "GBK"},
      {"Traditional Chinese, long", "CP950",
       QStringLiteral("這是一個測試單元，用於計算視窗的大小。此單元在程式啟動時讀取設定檔，並在關閉時儲存"
                      "使用者的設定。"),
       QStringLiteral("儲存失敗，請檢查磁碟空間。"), "CP950"},
      {"Japanese, long", "CP932",
       QStringLiteral("これはテストユニットです。ウィンドウのサイズを計算します。設定ファイルを読み込み、"
                      "終了時に保存します。"),
       QStringLiteral("保存に失敗しました。"), "CP932"},
      {"Russian CP1251", "CP1251", QStringLiteral("Это тестовый модуль для вычисления размера окна"),
       QStringLiteral("Ошибка записи файла"), "CP1251"},
      {"Russian KOI8-R", "KOI8-R", QStringLiteral("Это тестовый модуль для вычисления размера окна"),
       QStringLiteral("Ошибка записи файла"), "KOI8-R"},
      {"Czech and Polish CP1250",
       "CP1250",
       QStringLiteral("Výpočet velikosti okna. Żółć, łódź, ścieżka, čeština, příliš žluťoučký kůň"),
       {},
       "CP1250"},
      {"Czech and Polish ISO-8859-2",
       "ISO-8859-2",
       QStringLiteral("Výpočet velikosti okna. Żółć, łódź, ścieżka, čeština, příliš žluťoučký kůň"),
       {},
       "ISO-8859-2"},
  };
  return List;
}

// An empty conversion means iconv could not open the code page or could not encode some character.
// The EXPECT_FALSE reports that under the sample's name before detection runs on empty bytes.
TEncodingDecision DetectUnit(const TSample &S, const TEncodingPreferences &P = {})
{
  const QByteArray Bytes = InCodePage(PascalUnit(S.Comment, S.Literal), S.CodePage);
  EXPECT_FALSE(Bytes.isEmpty()) << S.Name;
  return TEncodingDetector::Detect(Bytes, P);
}

} // namespace

TEST(TEncodingDetector, LegacyCodePagesAreToldApart)
{
  for (const TSample &S : Samples()) {
    SCOPED_TRACE(S.Name);
    const TEncodingDecision D = DetectUnit(S);
    // On failure the detector's own name in Detected is printed next to the chosen Encoding.
    EXPECT_EQ(D.Encoding, QByteArray(S.Expected)) << "detector said " << D.Detected.constData();
    EXPECT_EQ(D.BomSize, 0);
    EXPECT_FALSE(D.Binary);
    // And the text reads back whole.
    const QByteArray Bytes = InCodePage(PascalUnit(S.Comment, S.Literal), S.CodePage);
    // Converts the same sample again, so decoding is checked on exactly the bytes that detection
    // saw. A clean report and identical text, CR LF breaks included, show that no byte was
    // replaced.
    const TSourceText T = TSourceText::FromBytes(Bytes, D, true);
    EXPECT_TRUE(T.Report.Clean());
    EXPECT_EQ(T.Text, PascalUnit(S.Comment, S.Literal));
  }
}

TEST(TEncodingDetector, PreferencesBreakTiesButNotClearCases)
{
  // Text that reads the same in CP1250 and CP1252: the user's last choice, then the configured
  // code page decide.
  const TSample Alike{"alike", "CP1252", QStringLiteral("Größe"), {}, ""};
  // With no preferences the tie falls to CP1252 and Sure stays false, which is what lets a
  // preference take over.
  EXPECT_EQ(DetectUnit(Alike).Encoding, "CP1252");
  EXPECT_FALSE(DetectUnit(Alike).Sure);
  EXPECT_EQ(DetectUnit(Alike, {"windows-1250", ""}).Encoding, "CP1250");
  EXPECT_EQ(DetectUnit(Alike, {"", "CP1250"}).Encoding, "CP1250");
  // With both preferences set, the last choice, ISO-8859-15, wins over the configured CP1250. The
  // windows-1250 case above also shows that a preferred name comes back normalized as CP1250.
  EXPECT_EQ(DetectUnit(Alike, {"ISO-8859-15", "CP1250"}).Encoding, "ISO-8859-15");
  // A preference that reads the text as garbage is not taken.
  EXPECT_EQ(DetectUnit(Alike, {"CP1251", "GBK"}).Encoding, "CP1252");
  const TSample Chinese{"zh", "GBK", QStringLiteral("中文注释"), {}, ""};
  // The Chinese sample rejects both CP1252 and KOI8-R in the same way, so the detected GBK stands.
  EXPECT_EQ(DetectUnit(Chinese, {"CP1252", "KOI8-R"}).Encoding, "GBK");
  // Short double-byte text reads as plausibly in Big5: the user's choice wins.
  EXPECT_EQ(DetectUnit(Chinese, {"Big5", ""}).Encoding, "CP950");
  // A long text the detector is sure of is not overruled.
  EXPECT_EQ(DetectUnit(Samples()[7], {"Big5", "CP950"}).Encoding, "GBK");
  // Valid UTF-8 stays UTF-8 whatever is preferred.
  EXPECT_EQ(TEncodingDetector::Detect(QByteArray("Gr\xC3\xB6\xC3\x9F"
                                                 "e"),
                                      {"CP1252", "GBK"})
                .Encoding,
            "UTF-8");
}

TEST(TEncodingDetector, MarksBinaryFilesAndUtf16)
{
  // Expected outcome per input. An empty Encoding means any name is accepted, though a non-empty
  // one is still required below. NulLine defaults to 0 for inputs without a NUL.
  struct TCase {
    const char *Name;
    QByteArray Bytes;
    QByteArray Encoding;
    int Bom;
    bool Binary;
    int NulLine = 0;
  };
  QByteArray Exe("MZ\x90\0\x03\0\0\0\x04\0\0\0\xFF\xFF\0\0", 16);
  Exe += QByteArray(600, '\x7F') + QByteArray("\0\0\0\0", 4);
  QByteArray LateNul(TEncodingDetector::BinaryProbeSize, 'a');
  LateNul += QByteArray("\r\n\r\r\n\nx\0", 9);
  // Encodes U by hand: writing each code unit's low byte and then its high byte gives
  // little-endian, and swapping each pair gives big-endian. This works because every character
  // here is one code unit.
  QByteArray Utf16(QStringLiteral("unit A; // 中\r\nend.\r\n").size() * 2, '\0');
  const QString U = QStringLiteral("unit A; // 中\r\nend.\r\n");
  for (qsizetype I = 0; I < U.size(); ++I) {
    Utf16[2 * I] = static_cast<char>(U[I].unicode() & 0xFF);
    Utf16[2 * I + 1] = static_cast<char>(U[I].unicode() >> 8);
  }
  QByteArray Utf16BE = Utf16;
  for (qsizetype I = 0; I + 1 < Utf16BE.size(); I += 2)
    std::swap(Utf16BE[I], Utf16BE[I + 1]);
  const TCase Cases[] = {
      {"UTF-8 mark", "\xEF\xBB\xBFunit A;", "UTF-8", 3, false},
      {"UTF-16 LE mark", QByteArray("\xFF\xFEu\0", 4), "UTF-16LE", 2, false},
      {"UTF-16 BE mark", QByteArray("\xFE\xFF\0u", 4), "UTF-16BE", 2, false},
      {"an executable", Exe, "", 0, true, 1},
      {"NUL past the first 8 KB, in line 5", LateNul, "UTF-8", 0, true, 5},
      {"UTF-16 LE without a mark", Utf16, "UTF-16LE", 0, false},
      {"UTF-16 BE without a mark", Utf16BE, "UTF-16BE", 0, false},
      {"a NUL in text", QByteArray("unit A;\0 end.", 13), "UTF-8", 0, true, 1},
      {"empty", QByteArray(), "UTF-8", 0, false},
  };
  for (const TCase &C : Cases) {
    SCOPED_TRACE(C.Name);
    const TEncodingDecision D = TEncodingDetector::Detect(C.Bytes, {});
    if (!C.Encoding.isEmpty()) {
      EXPECT_EQ(D.Encoding, C.Encoding);
    }
    EXPECT_FALSE(D.Encoding.isEmpty());
    EXPECT_EQ(D.BomSize, C.Bom);
    EXPECT_EQ(D.Binary, C.Binary);
    EXPECT_EQ(D.NulLine, C.NulLine);
  }
}

TEST(TEncodingDetector, DamagedOrMeaninglessBytesAreNotCalledSure)
{
  // One byte CP1252 leaves undefined in plausible CP1252 text: that reading is chosen, unsure,
  // and decoding reports the byte and its line (a reading that is clean but garbage, such as
  // KOI8-R, which defines every byte, is not taken).
  const QByteArray Bytes =
      InCodePage(PascalUnit(QStringLiteral("Größe der Fläche, Übergröße")), "CP1252") + "// \x81\r\n";
  const TEncodingDecision D = TEncodingDetector::Detect(Bytes, {});
  EXPECT_EQ(D.Encoding, "CP1252");
  EXPECT_FALSE(D.Sure);
  const TSourceText T = TSourceText::FromBytes(Bytes, D, true);
  // Only the one undefined byte is replaced, so the rest of the text decoded as CP1252.
  EXPECT_EQ(T.Report.ReplacedBytes, 1);
  EXPECT_EQ(T.Report.FirstBadLine, 25);
  // Bytes that mean nothing anywhere: some reading, never called sure.
  const TEncodingDecision Noise = TEncodingDetector::Detect(QByteArray("a\x8F"
                                                                       "b\x8F"
                                                                       "c"),
                                                            {});
  EXPECT_FALSE(Noise.Sure);
  EXPECT_FALSE(Noise.Encoding.isEmpty());
}

TEST(TEncodingCatalog, NamesMapToCodePagesThatKeepTheBytes)
{
  // Given is a name as a user or file may write it. Detector is what FromDetectorName maps it to,
  // and Canonical is what Canonical keeps. GB18030 and ISO-8859-1 show the two can differ. Empty
  // and unknown names give empty results from both.
  struct TCase {
    const char *Given;
    const char *Detector;
    const char *Canonical;
  };
  const TCase Cases[] = {
      {"GB18030", "GBK", "GB18030"},
      {"ISO-8859-1", "CP1252", "ISO-8859-1"},
      {"WINDOWS-1252", "CP1252", "CP1252"},
      {"windows-1250", "CP1250", "CP1250"},
      {"BIG5", "CP950", "CP950"},
      {"SHIFT_JIS", "CP932", "CP932"},
      {"EUC-KR", "CP949", "CP949"},
      {"KOI8-R", "KOI8-R", "KOI8-R"},
      {"utf8", "UTF-8", "UTF-8"},
      {"ASCII", "UTF-8", "UTF-8"},
      {"IBM866", "IBM866", "IBM866"},
      {"", "", ""},
      {"no-such-thing", "", ""},
  };
  for (const TCase &C : Cases) {
    EXPECT_EQ(TEncodingCatalog::FromDetectorName(C.Given), QByteArray(C.Detector)) << C.Given;
    EXPECT_EQ(TEncodingCatalog::Canonical(C.Given), QByteArray(C.Canonical)) << C.Given;
  }
  // Every offered encoding must round-trip: supported under its Iconv name, its display name
  // canonicalizing to that name, and that name displaying as the same Name.
  for (const TEncodingInfo &E : TEncodingCatalog::Offered()) {
    EXPECT_TRUE(TEncodingCatalog::Supported(E.Iconv)) << E.Iconv.constData();
    EXPECT_EQ(TEncodingCatalog::Canonical(E.Name.toLatin1()), E.Iconv) << E.Name.toStdString();
    EXPECT_EQ(TEncodingCatalog::DisplayName(E.Iconv), E.Name);
  }
}
