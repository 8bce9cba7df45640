#pragma once

#include "model/Exception.h"

// Misuse of a fiber: a switch from outside the fiber, a start of a fiber in use, a resume of a fiber that is
// not parked. Raised before anything changes. Any thread.
class EFiberException : public Exception {
public:
  using Exception::Exception;

  static QString OnlyInsideFiber() { return QStringLiteral("Operation only permitted inside fiber."); }
  static QString NotInitialized() { return QStringLiteral("Fiber has not yet been initialized."); }
  static QString AlreadyInitialized() { return QStringLiteral("Fiber has already been initialized."); }
  static QString OnlyOutsideFiber() { return QStringLiteral("Operation only permitted outside fiber."); }
  static QString FromSuspended() { return QStringLiteral("Cannot transition from a suspended fiber."); }
  static QString ToSuspendedOnly() { return QStringLiteral("Can only transition to a suspended fiber."); }
};
