/*
 * Maps version ordinals to captions, and reads a version from free text by normalising it and
 * comparing it with each caption, with or without its prefix.
 */
#include "DelphiVersion.h"

const QStringList &DelphiVersionCaptions()
{
  static const QStringList Captions{
      QStringLiteral("Unknown"),    QStringLiteral("Delphi7"),    QStringLiteral("Delphi2005"),
      QStringLiteral("Delphi2006"), QStringLiteral("Delphi2007"), QStringLiteral("Delphi2009"),
      QStringLiteral("Delphi2010"), QStringLiteral("DelphiXE"),   QStringLiteral("DelphiXE2"),
      QStringLiteral("DelphiXE3"),  QStringLiteral("DelphiXE4"),  QStringLiteral("DelphiXE5"),
      QStringLiteral("DelphiXE6"),  QStringLiteral("DelphiXE7")};
  return Captions;
}

std::optional<TDelphiVersion> DelphiVersionFromText(QStringView Text)
{
  QString Key;
  for (const QChar C : Text)
    if (!C.isSpace() && C != u'-' && C != u'_') Key += C.toLower();
  if (Key.isEmpty()) return std::nullopt;
  const QStringList &Captions = DelphiVersionCaptions();
  for (int Ordinal = 0; Ordinal < DelphiVersionCount; ++Ordinal) {
    const QString Caption = Captions[Ordinal].toLower();
    // mid(6) drops "delphi", so "Delphi XE2" becomes "delphixe2" and matches the caption, while
    // "xe2" matches the rest; ordinal 0 has no short form.
    if (Key == Caption || (Ordinal > 0 && Key == Caption.mid(6))) return static_cast<TDelphiVersion>(Ordinal);
  }
  return std::nullopt;
}
