#pragma once

#include <QSet>
#include <QString>

// File names for exported codes and groups: made safe for the file system and unique within one
// folder. A name is made safe for Linux, Windows and the FAT and NTFS file systems of removable
// disks alike, so that an exported folder can be copied anywhere: control characters and
// \ / : * ? " < > | become "_", trailing full stops and spaces go, a reserved device name (CON,
// NUL, COM1, ...) gets "_" after it, an empty name becomes "_", and a name is cut (at a character
// boundary) so that with its number and extension it fits 255 bytes of UTF-8. Names are compared
// without case, so that the folder also works on file systems that ignore case.
// One object per folder being written; one thread at a time.
class TFileNames {
public:
  static constexpr int MaxNameBytes = 255;

  // Name made safe as above (without regard to a number or extension to come).
  static QString Safe(const QString &Name);

  // The safe form of Stem with Extension (".pas", or empty for a folder), the first that was not
  // given out before by this object: "Name.pas", "Name (2).pas", "Name (3).pas", ...
  QString Take(const QString &Stem, const QString &Extension);
  // Marks Name as given out.
  void Reserve(const QString &Name) { FTaken.insert(Name.toCaseFolded()); }

private:
  QSet<QString> FTaken;
};
