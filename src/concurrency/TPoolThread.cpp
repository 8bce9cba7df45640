#include "TPoolThread.h"

#include "TThreadPool.h"

TPoolThread::TPoolThread(TThreadPool *APool) : FPool(APool), FThread([this] { Execute(); }) {}

TPoolThread::~TPoolThread()
{
  WaitFor();
}

void TPoolThread::WaitFor()
{
  if (FThread.joinable())
    FThread.join();
}

void TPoolThread::Execute()
{
  for (;;) {
    TThreadMethod Method = FPool->Dequeue();
    if (!Method)
      break;
    try {
      Method();
    } catch (const Exception &E) {
      if (FPool->OnError)
        FPool->OnError(FPool, E);
    } catch (...) {
      // Anything outside the Exception family ends this worker; the pool keeps running with the others.
      FFatalException = std::current_exception();
      break;
    }
  }
  FPool->WorkerEnded();
}
