#pragma once

#include "TqvIniSection.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class TqvIniText;

// The in-memory settings document: sections in the order read or added, never sorted or
// merged; lookups by name take the first exact, case-sensitive match. Reads and writes the
// sectioned text format ("[Section]" headers, "key=value" lines, ";" comments), written in
// the narrow encoding with CR LF line ends. Owns its sections. User-interface thread only.
class TqvCustomIniFile {
public:
  TqvCustomIniFile() = default;
  // Saves to Filename when AutoSave is set and that file exists at this moment. A failure of
  // that save cannot leave a destructor and is dropped.
  virtual ~TqvCustomIniFile();
  TqvCustomIniFile(const TqvCustomIniFile &) = delete;
  TqvCustomIniFile &operator=(const TqvCustomIniFile &) = delete;

  int Count() const { return static_cast<int>(FObjects.size()); }
  const QString &Filename() const { return FFilename; }
  bool AutoSave() const { return FAutoSave; }
  void SetAutoSave(bool Value) { FAutoSave = Value; }

  // Appends the sections of a file (nothing when no such file exists). Raises EFOpenError
  // when the file exists but cannot be read; the document is then unchanged.
  void LoadFromFile(const QString &Filename);
  // Appends the sections of a text; Filename becomes "".
  void LoadFromText(const QString &Text);
  // Writes the document (nothing, not even a file, when it has no sections) through a temporary
  // file renamed over the old one, so that the file is always the old one or the new one whole.
  // Raises EFCreateError when the file cannot be created or written (the old file unchanged).
  void SaveToFile(const QString &Filename) const;
  // The text SaveToFile writes.
  QString ToText() const;

  // Appends a new empty section (an existing one of that name is left alone).
  TqvIniSection *AddSection(const QString &Name);
  // Removes the first section of that name, if any.
  void DelectSection(const QString &Name);
  QStringList GetSections() const;
  virtual int GetSectionIndex(const QString &Name) const;
  // Section by position; outside 0 .. Count - 1 raises EListError.
  TqvIniSection *GetSection(int Index) const;
  TqvIniSection *Sections(int Index) const { return GetSection(Index); }
  // Copies the name and the entries of Value into the section at Index.
  void SetSection(int Index, const TqvIniSection &Value);
  void Clear() { FObjects.clear(); }

  void WriteString(const QString &Section, const QString &Ident, const QString &Value);
  void WriteInteger(const QString &Section, const QString &Ident, std::int32_t Value);
  void WriteInt64(const QString &Section, const QString &Ident, std::int64_t Value);
  void WriteFloat(const QString &Section, const QString &Ident, double Value);
  void WriteBoolean(const QString &Section, const QString &Ident, bool Value);

  QString ReadString(const QString &Section, const QString &Ident, const QString &Default) const;
  std::int32_t ReadInteger(const QString &Section, const QString &Ident, std::int32_t Default) const;
  std::int64_t ReadInt64(const QString &Section, const QString &Ident, std::int64_t Default) const;
  bool ReadBoolean(const QString &Section, const QString &Ident, bool Default) const;
  double ReadFloat(const QString &Section, const QString &Ident, double Default) const;

protected:
  // Appends a section called Name holding the entries of the first parsed section whose
  // name matches Name ignoring case.
  virtual void LoadSection(const TqvIniText &Parsed, const QString &Name);

private:
  void LoadParsed(const TqvIniText &Parsed);

  std::vector<std::unique_ptr<TqvIniSection>> FObjects;
  QString FFilename;
  bool FAutoSave = true;
};
