#pragma once

#include <QCoreApplication>
#include <QString>
#include <exception>
#include <functional>
#include <vector>

// The application object of the concurrency tests. Like the program's own application object it reports
// every exception that escapes an event (a queued call included) instead of letting it end the program;
// here it records them for the tests to look at.
class TTestApplication : public QCoreApplication {
public:
  using QCoreApplication::QCoreApplication;
  bool notify(QObject *Receiver, QEvent *Event) override;

  // Exceptions that escaped an event, in order; main thread only.
  static std::vector<std::exception_ptr> Reported;
  // The messages of Reported (Exception::Message or what()).
  static std::vector<QString> ReportedMessages();
};

// Handles events on the main thread until Done returns true or a minute has passed (a hang guard only);
// returns Done().
bool RunMainUntil(const std::function<bool()> &Done);
