/*
 * Runs the stored handler as the fiber body; RerunInFiber starts a self-freeing fiber at once,
 * unless the caller is already in a fiber.
 */
#include "TEventFiber.h"

void TEventFiber::Run(QObject *Sender, TNotifyEvent FiberEvent, bool Suspended)
{
  FSender = Sender;
  FFiberEvent = std::move(FiberEvent);
  Start(Suspended);
}

bool TEventFiber::RerunInFiber(QObject *Sender, TNotifyEvent Event)
{
  if (Current())
    return false;
  auto *Fiber = new TEventFiber;
  Fiber->SetFreeOnTerminate(true);
  Fiber->Run(Sender, std::move(Event), false);
  return true;
}

void TEventFiber::Execute()
{
  if (FFiberEvent)
    FFiberEvent(FSender);
}
