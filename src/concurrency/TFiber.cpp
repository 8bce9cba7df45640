#include "TFiber.h"

#include "EFiberException.h"
#include "FiberPool.h"
#include "FiberSwitch.h"
#include "TMainThreadQueue.h"
#include "TThreadPool.h"

#include <cxxabi.h>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

#include "Sanitizers.h"
#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define SNIPPORA_VALGRIND 1
#endif

// What a fiber hands to the thread it leaves; it lives on the fiber's stack and is copied at once.
struct TFiber::TLeaveRequest {
  TFiber *Fiber;
  void (*Code)(TFiber *);
  bool Park;
};

namespace {

std::atomic<int> GHopsInFlight{0};
std::atomic<TFiber::TLeaveHook> GLeaveHook{nullptr};
TFiber::TExceptionHandler GMainThreadExceptionHandler;

// What the fibers keep per thread: the fiber running on it and the run time's exception state.
struct TThreadState {
  TFiber *CurrentFiber = nullptr;
  TFiber::TRaiseList *RaiseList = nullptr; // set the first time it is asked for
};
thread_local TThreadState GThreadState;

// Per-thread values are reached through this accessor only. It is not inlined and launders its result, so
// a caller that has moved to another thread since its last call gets this thread's values and not ones the
// compiler kept from before the move.
[[gnu::noinline]] TThreadState *ThisThread()
{
  TThreadState *State = &GThreadState;
  asm volatile("" : "+r"(State));
  if (!State->RaiseList)
    State->RaiseList = static_cast<TFiber::TRaiseList *>(static_cast<void *>(abi::__cxa_get_globals()));
  return State;
}

// The real stack pointer; the address of a local may lie on a sanitizer's separate stack.
[[gnu::always_inline]] inline char *StackPointer()
{
  char *Sp;
  asm volatile("movq %%rsp, %0" : "=r"(Sp));
  return Sp;
}

std::size_t PageSize()
{
  static const std::size_t Size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return Size;
}

// Entries queued to the pool or the main thread and not yet completed.
struct THopDone {
  ~THopDone();
};

void HopQueued()
{
  GHopsInFlight.fetch_add(1);
}

void HopDone()
{
  if (GHopsInFlight.fetch_sub(1) == 1)
    TMainThreadQueue::Wake();
}

THopDone::~THopDone()
{
  HopDone();
}

// Gives an exception that ended a fiber on a pool thread to the main thread, where it is reported.
void HandToMainThread(std::exception_ptr E)
{
  TMainThreadQueue::Queue([E = std::move(E)] {
    if (GMainThreadExceptionHandler)
      GMainThreadExceptionHandler(E);
    else
      std::rethrow_exception(E);
  });
}

} // namespace

void FiberStart(void *Arg, void *Value)
{
  auto *Fiber = static_cast<TFiber *>(Arg);
  Fiber->AfterResume(Value);
  Fiber->FiberEntry();
}

void QueueToWorker(TFiber *Fiber)
{
  TThreadPool *Pool = FiberPool;
  if (!Pool)
    return; // no pool (it has been freed): the fiber is never resumed
  HopQueued();
  Pool->Queue([Fiber] {
    THopDone Done;
    std::exception_ptr Failure;
    try {
      Fiber->Enter();
    } catch (...) {
      Failure = std::current_exception();
    }
    // Handed over once the handler has ended, so that the main thread holds the only reference.
    if (Failure)
      HandToMainThread(std::move(Failure));
  });
}

void QueueToMainThread(TFiber *Fiber)
{
  HopQueued();
  try {
    TMainThreadQueue::Queue([Fiber] {
      THopDone Done;
      Fiber->Enter();
    });
  } catch (...) {
    HopDone();
    throw;
  }
}

