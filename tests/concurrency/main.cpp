/*
 * Runs the concurrency tests under TTestApplication, which catches any exception escaping event
 * delivery and stores it in Reported. ReportedMessages turns the stored exceptions back into text.
 * RunMainUntil spins a real event loop on the main thread until a condition holds. main creates
 * the application before gtest and the fiber pool, and frees the pool only after every test has
 * run.
 */
#include "TestApplication.h"

#include "concurrency/FiberPool.h"
#include "model/Exception.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

std::vector<std::exception_ptr> TTestApplication::Reported;

bool TTestApplication::notify(QObject *Receiver, QEvent *Event)
{
  try {
    return QCoreApplication::notify(Receiver, Event);
  } catch (...) {
    // The exception is kept as an exception_ptr so ReportedMessages can rethrow it later;
    // returning false reports the event as not handled.
    Reported.push_back(std::current_exception());
    return false;
  }
}

std::vector<QString> TTestApplication::ReportedMessages()
{
  std::vector<QString> Messages;
  for (const auto &E : Reported) {
    try {
      // Handlers are tried in order, so the project's Exception is matched first and anything that
      // is neither it nor std::exception becomes "?".
      std::rethrow_exception(E);
    } catch (const Exception &X) {
      Messages.push_back(X.Message());
    } catch (const std::exception &X) {
      Messages.push_back(QString::fromUtf8(X.what()));
    } catch (...) {
      Messages.push_back(QStringLiteral("?"));
    }
  }
  return Messages;
}

bool RunMainUntil(const std::function<bool()> &Done)
{
  if (Done())
    return true;
  // A real event loop, as the program runs it; the timer only looks at Done now and then.
  QElapsedTimer Guard;
  Guard.start();
  QEventLoop Loop;
  QTimer Poll;
  Poll.setInterval(1);
  QObject::connect(&Poll, &QTimer::timeout, &Loop, [&] {
    // Stops once Done holds or after 60000 ms; since the result is Done() read again afterwards, a
    // timeout yields false.
    if (Done() || Guard.elapsed() > 60000)
      Loop.quit();
  });
  Poll.start();
  Loop.exec();
  return Done();
}

int main(int argc, char **argv)
{
  TTestApplication App(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  CreateFiberPool();
  const int Result = RUN_ALL_TESTS();
  FreeFiberPool();
  return Result;
}
