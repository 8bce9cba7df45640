#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

// Standard output and standard error of snippora-cli: UTF-8 text, buffered, written with
// write(2). A reader that goes away (a closed pipe, "| head -1") ends the output quietly: later
// output is dropped and Closed() tells loops they may stop. Any other write failure is kept and
// reported once at the end. SIGPIPE must be ignored (the program does so at start). Main thread.
class TCliOutput {
public:
  TCliOutput() = default;
  ~TCliOutput();
  TCliOutput(const TCliOutput &) = delete;
  TCliOutput &operator=(const TCliOutput &) = delete;

  void Write(const QString &Text);
  void WriteBytes(const QByteArray &Bytes);
  // Writes the buffered output; true when everything reached the reader (or it went away).
  bool Flush();
  // The reader of standard output has gone.
  bool Closed() const { return FClosed; }
  // errno of the first write failure other than a gone reader; 0 when none.
  int FailedWith() const { return FError; }

  // One JSON document (indented), ending with a line break.
  void WriteJson(const QJsonValue &Value);

  // "snippora-cli: Message" and a line break on standard error, unbuffered.
  static void Error(const QString &Message);
  // Text on standard error as it is.
  static void ErrorText(const QString &Text);

  // Columns of one table for people, aligned by the width a terminal gives each character
  // (East Asian wide characters take two cells); RightAligned columns are padded on the left.
  // The last column is not padded.
  void WriteTable(const QList<QStringList> &Rows, const QList<bool> &RightAligned = {});

  // The cells a terminal gives Text.
  static int DisplayWidth(QStringView Text);
  // A name for one line of people's output: control characters as escapes (\n, \r, \t, \xHH).
  static QString Printable(const QString &Name);
  // A name in a message: Printable, in double quotes.
  static QString Quoted(const QString &Name);

private:
  static bool WriteAll(int Fd, const char *Data, qsizetype Size, int &Error);

  QByteArray FBuffer;
  bool FClosed = false;
  int FError = 0;
};
