/*
 * Builds portable file names. Safe replaces refused characters, trims trailing dots and spaces,
 * cuts to the UTF-8 byte limit and avoids device names. Take does the same for a stem after
 * leaving room for its number and extension, and tries numbers until the case-folded name is new.
 */
#include "TFileNames.h"

namespace {

bool Refused(QChar C)
{
  if (C.unicode() < 0x20 || C.unicode() == 0x7F) return true;
  switch (C.unicode()) {
  case u'\\':
  case u'/':
  case u':':
  case u'*':
  case u'?':
  case u'"':
  case u'<':
  case u'>':
  case u'|':
    return true;
  default:
    return false;
  }
}

bool ReservedDeviceName(const QString &Name)
{
  // The device names hold even with an extension ("NUL.pas").
  const QString Stem = Name.section(u'.', 0, 0).trimmed().toUpper();
  static const QSet<QString> Devices = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                        QStringLiteral("NUL")};
  if (Devices.contains(Stem)) return true;
  // COM1 to COM9 and LPT1 to LPT9; COM0 and COM10 pass.
  return Stem.size() == 4 &&
         (Stem.startsWith(QLatin1String("COM")) || Stem.startsWith(QLatin1String("LPT"))) &&
         Stem[3] >= u'1' && Stem[3] <= u'9';
}

// Name with "_" after its first segment when that segment is a device name ("CON.pas" ->
// "CON_.pas").
QString AvoidDeviceName(const QString &Name)
{
  if (!ReservedDeviceName(Name)) return Name;
  const qsizetype Dot = Name.indexOf(u'.');
  QString Out = Name;
  Out.insert(Dot < 0 ? Name.size() : Dot, u'_');
  return Out;
}

// Text cut so that it takes at most MaxBytes bytes of UTF-8, never inside a character.
QString CutUtf8(const QString &Text, qsizetype MaxBytes)
{
  qsizetype Bytes = 0;
  qsizetype I = 0;
  while (I < Text.size()) {
    const bool Pair = Text[I].isHighSurrogate() && I + 1 < Text.size() && Text[I + 1].isLowSurrogate();
    const ushort U = Text[I].unicode();
    // UTF-8 bytes per character: a pair takes 4, and a lone surrogate is counted as 3.
    const qsizetype Size = Pair ? 4 : (U < 0x80 ? 1 : (U < 0x800 ? 2 : 3));
    if (Bytes + Size > MaxBytes) break;
    Bytes += Size;
    I += Pair ? 2 : 1;
  }
  return Text.left(I);
}

QString TrimEnd(QString Name)
{
  while (!Name.isEmpty() && (Name.endsWith(u'.') || Name.endsWith(u' ')))
    Name.chop(1);
  return Name;
}

} // namespace

QString TFileNames::Safe(const QString &Name)
{
  QString Out;
  Out.reserve(Name.size());
  for (const QChar C : Name)
    Out += Refused(C) ? QChar(u'_') : C;
  // Trimming before the cut keeps trailing dots from using up the budget; trimming after it
  // removes a dot or space that the cut leaves at the end.
  Out = TrimEnd(CutUtf8(TrimEnd(Out), MaxNameBytes));
  if (Out.isEmpty()) return QStringLiteral("_");
  return AvoidDeviceName(Out);
}

QString TFileNames::Take(const QString &Stem, const QString &Extension)
{
  const QString Base = Safe(Stem);
  for (int Number = 1;; ++Number) {
    const QString Suffix = (Number == 1 ? QString() : QStringLiteral(" (%1)").arg(Number)) + Extension;
    // The suffix's bytes come off the budget first: for " (2).pas" (8 bytes) the base may keep
    // 247.
    QString Name = TrimEnd(CutUtf8(Base, MaxNameBytes - Suffix.toUtf8().size()));
    if (Name.isEmpty()) Name = QStringLiteral("_");
    // The device check sees the whole name, so a stem "CON" with ".pas" becomes "CON_.pas".
    Name = AvoidDeviceName(Name + Suffix);
    const QString Key = Name.toCaseFolded();
    // Case-folded keys make "Unit.pas" and "unit.PAS" collide, so the second gets " (2)".
    if (FTaken.contains(Key)) continue;
    FTaken.insert(Key);
    return Name;
  }
}
