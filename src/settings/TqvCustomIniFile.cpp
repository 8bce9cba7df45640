/*
 * Holds the settings document as an ordered list of owned sections and moves it between text and
 * disk. A load decodes the file's narrow-encoding bytes, parses them with TqvIniText and appends
 * one section per header; a save encodes ToText and replaces the file whole. Every typed read and
 * write passes through ReadString or WriteString, so values live as text and TqvConvert converts
 * them each way. FFilename, set by a file load and cleared by a text load, decides where the
 * destructor saves.
 */
#include "TqvCustomIniFile.h"

#include "IniErrors.h"
#include "TqvConvert.h"
#include "TqvIniText.h"
#include "model/TAnsiCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

TqvCustomIniFile::~TqvCustomIniFile()
{
  try {
    // A text-loaded document (empty name) or one whose file was removed since is never written;
    // only Exception failures are swallowed.
    if (FAutoSave && !FFilename.isEmpty() && QFileInfo(FFilename).isFile()) SaveToFile(FFilename);
  } catch (const Exception &) {
    // Nowhere to report from a destructor: the file keeps what it had.
  }
}

void TqvCustomIniFile::LoadFromFile(const QString &Filename)
{
  // A missing file is no error: the document and FFilename stay as they were.
  if (!QFileInfo(Filename).isFile()) return;
  QFile File(Filename);
  if (!File.open(QIODevice::ReadOnly)) throw EFOpenError(Filename, File.errorString());
  const QByteArray Bytes = File.readAll();
  // A read error raises before parsing, so nothing is appended.
  if (File.error() != QFileDevice::NoError) throw EFOpenError(Filename, File.errorString());
  File.close();
  LoadParsed(TqvIniText::Parse(TAnsiCodec::DecodeText(Bytes)));
  FFilename = Filename;
}

void TqvCustomIniFile::LoadFromText(const QString &Text)
{
  const QStringList Lines = TqvIniText::SplitLines(Text);
  // An empty text appends nothing, yet the name is still cleared below, which ends autosave for
  // this document.
  if (!Lines.isEmpty()) LoadParsed(TqvIniText::ParseLines(Lines));
  FFilename.clear();
}

void TqvCustomIniFile::LoadParsed(const TqvIniText &Parsed)
{
  for (const TqvIniText::TSection &S : Parsed.Sections())
    LoadSection(Parsed, S.Name);
}

void TqvCustomIniFile::LoadSection(const TqvIniText &Parsed, const QString &Name)
{
  // A header without entries still becomes an empty section. "[Main]" then "[main]" in one text
  // gives two sections, both holding Main's entries.
  TqvIniSection *Section = AddSection(Name);
  const QStringList *Lines = Parsed.Lines(Name);
  if (!Lines) return;
  for (const QString &Line : *Lines) {
    // Split at the first "=": "a = b=c" gives key "a" and value "b=c".
    const qsizetype Eq = Line.indexOf(u'=');
    if (Eq < 0) continue;
    const QStringView Key = TqvIniText::Trim(QStringView(Line).first(Eq));
    if (Key.isEmpty()) continue;
    // Duplicate keys are appended too; lookups see only the first.
    Section->Add(Key.toString(), TqvIniText::Trim(QStringView(Line).sliced(Eq + 1)).toString());
  }
}

QString TqvCustomIniFile::ToText() const
{
  QString Out;
  for (const auto &S : FObjects) {
    Out += S->ToString();
    // "[A]" with x=1 adds "[A]\r\nx=1\r\n\r\n"; a section without entries adds just the two line
    // breaks.
    Out += QLatin1String("\r\n\r\n");
  }
  return Out;
}

void TqvCustomIniFile::SaveToFile(const QString &Filename) const
{
  // No sections: no file is created or truncated.
  if (FObjects.empty()) return;
  const QByteArray Bytes = TAnsiCodec::Encode(ToText());
  // Written to a temporary file beside it, flushed to the disk and renamed over it: a kill or a
  // full disk halfway leaves the old file whole.
  QSaveFile File(Filename);
  // A folder that takes no new files, holding a file that may be written: written in place.
  File.setDirectWriteFallback(true);
  if (!File.open(QIODevice::WriteOnly)) throw EFCreateError(Filename, File.errorString());
  if (File.write(Bytes) != Bytes.size() || !File.commit()) throw EFCreateError(Filename, File.errorString());
}

