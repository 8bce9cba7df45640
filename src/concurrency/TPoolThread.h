#pragma once

#include <exception>
#include <thread>

class TThreadPool;

// One worker thread of a TThreadPool: takes items from its pool and runs them until the pool stops.
// Created and joined by its pool only.
class TPoolThread {
public:
  explicit TPoolThread(TThreadPool *APool);
  ~TPoolThread();
  TPoolThread(const TPoolThread &) = delete;
  TPoolThread &operator=(const TPoolThread &) = delete;

  // Waits until the thread has ended; called by the pool once it has signalled the stop.
  void WaitFor();
  // The exception outside the Exception family that ended this worker, if one did.
  std::exception_ptr FatalException() const { return FFatalException; }
  std::thread::id ThreadId() const { return FThread.get_id(); }

private:
  void Execute();

  TThreadPool *FPool;
  std::exception_ptr FFatalException;
  std::thread FThread;
};
