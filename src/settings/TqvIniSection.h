#pragma once

#include "TqvIniIdent.h"

#include <QString>
#include <cstdint>
#include <vector>

// One named section of the settings document: its entries in insertion order. Keys are not
// unique; every lookup takes the first entry whose key equals the name exactly (case
// matters). Owned by its TqvCustomIniFile. User-interface thread (no locks).
class TqvIniSection {
public:
  explicit TqvIniSection(const QString &ASection) : FSection(ASection) {}
  virtual ~TqvIniSection() = default;

  const QString &Section() const { return FSection; }
  void SetSection(const QString &Value) { FSection = Value; }
  int Count() const { return static_cast<int>(FItems.size()); }

  // Entry by position; a position outside 0 .. Count - 1 raises EListError.
  TqvIniIdent GetIniIdentItem(int Index) const;
  void SetIniIdentItem(int Index, const TqvIniIdent &Value);
  TqvIniIdent Items(int Index) const { return GetIniIdentItem(Index); }

  // Position of the first entry whose key is Name, or -1.
  int GetIdentIndex(const QString &Name) const;

  // Append an entry (an entry with the same key is left alone); returns its position.
  int Add(const QString &Ident, const QString &Value);
  int Add(const QString &Ident, const char *Value) { return Add(Ident, QString::fromUtf8(Value)); }
  int Add(const QString &Ident, std::int32_t Value);
  int Add(const QString &Iden, bool Value);
  int Add(const QString &Ident, std::int64_t Value);
  int Add(const QString &Ident, double Value);

  void Delete(int Index);
  void Delete(const QString &Ident);
  void Clear() { FItems.clear(); }

  // The section's text block: "" without entries, else the header and "key=value" lines
  // joined by CR LF, without a line break after the last one.
  QString ToString() const;

  // Typed values by key. Integer, Int64 and Boolean reads take "0" for a missing key or an
  // empty value; a float read has no default. A text that does not convert raises
  // EConvertError. Writes replace the first entry with the key, or append one.
  QString GetIniValueString(const QString &Ident) const;
  void SetIniValueString(const QString &Ident, const QString &Value);
  std::int32_t GetIniValueInteger(const QString &Ident) const;
  void SetIniValueInteger(const QString &Ident, std::int32_t Value);
  bool GetIniValueBoolean(const QString &Ident) const;
  void SetIniValueBoolean(const QString &Ident, bool Value);
  std::int64_t GetIniValueInt64(const QString &Ident) const;
  void SetIniValueInt64(const QString &Ident, std::int64_t Value);
  double GetIniValueFloat(const QString &Ident) const;
  void SetIniValueFloat(const QString &Ident, double Value);

  // Property-style names of the typed values.
  QString StringValues(const QString &Ident) const { return GetIniValueString(Ident); }
  std::int32_t IntegerValues(const QString &Ident) const { return GetIniValueInteger(Ident); }
  bool BooleanValues(const QString &Ident) const { return GetIniValueBoolean(Ident); }
  std::int64_t Int64Values(const QString &Ident) const { return GetIniValueInt64(Ident); }
  double FloatValues(const QString &Ident) const { return GetIniValueFloat(Ident); }

private:
  void CheckIndex(int Index) const;
  QString NumberText(const QString &Ident) const;

  QString FSection;
  std::vector<TqvIniIdent> FItems;
};
