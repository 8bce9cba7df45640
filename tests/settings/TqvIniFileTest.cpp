#include "settings/TqvIniFile.h"
#include "QtPrinters.h"
#include "model/TAnsiCodec.h"
#include "settings/IniErrors.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string_view>

using namespace std::string_view_literals;

namespace {

// "[name]key=value,key=value|[name]..." for every section in document order.
QString Dump(const TqvCustomIniFile &Ini)
{
  QStringList Parts;
  for (int I = 0; I < Ini.Count(); ++I) {
    const TqvIniSection *S = Ini.GetSection(I);
    QStringList Entries;
    for (int J = 0; J < S->Count(); ++J)
      Entries << S->GetIniIdentItem(J).Ident + "=" + S->GetIniIdentItem(J).Value;
    Parts << "[" + S->Section() + "]" + Entries.join(",");
  }
  return Parts.join("|");
}

QByteArray ReadAll(const QString &Path)
{
  QFile F(Path);
  return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray("<missing>");
}

void WriteAll(const QString &Path, const QByteArray &Bytes)
{
  QFile F(Path);
  ASSERT_TRUE(F.open(QIODevice::WriteOnly | QIODevice::Truncate));
  F.write(Bytes);
}

class TqvIniFileTest : public ::testing::Test {
protected:
  QTemporaryDir Dir;
  QString Path(const QString &Name) const { return Dir.filePath(Name); }
};

TEST_F(TqvIniFileTest, ReadingRules)
{
  struct Case {
    std::string_view Text;
    const char *Sections;
  };
  const Case Cases[] = {
      {"[S]\r\nkey = value", "[S]key=value"},
      {"[S]\na=b=c", "[S]a=b=c"},
      {"[S]\nKey  =  a=b \n", "[S]Key=a=b"},
      // Comments, lines without "=" or without a key, blank lines and lines before the first header.
      {"x=1\n;c\n[S]\n;k=v\n\n  \nnoequals\n=v\n  ;k=v\nk=v", "[S]k=v"},
      // Only ";" starts a comment.
      {"[S]\n#k=v\n//x=y", "[S]#k=v,//x=y"},
      // Header names are trimmed inside the brackets.
      {"[ Settings ]\na=1\n[]\nb=2\n[a]b]\nc=3", "[Settings]a=1|[]b=2|[a]b]c=3"},
      // "[" alone and "]x[" are ordinary lines (dropped without "=").
      {"[S]\n[\n]x[\n[x=1", "[S][x=1"},
      // Every character below 33 is trimmed; CR, LF and CR LF all end lines; NUL ends the text.
      {"\x01\t[S]\x1f\r\x02 a\t=\x03 1 \x7f\rb=2\r\n\r\nc=3\n\nd", "[S]a=1 \x7f,b=2,c=3"},
      {"[S]\na=1\0b=2"sv, "[S]a=1"},
      // Quotes belong to the value.
      {"[S]\nq=\"a b\"", "[S]q=\"a b\""},
      // A header without entries still makes a section.
      {"[A]\n[B]\nk=v", "[A]|[B]k=v"},
      // The same section twice (letter case ignored): both keep their own name and both hold
      // the entries of the first of them.
      {"[Settings]\na=1\n[settings]\nb=2\n[SETTINGS]", "[Settings]a=1|[settings]a=1|[SETTINGS]a=1"},
      // Duplicate keys stay.
      {"[S]\nk=1\nk=2", "[S]k=1,k=2"},
      {"", ""},
  };
  for (const Case &C : Cases) {
    TqvIniFile Ini;
    Ini.LoadFromText(QString::fromUtf8(C.Text.data(), static_cast<qsizetype>(C.Text.size())));
    EXPECT_EQ(Dump(Ini), QString::fromUtf8(C.Sections)) << C.Text;
    EXPECT_EQ(Ini.Filename(), "");
  }
}

TEST_F(TqvIniFileTest, LookupsTakeTheFirstExactMatch)
{
  TqvIniFile Ini;
  Ini.LoadFromText("[Settings]\nk=1\nk=2\nK=3\n[Other]\nk=9");
  EXPECT_EQ(Ini.GetSectionIndex("Settings"), 0);
  EXPECT_EQ(Ini.GetSectionIndex("settings"), -1);
  EXPECT_EQ(Ini.ReadString("Settings", "k", "d"), "1");
  EXPECT_EQ(Ini.ReadString("Settings", "K", "d"), "3");
  EXPECT_EQ(Ini.ReadString("settings", "k", "d"), "d");
  EXPECT_EQ(Ini.ReadString("Settings", "x", "d"), "d");
  Ini.WriteString("Settings", "k", "5");
  Ini.WriteString("New", "a", "b");
  Ini.WriteInteger("New", "n", -7);
  Ini.WriteBoolean("New", "b", true);
  Ini.WriteInt64("New", "l", 1LL << 33);
  Ini.WriteFloat("New", "f", 2.5);
  EXPECT_EQ(Dump(Ini), "[Settings]k=5,k=2,K=3|[Other]k=9|[New]a=b,n=-7,b=1,l=8589934592,f=2.5");
  EXPECT_EQ(Ini.ReadInteger("New", "n", 0), -7);
  EXPECT_EQ(Ini.ReadInteger("New", "missing", 12), 12);
  EXPECT_EQ(Ini.ReadInt64("New", "l", 0), 1LL << 33);
  EXPECT_TRUE(Ini.ReadBoolean("New", "b", false));
  EXPECT_TRUE(Ini.ReadBoolean("New", "missing", true));
  EXPECT_DOUBLE_EQ(Ini.ReadFloat("New", "f", 0), 2.5);
  EXPECT_DOUBLE_EQ(Ini.ReadFloat("New", "missing", -1.25), -1.25);
  EXPECT_THROW(Ini.ReadInteger("New", "a", 0), EConvertError);
  EXPECT_THROW(Ini.ReadFloat("New", "a", 0), EConvertError);
  EXPECT_EQ(Ini.GetSections(), QStringList({"Settings", "Other", "New"}));

  // Adding never checks for an existing name; deleting removes the first match only.
  Ini.AddSection("New")->Add("x", "1");
  Ini.AddSection("Other");
  Ini.DelectSection("Settings");
  Ini.DelectSection("nothing");
  EXPECT_EQ(Ini.GetSections(), QStringList({"Other", "New", "New", "Other"}));
  TqvIniSection *S = Ini.GetSection(0);
  S->Delete("k");
  S->Delete("nothing");
  Ini.SetSection(3, *Ini.GetSection(2));
  EXPECT_EQ(Dump(Ini), "[Other]|[New]a=b,n=-7,b=1,l=8589934592,f=2.5|[New]x=1|[New]x=1");
  Ini.Clear();
  EXPECT_EQ(Ini.Count(), 0);
}

TEST_F(TqvIniFileTest, PositionsOutsideAListAreListErrors)
{
  TqvIniFile Ini;
  Ini.LoadFromText("[A]\nk=v");
  TqvIniSection *S = Ini.GetSection(0);
  const auto ExpectListError = [](auto &&Call, int Index) {
    try {
      Call();
      ADD_FAILURE() << "no error at " << Index;
    } catch (const EListError &E) {
      EXPECT_EQ(E.Index(), Index);
      EXPECT_TRUE(E.Message().contains(QString::number(Index))) << E.what();
    }
  };
  ExpectListError([&] { Ini.GetSection(1); }, 1);
  ExpectListError([&] { Ini.GetSection(-1); }, -1);
  ExpectListError([&] { Ini.SetSection(5, *S); }, 5);
  ExpectListError([&] { S->Delete(1); }, 1);
  ExpectListError([&] { S->GetIniIdentItem(-2); }, -2);
  ExpectListError([&] { S->SetIniIdentItem(3, {"a", "b"}); }, 3);
  EXPECT_EQ(Dump(Ini), "[A]k=v");
  S->SetIniIdentItem(0, {"n", "w"});
  EXPECT_EQ(Dump(Ini), "[A]n=w");
}

TEST_F(TqvIniFileTest, WritesSectionsWithCrLfAndEmptySectionsAsTwoEmptyLines)
{
  TqvIniFile Ini;
  Ini.AddSection("Settings")->Add("DB3File", "D:\\Snippets\\CodeData.db3");
  TqvIniSection *Key = Ini.AddSection("Key");
  Key->Add("BkColor", std::int32_t{0});
  Key->Add("TextColor", std::int32_t{16723350});
  Ini.SaveToFile(Path("Config.ini"));
  EXPECT_EQ(ReadAll(Path("Config.ini")), QByteArray("[Settings]\r\nDB3File=D:\\Snippets\\CodeData.db3\r\n\r\n"
                                                    "[Key]\r\nBkColor=0\r\nTextColor=16723350\r\n\r\n"));
  EXPECT_EQ(Ini.Filename(), "");

  // A section without entries: two empty lines, and it is gone after the next load.
  Ini.GetSection(0)->Clear();
  Ini.SaveToFile(Path("Config.ini"));
  EXPECT_EQ(ReadAll(Path("Config.ini")),
            QByteArray("\r\n\r\n[Key]\r\nBkColor=0\r\nTextColor=16723350\r\n\r\n"));
  TqvIniFile Back;
  Back.LoadFromFile(Path("Config.ini"));
  EXPECT_EQ(Dump(Back), "[Key]BkColor=0,TextColor=16723350");
  EXPECT_EQ(Back.Filename(), Path("Config.ini"));

  // A document without sections writes nothing: no new file, an old one untouched.
  TqvIniFile Empty;
  Empty.SaveToFile(Path("none.ini"));
  EXPECT_FALSE(QFile::exists(Path("none.ini")));
  Empty.SaveToFile(Path("Config.ini"));
  EXPECT_EQ(ReadAll(Path("Config.ini")),
            QByteArray("\r\n\r\n[Key]\r\nBkColor=0\r\nTextColor=16723350\r\n\r\n"));

  // Saving truncates a longer file; 'key = value' comes back as 'key=value'.
  TqvIniFile Short;
  Short.LoadFromText("[S]\r\nkey = value\r\n; dropped");
  Short.SaveToFile(Path("Config.ini"));
  EXPECT_EQ(ReadAll(Path("Config.ini")), QByteArray("[S]\r\nkey=value\r\n\r\n"));
}

TEST_F(TqvIniFileTest, LoadsEveryByteOrderMarkAndWritesNarrowWithoutOne)
{
  const QString Text =
      QString::fromUtf8("[Settings]\r\nDB3File=/home/\xE5\xBC\xA0/\xE4\xBB\xA3\xE7\xA0\x81.db3\r\n");
  const QString Expected =
      QString::fromUtf8("[Settings]DB3File=/home/\xE5\xBC\xA0/\xE4\xBB\xA3\xE7\xA0\x81.db3");
  for (TTextEncoding E :
       {TTextEncoding::Utf8, TTextEncoding::Utf16LE, TTextEncoding::Utf16BE, TTextEncoding::Ansi}) {
    WriteAll(Path("in.ini"), TAnsiCodec::EncodeText(Text, E, true));
    TqvIniFile Ini;
    Ini.LoadFromFile(Path("in.ini"));
    EXPECT_EQ(Dump(Ini), Expected) << int(E);
    Ini.SaveToFile(Path("out.ini"));
    EXPECT_EQ(ReadAll(Path("out.ini")), TAnsiCodec::Encode(Text + "\r\n"));
  }

  // A legacy narrow encoding: what it cannot hold becomes "?", the rest reads back unchanged.
  ASSERT_TRUE(TAnsiCodec::SetCodePageForTesting("CP1252"));
  TqvIniFile Ini;
  Ini.LoadFromText(QString::fromUtf8("[S]\nName=caf\xC3\xA9 \xE4\xB8\xAD"));
  Ini.SaveToFile(Path("cp.ini"));
  EXPECT_EQ(ReadAll(Path("cp.ini")), QByteArray("[S]\r\nName=caf\xE9 ?\r\n\r\n"));
  TqvIniFile Back;
  Back.LoadFromFile(Path("cp.ini"));
  EXPECT_EQ(Dump(Back), QString::fromUtf8("[S]Name=caf\xC3\xA9 ?"));
  TAnsiCodec::SetCodePageForTesting("UTF-8");
}

TEST_F(TqvIniFileTest, LoadingAppendsAndMissingFilesChangeNothing)
{
  WriteAll(Path("a.ini"), "[A]\r\nk=v\r\n");
  TqvIniFile Ini;
  Ini.LoadFromFile(Path("a.ini"));
  Ini.LoadFromFile(Path("a.ini"));
  EXPECT_EQ(Dump(Ini), "[A]k=v|[A]k=v");
  Ini.LoadFromFile(Path("missing.ini"));
  Ini.LoadFromFile(Dir.path()); // a folder is no file
  EXPECT_EQ(Dump(Ini), "[A]k=v|[A]k=v");
  EXPECT_EQ(Ini.Filename(), Path("a.ini"));
  Ini.LoadFromText("");
  EXPECT_EQ(Ini.Filename(), "");
  EXPECT_EQ(Ini.Count(), 2);
}

TEST_F(TqvIniFileTest, FileErrorsNameTheFileAndChangeNothing)
{
  TqvIniFile Ini;
  Ini.LoadFromText("[A]\nk=v");
  const QString NoFolder = Path("no/such/folder/Config.ini");
  try {
    Ini.SaveToFile(NoFolder);
    ADD_FAILURE();
  } catch (const EFCreateError &E) {
    EXPECT_TRUE(E.Message().contains(NoFolder)) << E.what();
  }
  // A file that exists but cannot be read (reading process memory at offset 0 fails).
  const QString Unreadable = "/proc/self/mem";
  try {
    Ini.LoadFromFile(Unreadable);
    ADD_FAILURE();
  } catch (const EFOpenError &E) {
    EXPECT_TRUE(E.Message().contains(Unreadable)) << E.what();
  }
  EXPECT_EQ(Dump(Ini), "[A]k=v");
  EXPECT_EQ(Ini.Filename(), "");
}

TEST_F(TqvIniFileTest, DestroySavesOnlyALoadedFileThatStillExists)
{
  const QString File = Path("Config.ini");
  WriteAll(File, "[A]\r\nk=v\r\n");
  {
    TqvIniFile Ini; // loaded: saved back on destruction
    Ini.LoadFromFile(File);
    Ini.WriteString("A", "k", "changed");
  }
  EXPECT_EQ(ReadAll(File), QByteArray("[A]\r\nk=changed\r\n\r\n"));
  {
    TqvIniFile Ini; // AutoSave off
    Ini.LoadFromFile(File);
    Ini.SetAutoSave(false);
    Ini.WriteString("A", "k", "off");
  }
  EXPECT_EQ(ReadAll(File), QByteArray("[A]\r\nk=changed\r\n\r\n"));
  {
    TqvIniFile Ini; // never loaded from a file: Filename "" writes nothing
    EXPECT_TRUE(Ini.AutoSave());
    Ini.LoadFromText("[B]\nx=1");
  }
  EXPECT_EQ(ReadAll(File), QByteArray("[A]\r\nk=changed\r\n\r\n"));
  {
    TqvIniFile Ini; // its file has gone: not created again
    Ini.LoadFromFile(File);
    QFile::remove(File);
  }
  EXPECT_FALSE(QFile::exists(File));
}

TEST_F(TqvIniFileTest, WrittenDocumentLoadsBackUnchanged)
{
  // Random names and values without the characters the format cannot carry: line breaks, NUL,
  // leading/trailing characters below 33, "=" in keys, a key starting with ";" or "[".
  QRandomGenerator Random(20261212);
  const QString Alphabet = QString::fromUtf8("abcXYZ019 _-.;[]=#\"'\\/\xE4\xB8\xAD\xC3\xA9");
  const auto Word = [&](bool Key) {
    QString S;
    const int N = Random.bounded(1, 12);
    for (int I = 0; I < N; ++I)
      S += Alphabet[Random.bounded(static_cast<int>(Alphabet.size()))];
    S = S.trimmed();
    if (Key) {
      S.remove(u'=');
      while (!S.isEmpty() && (S.front() == u';' || S.front() == u'['))
        S.remove(0, 1);
      S = S.trimmed();
      if (S.isEmpty()) S = "k";
    }
    return S;
  };
  for (int Round = 0; Round < 20; ++Round) {
    TqvIniFile Ini;
    const int Sections = Random.bounded(1, 8);
    // Names end with their position: distinct even ignoring case (a repeated name would
    // reload the entries of its first section).
    for (int I = 0; I < Sections; ++I) {
      const QString Name = (Word(false).remove(u'[').remove(u']') + QString::number(I)).trimmed();
      TqvIniSection *S = Ini.AddSection(Name);
      const int Entries = Random.bounded(1, 6);
      for (int J = 0; J < Entries; ++J)
        S->Add(Word(true), Word(false));
    }
    Ini.SaveToFile(Path("round.ini"));
    TqvIniFile Back;
    Back.LoadFromFile(Path("round.ini"));
    EXPECT_EQ(Dump(Back), Dump(Ini));
  }
}

} // namespace
