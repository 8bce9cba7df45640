/*
 * Collects standard output in a byte buffer and writes it out when it reaches FlushSize, on Flush,
 * or on destruction. WriteAll loops write(2) until every byte is out and retries on EINTR. Flush
 * separates a gone reader (EPIPE, seen only because SIGPIPE is ignored) from other failures: the
 * first sets FClosed, the second keeps its errno in FError, and either one turns every later write
 * into a no-op. Standard error skips the buffer. WriteTable measures cells with DisplayWidth, and
 * Printable keeps each name on one line.
 */
#include "TCliOutput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <unistd.h>

namespace {

// 65536 bytes; a smaller total waits for Flush or the destructor.
constexpr qsizetype FlushSize = 64 * 1024;

// East Asian wide and full-width ranges, which a terminal draws two cells wide.
bool IsWide(char32_t C)
{
  return (C >= 0x1100 && C <= 0x115F) || (C >= 0x2E80 && C <= 0x303E) || (C >= 0x3041 && C <= 0x33FF) ||
         (C >= 0x3400 && C <= 0x4DBF) || (C >= 0x4E00 && C <= 0x9FFF) || (C >= 0xA000 && C <= 0xA4CF) ||
         (C >= 0xAC00 && C <= 0xD7A3) || (C >= 0xF900 && C <= 0xFAFF) || (C >= 0xFE30 && C <= 0xFE4F) ||
         (C >= 0xFF00 && C <= 0xFF60) || (C >= 0xFFE0 && C <= 0xFFE6) || (C >= 0x1F300 && C <= 0x1F64F) ||
         (C >= 0x1F900 && C <= 0x1F9FF) || (C >= 0x20000 && C <= 0x3FFFD);
}

} // namespace

TCliOutput::~TCliOutput()
{
  // The result is lost here, so the program's run calls Flush itself and checks it before
  // returning.
  Flush();
}

bool TCliOutput::WriteAll(int Fd, const char *Data, qsizetype Size, int &Error)
{
  while (Size > 0) {
    // A short write moves Data on, and the loop sends the rest.
    const ssize_t Written = ::write(Fd, Data, static_cast<size_t>(Size));
    if (Written < 0) {
      if (errno == EINTR) continue;
      Error = errno;
      return false;
    }
    Data += Written;
    Size -= Written;
  }
  return true;
}

void TCliOutput::Write(const QString &Text)
{
  WriteBytes(Text.toUtf8());
}

void TCliOutput::WriteBytes(const QByteArray &Bytes)
{
  // After a close or a failure, bytes are dropped instead of piling up in the buffer.
  if (FClosed || FError) return;
  FBuffer += Bytes;
  if (FBuffer.size() >= FlushSize) Flush();
}

bool TCliOutput::Flush()
{
  // Clearing here also throws away output buffered after a close or failure, and an empty buffer
  // makes no write call.
  if (FBuffer.isEmpty() || FClosed || FError) {
    FBuffer.clear();
    return !FError;
  }
  int Error = 0;
  if (!WriteAll(STDOUT_FILENO, FBuffer.constData(), FBuffer.size(), Error)) {
    // Only the first failure is kept, because a set FError or FClosed stops every later Flush
    // before writing.
    if (Error == EPIPE)
      FClosed = true;
    else
      FError = Error;
  }
  FBuffer.clear();
  return !FError;
}

void TCliOutput::WriteJson(const QJsonValue &Value)
{
  QJsonDocument Document;
  if (Value.isArray())
    Document.setArray(Value.toArray());
  else
    Document.setObject(Value.toObject());
  WriteBytes(Document.toJson(QJsonDocument::Indented));
}

void TCliOutput::Error(const QString &Message)
{
  ErrorText(QStringLiteral("snippora-cli: ") + Message + u'\n');
}

void TCliOutput::ErrorText(const QString &Text)
{
  const QByteArray Bytes = Text.toUtf8();
  int Error = 0;
  WriteAll(STDERR_FILENO, Bytes.constData(), Bytes.size(), Error); // nowhere to report a failure
}

void TCliOutput::WriteTable(const QList<QStringList> &Rows, const QList<bool> &RightAligned)
{
  QList<int> Widths;
  for (const QStringList &Row : Rows)
    for (qsizetype C = 0; C < Row.size(); ++C) {
      if (Widths.size() <= C) Widths.append(0);
      // Each column is as wide as its widest cell in any row, and a short row only adds the
      // columns it has.
      Widths[C] = std::max(Widths[C], DisplayWidth(Row[C]));
    }
  for (const QStringList &Row : Rows) {
    // Stops early once a flush has found the reader gone.
    if (FClosed) return;
    QString Line;
    for (qsizetype C = 0; C < Row.size(); ++C) {
      const bool Last = C + 1 == Row.size();
      // For example, with widths 3, 6 and 2 and alignment {true, false, true}, the row {"#1",
      // "Go", "12"} becomes " #1  Go      12".
      const QString Padding(Widths[C] - DisplayWidth(Row[C]), u' ');
      if (C > 0) Line += QStringLiteral("  ");
      // Right alignment comes before the last-column rule, so a right-aligned last column is still
      // padded on the left.
      if (C < RightAligned.size() && RightAligned[C])
        Line += Padding + Row[C];
      else
        Line += Last ? Row[C] : Row[C] + Padding;
    }
    Write(Line + u'\n');
  }
}

int TCliOutput::DisplayWidth(QStringView Text)
{
  int Width = 0;
  // Counts code points, not UTF-16 units: "漢a" takes 3 cells, and a combining accent or U+200B
  // adds 0.
  for (const char32_t C : Text.toUcs4()) {
    const QChar::Category Category = QChar::category(C);
    if (Category == QChar::Mark_NonSpacing || Category == QChar::Mark_Enclosing || C == 0x200B) continue;
    Width += IsWide(C) ? 2 : 1;
  }
  return Width;
}

QString TCliOutput::Printable(const QString &Name)
{
  QString Result;
  Result.reserve(Name.size());
  for (const QChar C : Name) {
    const char16_t U = C.unicode();
    // Anything from 0x20 up, except 0x7F, is kept, including non-ASCII and surrogate halves. For
    // example, U+0001 becomes "\x01" and U+007F becomes "\x7f".
    if (U >= 0x20 && U != 0x7F) {
      Result += C;
    } else if (U == u'\n') {
      Result += QStringLiteral("\\n");
    } else if (U == u'\r') {
      Result += QStringLiteral("\\r");
    } else if (U == u'\t') {
      Result += QStringLiteral("\\t");
    } else {
      Result += QStringLiteral("\\x%1").arg(static_cast<int>(U), 2, 16, QLatin1Char('0'));
    }
  }
  return Result;
}

QString TCliOutput::Quoted(const QString &Name)
{
  return u'"' + Printable(Name) + u'"';
}
