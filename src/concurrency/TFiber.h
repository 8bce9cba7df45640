#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>

// A body of code with its own stack that any thread can run, and that can move between threads in the
// middle: from the main thread to a pool thread of FiberPool and back (SwitchToWorkerThread,
// SwitchToMainThread), or be parked and resumed (Yield, Resume, Transition).
//
// Threads: a fiber runs on at most one thread at a time. The switch operations are called by the fiber's
// own code; Resume by code outside it, on any thread. Current on any thread.
//
// Code running in a fiber must not keep per-thread values (thread-local variables, errno, thread ids) from
// before a hop to after it: the compiler may keep them in registers across the call, and after the hop they
// belong to another thread. The C++ exception state (exceptions being handled, std::uncaught_exceptions)
// travels with the fiber, so a hop inside a catch block or a destructor run by an exception is safe.
class TFiber {
public:
  // The run time's per-thread exception state: exceptions being handled and the count of those in flight.
  struct TRaiseList {
    void *CaughtExceptions = nullptr;
    unsigned int UncaughtExceptions = 0;
  };
  // One saved execution context. The resume point is the return address the switch leaves on the saved
  // stack, so it needs no field of its own.
  struct TContext {
    void *CESP = nullptr; // stack pointer at the switch
    void *CSBP = nullptr; // stack base, the highest address of the stack
    void *CSLP = nullptr; // stack limit, the lowest address of the stack
    TRaiseList CRaiseList;
    // Bookkeeping for the address and thread sanitizers, unused in normal builds.
    void *FakeStack = nullptr;
    const void *StackBottom = nullptr;
    std::size_t StackSize = 0;
    void *SanitizerFiber = nullptr;
  };

  static constexpr std::size_t FiberStackSize = 262144;

  // Allocates the stack (with an inaccessible guard page below it). The fiber is not started.
  TFiber();
  // Frees the stack; only for a fiber that is not running, not queued and not parked mid-body. A fiber
  // that does not free itself may be destroyed once InUse() is false.
  virtual ~TFiber();
  TFiber(const TFiber &) = delete;
  TFiber &operator=(const TFiber &) = delete;

  // The fiber running on the calling thread, or none.
  static TFiber *Current();

  // Continues this fiber on a pool thread of FiberPool (also when it runs on one already).
  void SwitchToWorkerThread();
  // Continues this fiber on the main thread; returns at once when it is there already.
  void SwitchToMainThread();
  // Parks this fiber; control goes back to the thread that entered it.
  void Yield();
  // Runs a parked fiber on the calling thread until it leaves that thread.
  void Resume();
  // Hands the calling thread from this fiber to the parked Fiber, and parks this one.
  void Transition(TFiber *Fiber);

  bool FreeOnTerminate() const { return FFreeOnTerminate; }
  void SetFreeOnTerminate(bool Value) { FFreeOnTerminate = Value; }
  bool Suspended() const { return (FFiberPending.load() & SuspendedFlag) != 0; }
  // Number of threads inside the enter step for this fiber (diagnostics and tests).
  int FiberPending() const { return FFiberPending.load() & ~(TerminatedFlag | SuspendedFlag); }

  // Number of fiber entries queued to FiberPool or to the main thread and not yet completed: fibers on
  // their way, or running on a pool thread or in a main-thread call. FreeFiberPool waits for it to reach 0.
  static int HopsInFlight();
  // True from the start until the fiber has finished.
  bool InUse() const { return FFiberInUse.load(); }

  // Handler of an exception that ended a fiber whose finish fell to a pool thread: the exception is handed
  // to the main thread and passed to this handler there. Unset (the default), it is raised again inside
  // the queued call, so the application's own handler reports it like any exception of an event handler.
  using TExceptionHandler = std::function<void(std::exception_ptr E)>;
  static void SetMainThreadExceptionHandler(TExceptionHandler Handler);

  // Test seam: called on the thread a fiber has just left, after the fiber has been handed on (queued) and
  // before that thread's enter step ends.
  using TLeaveHook = void (*)(TFiber *Fiber);
  static void SetLeaveHook(TLeaveHook Hook);

protected:
  // The fiber's body.
  virtual void Execute() = 0;
  // Starts the fiber: parked when Suspended, else at once on the calling thread until it first leaves it.
  void Start(bool Suspended);

private:
  struct TLeaveRequest;
  friend void FiberStart(void *Arg, void *Value);
  friend void QueueToWorker(TFiber *Fiber);
  friend void QueueToMainThread(TFiber *Fiber);

  // The steps around a stack switch are inlined into one another (they are defined in TFiber.cpp only):
  // after a switch every return of the call chain is mispredicted, so the chain is kept short.
  [[gnu::always_inline]] inline bool InFiber() const;
  [[gnu::always_inline]] inline void CheckSwitch() const;
  [[gnu::always_inline]] inline void Enter(bool Claimed = false);
  [[gnu::always_inline]] inline bool ClaimParked();
  void Release();
  [[gnu::always_inline]] inline void Park();
  [[gnu::always_inline]] inline void LeaveWith(void (*Code)(TFiber *), bool Park, bool Final);
  void SwitchTo(TFiber *Target);
  [[gnu::always_inline]] inline TLeaveRequest *SwitchIn();
  [[gnu::always_inline]] inline void SwitchOut(TLeaveRequest *Request, bool Final);
  [[gnu::always_inline]] inline void AfterResume(void *Value);
  [[noreturn]] void FiberEntry();
  void Finish();

  TContext FFiberContext;
  TContext FBaseContext;
  // The body has returned, and the fiber is parked: flag bits of the pending counter, not fields of their
  // own. A thread that leaves its enter step while the body still runs must not look at the fiber again
  // after its decrement (another thread may finish and free it at once), so the decrement itself must tell
  // whether it is the last one after the end of the body. Parking and counting out, and resuming and
  // counting in, are single steps for the same reason.
  static constexpr int TerminatedFlag = 1 << 30;
  static constexpr int SuspendedFlag = 1 << 29;

  std::exception_ptr FException;
  std::atomic<int> FFiberPending{0}; // threads inside the enter step, plus TerminatedFlag, SuspendedFlag
  bool FFreeOnTerminate = false;
  std::atomic<bool> FFiberInUse{false};
  void *FMapping = nullptr;
  unsigned FValgrindStackId = 0;
};
