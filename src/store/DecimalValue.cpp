/*
 * Accepts only an optional sign and digits, then lets QByteArray::toInt reject values beyond 32
 * bits, such as "2147483648".
 */
#include "DecimalValue.h"

#include <QByteArray>

bool ReadDecimal(const char *Text, int &Value)
{
  if (!Text || !*Text) return false;
  const char *P = Text;
  if (*P == '-' || *P == '+') ++P;
  if (!*P) return false;
  for (const char *Q = P; *Q; ++Q)
    if (*Q < '0' || *Q > '9') return false;
  bool Ok = false;
  const int Result = QByteArray(Text).toInt(&Ok);
  if (Ok) Value = Result;
  return Ok;
}
