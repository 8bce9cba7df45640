/*
 * Builds test input: PascalUnit fills a fixed Pascal unit that uses CR LF breaks, and InCodePage
 * encodes text into a legacy code page with iconv.
 */
#include "TextSamples.h"

#include <iconv.h>

QByteArray InCodePage(const QString &Text, const char *CodePage)
{
  const QByteArray In = Text.toUtf8();
  iconv_t Cd = iconv_open(CodePage, "UTF-8");
  if (Cd == reinterpret_cast<iconv_t>(-1)) return {};
  // Allows four output bytes per input byte plus slack. A single iconv call converts everything,
  // and any failure, such as a character the code page lacks, gives an empty result.
  QByteArray Out(In.size() * 4 + 16, '\0');
  char *InPtr = const_cast<char *>(In.constData());
  size_t InLeft = static_cast<size_t>(In.size());
  char *OutPtr = Out.data();
  size_t OutLeft = static_cast<size_t>(Out.size());
  const size_t R = iconv(Cd, &InPtr, &InLeft, &OutPtr, &OutLeft);
  iconv_close(Cd);
  if (R == static_cast<size_t>(-1)) return {};
  // Keeps only the bytes iconv actually wrote.
  Out.truncate(Out.size() - static_cast<qsizetype>(OutLeft));
  return Out;
}

QString PascalUnit(const QString &Comment, const QString &Literal)
{
  QString Text =
      QStringLiteral("unit Sample;\r\n\r\n// %1\r\n\r\ninterface\r\n\r\nuses SysUtils, Classes;\r\n\r\n"
                     "type\r\n  TSample = class\r\n  private\r\n    FValue: Integer;\r\n  public\r\n"
                     "    procedure Run;\r\n  end;\r\n\r\nimplementation\r\n\r\nprocedure TSample.Run;\r\n"
                     "begin\r\n  FValue := 1;\r\n")
          .arg(Comment);
  if (!Literal.isEmpty()) Text += QStringLiteral("  ShowMessage('%1');\r\n").arg(Literal);
  return Text + QStringLiteral("end;\r\n\r\nend.\r\n");
}
