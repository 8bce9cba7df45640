/*
 * Moves the running fiber to a pool thread for the scope's lifetime and back to the main thread
 * afterwards.
 */
#include "TWorkerThreadScope.h"

#include "EFiberException.h"
#include "TFiber.h"

TWorkerThreadScope::TWorkerThreadScope() : FFiber(TFiber::Current())
{
  if (!FFiber)
    throw EFiberException(EFiberException::OnlyInsideFiber());
  FFiber->SwitchToWorkerThread();
}

TWorkerThreadScope::~TWorkerThreadScope()
{
  FFiber->SwitchToMainThread();
}
