/*
 * Keeps a section's entries as key and text pairs in insertion order, converting typed values
 * through TqvConvert. Positional access checks bounds first; keyed reads, writes and deletes all
 * act on the first entry with that key.
 */
#include "TqvIniSection.h"

#include "IniErrors.h"
#include "TqvConvert.h"

void TqvIniSection::CheckIndex(int Index) const
{
  if (Index < 0 || Index >= Count()) throw EListError(Index);
}

TqvIniIdent TqvIniSection::GetIniIdentItem(int Index) const
{
  CheckIndex(Index);
  // A copy: changing it leaves the section alone.
  return FItems[static_cast<size_t>(Index)];
}

void TqvIniSection::SetIniIdentItem(int Index, const TqvIniIdent &Value)
{
  CheckIndex(Index);
  FItems[static_cast<size_t>(Index)] = Value;
}

int TqvIniSection::GetIdentIndex(const QString &Name) const
{
  for (size_t I = 0; I < FItems.size(); ++I)
    if (FItems[I].Ident == Name) return static_cast<int>(I);
  return -1;
}

int TqvIniSection::Add(const QString &Ident, const QString &Value)
{
  FItems.push_back({Ident, Value});
  // The new last position: 2 when two entries were there.
  return Count() - 1;
}

int TqvIniSection::Add(const QString &Ident, std::int32_t Value)
{
  // Typed adds store the text form: 42 as "42", true as "1".
  return Add(Ident, TqvConvert::IntToStr(Value));
}
int TqvIniSection::Add(const QString &Iden, bool Value)
{
  return Add(Iden, TqvConvert::BoolToStr(Value));
}
int TqvIniSection::Add(const QString &Ident, std::int64_t Value)
{
  return Add(Ident, TqvConvert::IntToStr(Value));
}
int TqvIniSection::Add(const QString &Ident, double Value)
{
  return Add(Ident, TqvConvert::FloatToStr(Value));
}

void TqvIniSection::Delete(int Index)
{
  CheckIndex(Index);
  // Later entries shift down one, changing positions taken before.
  FItems.erase(FItems.begin() + Index);
}

void TqvIniSection::Delete(const QString &Ident)
{
  const int I = GetIdentIndex(Ident);
  // Only the first entry with that key goes.
  if (I >= 0) Delete(I);
}

QString TqvIniSection::ToString() const
{
  // No entries gives "" without even the header, so a saved file holds no header for this section.
  if (FItems.empty()) return QString();
  QString S;
  S += u'[';
  S += FSection;
  S += u']';
  for (const TqvIniIdent &Item : FItems) {
    S += QLatin1String("\r\n");
    S += Item.Ident;
    S += u'=';
    S += Item.Value;
  }
  return S;
}

QString TqvIniSection::GetIniValueString(const QString &Ident) const
{
  const int I = GetIdentIndex(Ident);
  // A missing key and an empty value both give "".
  return I < 0 ? QString() : FItems[static_cast<size_t>(I)].Value;
}

void TqvIniSection::SetIniValueString(const QString &Ident, const QString &Value)
{
  const int I = GetIdentIndex(Ident);
  if (I < 0)
    Add(Ident, Value);
  else
    FItems[static_cast<size_t>(I)].Value = Value;
}

QString TqvIniSection::NumberText(const QString &Ident) const
{
  const QString S = GetIniValueString(Ident);
  // Empty or missing becomes "0", so the integer reads return 0 rather than failing.
  return S.isEmpty() ? QStringLiteral("0") : S;
}

std::int32_t TqvIniSection::GetIniValueInteger(const QString &Ident) const
{
  return TqvConvert::StrToInt(NumberText(Ident));
}

void TqvIniSection::SetIniValueInteger(const QString &Ident, std::int32_t Value)
{
  SetIniValueString(Ident, TqvConvert::IntToStr(Value));
}

bool TqvIniSection::GetIniValueBoolean(const QString &Ident) const
{
  // Only the low 8 bits count: "256" is false.
  return (GetIniValueInteger(Ident) & 0xFF) != 0;
}

void TqvIniSection::SetIniValueBoolean(const QString &Ident, bool Value)
{
  SetIniValueString(Ident, TqvConvert::BoolToStr(Value));
}

std::int64_t TqvIniSection::GetIniValueInt64(const QString &Ident) const
{
  return TqvConvert::StrToInt64(NumberText(Ident));
}

void TqvIniSection::SetIniValueInt64(const QString &Ident, std::int64_t Value)
{
  SetIniValueString(Ident, TqvConvert::IntToStr(Value));
}

double TqvIniSection::GetIniValueFloat(const QString &Ident) const
{
  // No "0" fallback here: a missing key hands "" to StrToFloat.
  return TqvConvert::StrToFloat(GetIniValueString(Ident));
}

void TqvIniSection::SetIniValueFloat(const QString &Ident, double Value)
{
  SetIniValueString(Ident, TqvConvert::FloatToStr(Value));
}