TqvIniSection *TqvCustomIniFile::AddSection(const QString &Name)
{
  // The unique_ptr keeps the returned pointer valid as the vector grows, until the section is
  // deleted or cleared.
  FObjects.push_back(std::make_unique<TqvIniSection>(Name));
  return FObjects.back().get();
}

void TqvCustomIniFile::DelectSection(const QString &Name)
{
  const int I = GetSectionIndex(Name);
  if (I >= 0) FObjects.erase(FObjects.begin() + I);
}

QStringList TqvCustomIniFile::GetSections() const
{
  QStringList Names;
  Names.reserve(Count());
  for (const auto &S : FObjects)
    Names.append(S->Section());
  return Names;
}

int TqvCustomIniFile::GetSectionIndex(const QString &Name) const
{
  for (size_t I = 0; I < FObjects.size(); ++I)
    if (FObjects[I]->Section() == Name) return static_cast<int>(I);
  return -1;
}

TqvIniSection *TqvCustomIniFile::GetSection(int Index) const
{
  if (Index < 0 || Index >= Count()) throw EListError(Index);
  return FObjects[static_cast<size_t>(Index)].get();
}

void TqvCustomIniFile::SetSection(int Index, const TqvIniSection &Value)
{
  TqvIniSection *Target = GetSection(Index);
  // Self-assignment is skipped; copying first means a throwing copy leaves the target unchanged.
  if (Target == &Value) return;
  TqvIniSection Copy = Value;
  *Target = std::move(Copy);
}

void TqvCustomIniFile::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
  const int I = GetSectionIndex(Section);
  // A missing section is made holding the entry; otherwise the first entry with the key is
  // replaced, or one appended.
  if (I < 0)
    AddSection(Section)->Add(Ident, Value);
  else
    GetSection(I)->SetIniValueString(Ident, Value);
}

void TqvCustomIniFile::WriteInteger(const QString &Section, const QString &Ident, std::int32_t Value)
{
  WriteString(Section, Ident, TqvConvert::IntToStr(Value));
}

void TqvCustomIniFile::WriteInt64(const QString &Section, const QString &Ident, std::int64_t Value)
{
  WriteString(Section, Ident, TqvConvert::IntToStr(Value));
}

void TqvCustomIniFile::WriteFloat(const QString &Section, const QString &Ident, double Value)
{
  WriteString(Section, Ident, TqvConvert::FloatToStr(Value));
}

void TqvCustomIniFile::WriteBoolean(const QString &Section, const QString &Ident, bool Value)
{
  WriteString(Section, Ident, TqvConvert::BoolToStr(Value));
}

QString TqvCustomIniFile::ReadString(const QString &Section, const QString &Ident,
                                     const QString &Default) const
{
  const int I = GetSectionIndex(Section);
  if (I < 0) return Default;
  const TqvIniSection *S = GetSection(I);
  const int J = S->GetIdentIndex(Ident);
  // A key present with an empty value gives "", not Default.
  return J < 0 ? Default : S->GetIniIdentItem(J).Value;
}

std::int32_t TqvCustomIniFile::ReadInteger(const QString &Section, const QString &Ident,
                                           std::int32_t Default) const
{
  // Default travels as text, so a missing key returns it; a stored "$FF" gives 255, and text that
  // does not convert raises EConvertError.
  return TqvConvert::StrToInt(ReadString(Section, Ident, TqvConvert::IntToStr(Default)));
}

std::int64_t TqvCustomIniFile::ReadInt64(const QString &Section, const QString &Ident,
                                         std::int64_t Default) const
{
  return TqvConvert::StrToInt64(ReadString(Section, Ident, TqvConvert::IntToStr(Default)));
}

bool TqvCustomIniFile::ReadBoolean(const QString &Section, const QString &Ident, bool Default) const
{
  // Only the low 8 bits count: "256" reads false, "257" true.
  return (ReadInteger(Section, Ident, Default ? 1 : 0) & 0xFF) != 0;
}

double TqvCustomIniFile::ReadFloat(const QString &Section, const QString &Ident, double Default) const
{
  return TqvConvert::StrToFloat(ReadString(Section, Ident, TqvConvert::FloatToStr(Default)));
}
