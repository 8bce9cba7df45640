#include "DelphiVersion.h"

const QStringList &DelphiVersionCaptions()
{
  static const QStringList Captions{
      QStringLiteral("Unknown"),   QStringLiteral("Delphi7"),   QStringLiteral("Delphi2005"),
      QStringLiteral("Delphi2006"), QStringLiteral("Delphi2007"), QStringLiteral("Delphi2009"),
      QStringLiteral("Delphi2010"), QStringLiteral("DelphiXE"),  QStringLiteral("DelphiXE2"),
      QStringLiteral("DelphiXE3"), QStringLiteral("DelphiXE4"), QStringLiteral("DelphiXE5"),
      QStringLiteral("DelphiXE6"), QStringLiteral("DelphiXE7")};
  return Captions;
}
