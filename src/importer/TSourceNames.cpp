/*
 * Plain string helpers for a folder import: default extensions, parsing a typed extension list,
 * matching names against it, and deriving code and group names. Printable escapes control
 * characters and ForMessage builds on it.
 */
#include "TSourceNames.h"

QStringList TSourceNames::DefaultExtensions()
{
  return {QStringLiteral(".pas"), QStringLiteral(".dpr"), QStringLiteral(".dpk"),
          QStringLiteral(".pp"),  QStringLiteral(".inc"), QStringLiteral(".lpr")};
}

QString TSourceNames::CodeName(const QString &FileName)
{
  const QString Name = FileName.mid(FileName.lastIndexOf(u'/') + 1);
  const qsizetype Dot = Name.lastIndexOf(u'.');
  // A Dot of 0 means a name like ".pas", which is kept whole; "a/Vcl.Forms.pas" gives Dot 9 and
  // "Vcl.Forms".
  return Dot <= 0 ? Name : Name.left(Dot);
}

QStringList TSourceNames::ParseExtensions(const QString &Text)
{
  QStringList Out;
  QString Separated = Text;
  Separated.replace(u';', u' ').replace(u',', u' ');
  for (QString E : Separated.split(u' ', Qt::SkipEmptyParts)) {
    if (E.startsWith(u'*')) E.remove(0, 1);
    if (!E.startsWith(u'.')) E.prepend(u'.');
    E = E.toLower();
    // A lone "*" or "." ends up as "." and is dropped, and case-folded repeats are kept once, in
    // first-seen order.
    if (E.size() > 1 && !Out.contains(E)) Out.append(E);
  }
  return Out;
}

bool TSourceNames::HasExtension(const QString &FileName, const QStringList &Extensions)
{
  for (const QString &E : Extensions)
    if (FileName.size() > E.size() && FileName.endsWith(E, Qt::CaseInsensitive)) return true;
  return false;
}

QString TSourceNames::GroupName(const QString &RelativeFolder, const QString &RootName)
{
  return RelativeFolder.isEmpty() ? RootName : RelativeFolder;
}

QString TSourceNames::Printable(const QString &Text)
{
  QString Out;
  Out.reserve(Text.size());
  for (QChar C : Text) {
    const char16_t U = C.unicode();
    if (U == u'\n')
      Out += QLatin1String("\\n");
    else if (U == u'\r')
      Out += QLatin1String("\\r");
    else if (U == u'\t')
      Out += QLatin1String("\\t");
    else if (U < 0x20 || U == 0x7F || (U >= 0x80 && U < 0xA0) || U == 0x2028 || U == 0x2029)
      Out += QStringLiteral("\\x%1").arg(U, 2, 16, QLatin1Char('0'));
    else
      Out += C;
  }
  return Out;
}

QString TSourceNames::ForMessage(const QString &Text, int Max)
{
  const QString P = Printable(Text);
  if (P.size() <= Max) return P;
  qsizetype Cut = std::max(0, Max - 3);
  // Cut counts the escaped text, and stepping back over a high surrogate keeps a pair whole.
  if (Cut > 0 && P[Cut - 1].isHighSurrogate()) --Cut;
  return P.left(Cut) + QStringLiteral("...");
}
