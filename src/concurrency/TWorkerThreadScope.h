#pragma once

class TFiber;

// Runs the rest of a block on a pool thread: the constructor moves the current fiber to FiberPool, the
// destructor moves it back to the main thread, also when an exception leaves the block (the exception then
// goes on propagating on the main thread). Only inside a fiber, on the main thread or a pool thread.
class TWorkerThreadScope {
public:
  // Raises EFiberException "Operation only permitted inside fiber." outside a fiber.
  TWorkerThreadScope();
  ~TWorkerThreadScope();
  TWorkerThreadScope(const TWorkerThreadScope &) = delete;
  TWorkerThreadScope &operator=(const TWorkerThreadScope &) = delete;

private:
  TFiber *FFiber;
};