TFiber::TFiber()
{
  const std::size_t Guard = PageSize();
  void *Mapping =
      mmap(nullptr, Guard + FiberStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (Mapping == MAP_FAILED)
    throw std::bad_alloc();
  if (mprotect(Mapping, Guard, PROT_NONE) != 0) {
    munmap(Mapping, Guard + FiberStackSize);
    throw std::bad_alloc();
  }
  FMapping = Mapping;
  FFiberContext.CSLP = static_cast<char *>(Mapping) + Guard;
  FFiberContext.CSBP = static_cast<char *>(FFiberContext.CSLP) + FiberStackSize;
  FFiberContext.CESP = FFiberContext.CSBP;
#if SNIPPORA_VALGRIND
  FValgrindStackId = VALGRIND_STACK_REGISTER(FFiberContext.CSLP, FFiberContext.CSBP);
#endif
#if SNIPPORA_TSAN
  FFiberContext.SanitizerFiber = __tsan_create_fiber(0);
#endif
}

TFiber::~TFiber()
{
#if SNIPPORA_TSAN
  __tsan_destroy_fiber(FFiberContext.SanitizerFiber);
#endif
#if SNIPPORA_VALGRIND
  VALGRIND_STACK_DEREGISTER(FValgrindStackId);
#endif
#if SNIPPORA_ASAN
  ASAN_UNPOISON_MEMORY_REGION(FFiberContext.CSLP, FiberStackSize);
#endif
  munmap(FMapping, PageSize() + FiberStackSize);
}

TFiber *TFiber::Current()
{
  return ThisThread()->CurrentFiber;
}

int TFiber::HopsInFlight()
{
  return GHopsInFlight.load();
}

void TFiber::SetMainThreadExceptionHandler(TExceptionHandler Handler)
{
  GMainThreadExceptionHandler = std::move(Handler);
}

void TFiber::SetLeaveHook(TLeaveHook Hook)
{
  GLeaveHook.store(Hook);
}

bool TFiber::InFiber() const
{
  const char *Sp = StackPointer();
  return Sp >= static_cast<const char *>(FFiberContext.CSLP) && Sp < static_cast<const char *>(FFiberContext.CSBP);
}

void TFiber::CheckSwitch() const
{
  if (!InFiber())
    throw EFiberException(EFiberException::OnlyInsideFiber());
  if (!FFiberInUse.load())
    throw EFiberException(EFiberException::NotInitialized());
}

void TFiber::Start(bool Suspended)
{
  if (FFiberInUse.load())
    throw EFiberException(EFiberException::AlreadyInitialized());
  // A fresh initial context each start, so that a finished fiber that was kept can run again.
  FFiberPending.fetch_and(~TerminatedFlag);
  FException = nullptr;
  FFiberContext.CRaiseList = {};
  FFiberContext.FakeStack = nullptr;
#if SNIPPORA_ASAN
  // The pages may have held another stack before (a finished thread's, or this fiber's last run) whose
  // frames are still marked in the sanitizer's shadow memory.
  ASAN_UNPOISON_MEMORY_REGION(FFiberContext.CSLP, FiberStackSize);
#endif
  FFiberContext.CESP = snippora_prepare_stack(FFiberContext.CSBP, &FiberStart, this);
  FFiberInUse.store(true);
  if (Suspended) {
    FFiberPending.fetch_or(SuspendedFlag);
    return;
  }
  Enter();
}

void TFiber::SwitchToWorkerThread()
{
  CheckSwitch();
  LeaveWith(&QueueToWorker, false, false);
}

void TFiber::SwitchToMainThread()
{
  CheckSwitch();
  if (TMainThreadQueue::IsMainThread())
    return;
  LeaveWith(&QueueToMainThread, false, false);
}

void TFiber::Yield()
{
  CheckSwitch();
  if (Suspended())
    throw EFiberException(EFiberException::FromSuspended());
  // The fiber is marked parked by the thread it returns to, once its context is saved: before that no other
  // thread may resume it.
  LeaveWith(nullptr, true, false);
}

void TFiber::Resume()
{
  if (InFiber())
    throw EFiberException(EFiberException::OnlyOutsideFiber());
  if (!FFiberInUse.load())
    throw EFiberException(EFiberException::NotInitialized());
  if (!ClaimParked())
    throw EFiberException(EFiberException::ToSuspendedOnly());
  Enter(true);
}

bool TFiber::ClaimParked()
{
  // One step clears the parked mark and counts the claiming thread in, so that of two threads resuming
  // the same fiber only one succeeds.
  int Old = FFiberPending.load();
  do {
    if (!(Old & SuspendedFlag))
      return false;
  } while (!FFiberPending.compare_exchange_weak(Old, Old - SuspendedFlag + 1));
  return true;
}

void TFiber::Transition(TFiber *Fiber)
{
  if (!InFiber())
    throw EFiberException(EFiberException::OnlyInsideFiber());
  if (!FFiberInUse.load())
    throw EFiberException(EFiberException::NotInitialized());
  if (!Fiber || !Fiber->FFiberInUse.load())
    throw EFiberException(EFiberException::NotInitialized());
  if (Suspended())
    throw EFiberException(EFiberException::FromSuspended());
  if (!Fiber->ClaimParked())
    throw EFiberException(EFiberException::ToSuspendedOnly());
  // The target leaves, in the end, to the thread this fiber came from. The thread's enter step now counts
  // the target (claimed above); this fiber stops being counted once its context is saved (AfterResume on
  // the target).
  Fiber->FBaseContext = FBaseContext;
  SwitchTo(Fiber);
}

// Claimed: the calling thread has been counted in FFiberPending already.
void TFiber::Enter(bool Claimed)
{
  if (!Claimed)
    FFiberPending.fetch_add(1);
  TFiber *Left = this;
  try {
    TThreadState *Thread = ThisThread();
    FBaseContext.CRaiseList = *Thread->RaiseList;
    *Thread->RaiseList = FFiberContext.CRaiseList;
    Thread->CurrentFiber = this;
    // Back on this thread's own stack. From here on the fiber that left may already run on another thread:
    // only the request copied below and the pending counter are touched.
    const TLeaveRequest Request = *SwitchIn();
    Left = Request.Fiber;
    if (Request.Code)
      Request.Code(Left);
    if (TLeaveHook Hook = GLeaveHook.load(std::memory_order_acquire))
      Hook(Left);
    if (Request.Park) {
      Left->Park();
      return;
    }
  } catch (...) {
    Left->Release();
    throw;
  }
  Left->Release();
}

// Marks the fiber parked and counts the calling thread out, in one step: from here on another thread may
// resume it. The fiber's context is saved and the calling thread is counted. No thread can be counted in
// meanwhile: a fiber that is not parked is entered only through the hop its last leave queued, and that hop
// has been taken already (by this thread's enter step or an earlier one); the flags are set only by the
// fiber's own code or here. Other counted threads may only count themselves out. So when the calling
// thread is the only one counted, the counter cannot change under it and a plain store does the step; the
// acquire load makes what the threads that counted out before did happen before the resume that follows.
void TFiber::Park()
{
  if (FFiberPending.load(std::memory_order_acquire) == 1)
    FFiberPending.store(SuspendedFlag, std::memory_order_release);
  else
    FFiberPending.fetch_add(SuspendedFlag - 1);
}

void TFiber::Release()
{
  if (FFiberPending.fetch_sub(1) == (TerminatedFlag | 1))
    Finish();
}

void TFiber::Finish()
{
  std::exception_ptr E = std::move(FException);
  FException = nullptr;
  const bool Free = FFreeOnTerminate;
  // From here on the owner of a fiber that does not free itself may destroy it: no field is touched.
  FFiberInUse.store(false);
  if (Free)
    delete this;
  if (E)
    std::rethrow_exception(E);
}

void TFiber::LeaveWith(void (*Code)(TFiber *), bool Park, bool Final)
{
  TThreadState *Thread = ThisThread();
  FFiberContext.CRaiseList = *Thread->RaiseList;
  *Thread->RaiseList = FBaseContext.CRaiseList;
  Thread->CurrentFiber = nullptr;
  TLeaveRequest Request{this, Code, Park};
  SwitchOut(&Request, Final);
}

void TFiber::SwitchTo(TFiber *Target)
{
  TThreadState *Thread = ThisThread();
  FFiberContext.CRaiseList = *Thread->RaiseList;
  *Thread->RaiseList = Target->FFiberContext.CRaiseList;
  Thread->CurrentFiber = Target;
#if SNIPPORA_ASAN
  __sanitizer_start_switch_fiber(&FFiberContext.FakeStack, Target->FFiberContext.CSLP, FiberStackSize);
#endif
  void *TargetSp = Target->FFiberContext.CESP;
#if SNIPPORA_TSAN
  __tsan_switch_to_fiber(Target->FFiberContext.SanitizerFiber, 0);
#endif
  void *Value = snippora_switch_context(&FFiberContext.CESP, TargetSp, this);
  AfterResume(Value);
}

TFiber::TLeaveRequest *TFiber::SwitchIn()
{
#if SNIPPORA_ASAN
  void *FakeStack = nullptr;
  __sanitizer_start_switch_fiber(&FakeStack, FFiberContext.CSLP, FiberStackSize);
#endif
  void *FiberSp = FFiberContext.CESP;
#if SNIPPORA_TSAN
  FBaseContext.SanitizerFiber = __tsan_get_current_fiber();
  __tsan_switch_to_fiber(FFiberContext.SanitizerFiber, 0);
#endif
  void *Value = snippora_switch_context(&FBaseContext.CESP, FiberSp, nullptr);
#if SNIPPORA_ASAN
  __sanitizer_finish_switch_fiber(FakeStack, nullptr, nullptr);
#endif
  return static_cast<TLeaveRequest *>(Value);
}

void TFiber::SwitchOut(TLeaveRequest *Request, bool Final)
{
#if SNIPPORA_ASAN
  __sanitizer_start_switch_fiber(Final ? nullptr : &FFiberContext.FakeStack, FBaseContext.StackBottom,
                                 FBaseContext.StackSize);
#else
  (void)Final;
#endif
  void *BaseSp = FBaseContext.CESP;
#if SNIPPORA_TSAN
  __tsan_switch_to_fiber(FBaseContext.SanitizerFiber, 0);
#endif
  void *Value = snippora_switch_context(&FFiberContext.CESP, BaseSp, Request);
  AfterResume(Value);
}

// On the fiber's stack, right after a switch into it. Value is the fiber that transitioned here, or none
// when a thread entered it.
void TFiber::AfterResume(void *Value)
{
  auto *From = static_cast<TFiber *>(Value);
#if SNIPPORA_ASAN
  if (From)
    __sanitizer_finish_switch_fiber(FFiberContext.FakeStack, nullptr, nullptr);
  else
    __sanitizer_finish_switch_fiber(FFiberContext.FakeStack, &FBaseContext.StackBottom, &FBaseContext.StackSize);
#endif
  if (From) {
    // The thread no longer runs From: it is counted out and parked in one step. Once parked it may be
    // resumed and finished elsewhere at once, so it is not touched after that.
    From->Park();
  }
}

void TFiber::FiberEntry()
{
  try {
    Execute();
  } catch (...) {
    FException = std::current_exception();
  }
  FFiberPending.fetch_or(TerminatedFlag);
  LeaveWith(nullptr, false, true);
  __builtin_unreachable();
}
