/*
 * Tests TFiber and TEventFiber. In the re-run pattern, a handler calls RerunInFiber, returns at
 * once and runs again inside a fiber; a TWorkerThreadScope moves that fiber to a pool thread and
 * back. Other tests cover Yield, Resume and Transition between fibers, the misuse messages of
 * EFiberException, the exception state each side keeps across switches, and races between the
 * thread that enters a fiber and the thread that finishes it. Tests spin the main thread with
 * RunMainUntil until TFiber::HopsInFlight is zero, so no queued hop outlives a test. SetLeaveHook
 * installs plain functions that stall one thread inside its enter step to force one interleaving.
 */
#include "FiberTestSupport.h"
#include "TestApplication.h"

#include "concurrency/TEventFiber.h"
#include "concurrency/TWorkerThreadScope.h"

#include <QObject>
#include <gtest/gtest.h>
#include <semaphore>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A window-like object whose handler follows the re-run pattern.
class TReloadForm : public QObject {
public:
  int Invocations = 0;
  QObject *SenderSeen = nullptr;
  std::vector<std::pair<std::string, bool>> Steps; // step, on the main thread; written by the fiber only
  bool ReadOnPoolThread = false;
  // Read by RunMainUntil's predicate on the main thread, so it must be atomic.
  std::atomic<bool> Done{false};

  // In the first call, on the main thread, RerunInFiber returns true and the method returns at
  // once. Its fiber calls the method a second time, where RerunInFiber returns false and the body
  // runs, so Invocations ends at 2.
  void Btn_RefreshDataClick(QObject *Sender)
  {
    ++Invocations;
    if (TEventFiber::RerunInFiber(Sender, this, &TReloadForm::Btn_RefreshDataClick))
      return;
    SenderSeen = Sender;
    Steps.push_back({"disable", TMainThreadQueue::IsMainThread()});
    {
      // While Worker lives, the fiber runs on a pool thread, and leaving the scope brings it back
      // to the main thread, as the three Steps record.
      TWorkerThreadScope Worker;
      Steps.push_back({"read", TMainThreadQueue::IsMainThread()});
      ReadOnPoolThread = IsFiberPoolThread();
    }
    Steps.push_back({"enable", TMainThreadQueue::IsMainThread()});
    Done.store(true);
  }
};

// Rethrows the stored exception to read its message; an exception not derived from std::exception
// gives "?".
std::string What(const std::exception_ptr &E)
{
  try {
    std::rethrow_exception(E);
  } catch (const std::exception &X) {
    return X.what();
  } catch (...) {
    return "?";
  }
}

} // namespace

TEST(TFiber, RerunPatternMovesTheMiddleOfTheHandlerToAPoolThreadAndBack)
{
  TReloadForm Form;
  Form.Btn_RefreshDataClick(&Form);
  // The first invocation has returned while the fiber works on: the main thread is free.
  EXPECT_FALSE(Form.Done.load());
  EXPECT_EQ(TFiber::Current(), nullptr);
  // The hop back to the main thread is queued, so the main thread must process its queue before
  // "enable" can run.
  ASSERT_TRUE(RunMainUntil([&] { return Form.Done.load() && TFiber::HopsInFlight() == 0; }));
  EXPECT_EQ(Form.Invocations, 2);
  EXPECT_EQ(Form.SenderSeen, &Form);
  using TSteps = std::vector<std::pair<std::string, bool>>;
  EXPECT_EQ(Form.Steps, (TSteps{{"disable", true}, {"read", false}, {"enable", true}}));
  EXPECT_TRUE(Form.ReadOnPoolThread);
  EXPECT_EQ(TFiber::Current(), nullptr);
}

TEST(TFiber, RerunInsideAFiberReturnsFalseAndCreatesNothing)
{
  int Calls = 0;
  bool Inner = true;
  TTestFiber Fiber([&] {
    // Inside a fiber, RerunInFiber starts nothing and returns false, so the handler goes on in the
    // present fiber; the callback is never called.
    Inner = TEventFiber::RerunInFiber(nullptr, [&](QObject *) { ++Calls; });
  });
  // Start(false) runs the body at once on the calling thread. Here the body never hops away, so it
  // ends before Start returns.
  Fiber.Start(false);
  EXPECT_FALSE(Inner);
  EXPECT_EQ(Calls, 0);
  EXPECT_EQ(TFiber::HopsInFlight(), 0);
}

TEST(TFiber, FinishedFiberIsFreedAndMainThreadHopOnMainThreadStaysPut)
{
  // Destroyed is a static counter shared by all tests, so only its growth from this value is
  // checked.
  const int DestroyedBefore = TTestFiber::Destroyed.load();
  std::atomic<bool> StayedOnMain{false}, CurrentKept{false};
  std::vector<bool> PoolThreads;
  auto *Fiber = new TTestFiber([&] {
    TFiber *Self = TFiber::Current();
    Self->SwitchToMainThread(); // already there: returns at once
    StayedOnMain.store(TMainThreadQueue::IsMainThread());
    CurrentKept.store(TFiber::Current() == Self);
    // Hopping from a pool thread to the pool again goes through the queue once more.
    for (int I = 0; I < 20; ++I) {
      Self->SwitchToWorkerThread();
      PoolThreads.push_back(IsFiberPoolThread() && TFiber::Current() == Self);
    }
    Self->SwitchToMainThread();
  });
  // The fiber deletes itself when it finishes. The test never deletes it, and Destroyed shows when
  // that has happened.
  Fiber->SetFreeOnTerminate(true);
  Fiber->Start(false);
  // Both checks ran before Start returned: the main-thread hop on the main thread did not leave.
  EXPECT_TRUE(StayedOnMain.load());
  EXPECT_TRUE(CurrentKept.load());
  ASSERT_TRUE(RunMainUntil(
      [&] { return TTestFiber::Destroyed.load() == DestroyedBefore + 1 && TFiber::HopsInFlight() == 0; }));
  // Written only by the fiber and read after it has been destroyed, so a plain vector is enough.
  EXPECT_EQ(PoolThreads, std::vector<bool>(20, true));
  EXPECT_EQ(TFiber::Current(), nullptr);
  EXPECT_EQ(TFiber::HopsInFlight(), 0);
}

TEST(TFiber, MisuseRaisesFiberExceptionWithItsMessage)
{
  struct TCase {
    const char *Name;
    std::function<QString()> Provoke;
    QString Expected;
  };
  // An empty body; unique_ptr frees each fiber at the end of its case.
  auto Parked = [] { return std::make_unique<TTestFiber>([] {}); };
  const std::vector<TCase> Cases = {
      {"worker hop from outside",
       [&] {
         auto F = Parked();
         // Start(true) prepares the fiber parked without running it, so the calls below come from
         // outside it.
         F->Start(true);
         return FiberErrorOf([&] { F->SwitchToWorkerThread(); });
       },
       EFiberException::OnlyInsideFiber()},
      {"main hop from outside",
       [&] {
         auto F = Parked();
         F->Start(true);
         return FiberErrorOf([&] { F->SwitchToMainThread(); });
       },
       EFiberException::OnlyInsideFiber()},
      {"yield from outside",
       [&] {
         auto F = Parked();
         F->Start(true);
         return FiberErrorOf([&] { F->Yield(); });
       },
       EFiberException::OnlyInsideFiber()},
      {"transition from outside",
       [&] {
         auto F = Parked(), G = Parked();
         F->Start(true);
         G->Start(true);
         return FiberErrorOf([&] { F->Transition(G.get()); });
       },
       EFiberException::OnlyInsideFiber()},
      {"worker hop of another fiber from inside a fiber",
       [&] {
         auto F = Parked();
         F->Start(true);
         QString Message;
         // G is the fiber running here, so F's hop is still called from outside F.
         TTestFiber G([&] { Message = FiberErrorOf([&] { F->SwitchToWorkerThread(); }); });
         G.Start(false);
         return Message;
       },
       EFiberException::OnlyInsideFiber()},
      {"start of a fiber in use",
       [&] {
         TEventFiber F;
         // The third argument starts the event fiber the same way as Start(true). A second Run on
         // the same fiber is then rejected.
         F.Run(nullptr, [](QObject *) {}, true);
         return FiberErrorOf([&] { F.Run(nullptr, [](QObject *) {}, true); });
       },
       EFiberException::AlreadyInitialized()},
      {"resume of a fiber never started",
       [&] {
         auto F = Parked();
         return FiberErrorOf([&] { F->Resume(); });
       },
       EFiberException::NotInitialized()},
      {"resume of a fiber that has finished",
       [&] {
         auto F = Parked();
         // The empty body runs to its end here, so F is no longer prepared when Resume is called.
         F->Start(false);
         return FiberErrorOf([&] { F->Resume(); });
       },
       EFiberException::NotInitialized()},
      {"resume from inside the fiber",
       [&] {
         QString Message;
         TTestFiber F([&] { Message = FiberErrorOf([&] { TFiber::Current()->Resume(); }); });
         F.Start(false);
         return Message;
       },
       EFiberException::OnlyOutsideFiber()},
      {"resume of a running fiber from another thread",
       [&] {
         // The semaphores keep F running on the Runner thread while Resume is tried from here;
         // Resume accepts only a parked fiber.
         std::binary_semaphore Running{0}, Release{0};
         TTestFiber F([&] {
           Running.release();
           Release.acquire();
         });
         std::thread Runner([&] { F.Start(false); });
         Running.acquire();
         QString Message = FiberErrorOf([&] { F.Resume(); });
         Release.release();
         Runner.join();
         return Message;
       },
       EFiberException::ToSuspendedOnly()},
      {"transition to a fiber never started",
       [&] {
         auto Target = Parked();
         QString Message;
         TTestFiber F([&] { Message = FiberErrorOf([&] { TFiber::Current()->Transition(Target.get()); }); });
         F.Start(false);
         return Message;
       },
       EFiberException::NotInitialized()},
      {"transition to a fiber that is not parked",
       [&] {
         QString Message;
         TTestFiber F([&] {
           TFiber *Self = TFiber::Current();
           // Self is the running fiber itself, not a parked one.
           Message = FiberErrorOf([&] { Self->Transition(Self); });
         });
         F.Start(false);
         return Message;
       },
       EFiberException::ToSuspendedOnly()},
  };
  for (const TCase &Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(Case.Provoke(), Case.Expected);
  }
  EXPECT_EQ(TFiber::Current(), nullptr);
  EXPECT_EQ(TFiber::HopsInFlight(), 0);
}

TEST(TFiber, YieldResumeAndTransitionHandTheThreadOver)
{
  const int DestroyedBefore = TTestFiber::Destroyed.load();
  std::vector<std::string> Order;
  auto *B = new TTestFiber([&] {
    Order.push_back("B1");
    TFiber::Current()->Yield();
    Order.push_back("B2");
  });
  auto *A = new TTestFiber([&] {
    Order.push_back("A1");
    TFiber::Current()->Transition(B);
    Order.push_back("A2");
  });
  A->SetFreeOnTerminate(true);
  B->SetFreeOnTerminate(true);
  // B must already be parked, because Transition accepts only a parked target.
  B->Start(true);
  A->Start(false); // A runs, hands the thread to B, B yields: back here
  Order.push_back("M");
  // Both are parked: A at its Transition, B at its Yield, and neither has a thread counted in
  // FiberPending.
  EXPECT_TRUE(A->Suspended());
  EXPECT_TRUE(B->Suspended());
  EXPECT_EQ(A->FiberPending(), 0);
  EXPECT_EQ(B->FiberPending(), 0);
  // Resumed from another thread, the parked A goes on there.
  std::thread Other([&] { A->Resume(); });
  Other.join();
  // B continues after its Yield on the main thread and finishes.
  B->Resume();
  EXPECT_EQ(Order, (std::vector<std::string>{"A1", "B1", "M", "A2", "B2"}));
  // Both fibers were set to free themselves, so each finish adds one to Destroyed.
  EXPECT_EQ(TTestFiber::Destroyed.load(), DestroyedBefore + 2); // the transition target is freed too
  EXPECT_EQ(TFiber::HopsInFlight(), 0);
}

TEST(TFiber, EachSideKeepsItsOwnExceptionStateAcrossSwitches)
{
  std::vector<std::string> FiberSaw;
  int UncaughtInFiberAfterHop = -1;
  // Its destructor yields while an exception is unwinding, so the fiber parks mid-unwind. After a
  // Resume it records how many exceptions are in flight on the fiber's side.
  struct TYieldWhileUnwinding {
    int *Uncaught;
    ~TYieldWhileUnwinding()
    {
      TFiber::Current()->Yield();
      *Uncaught = std::uncaught_exceptions();
    }
  };
  TTestFiber Fiber([&] {
    try {
      throw std::runtime_error("fiber");
    } catch (...) {
      TFiber::Current()->Yield(); // parked inside its catch block
      FiberSaw.push_back(What(std::current_exception()));
      try {
        // Rethrowing after the Yield shows that the fiber's caught exception was kept while it was
        // parked.
        throw;
      } catch (const std::runtime_error &E) {
        FiberSaw.push_back(E.what());
      }
    }
    try {
      TYieldWhileUnwinding Probe{&UncaughtInFiberAfterHop};
      throw std::runtime_error("unwinding");
    } catch (const std::runtime_error &E) {
      FiberSaw.push_back(E.what());
    }
  });
  Fiber.Start(false);
  EXPECT_EQ(std::current_exception(), nullptr); // the fiber's caught exception stayed with the fiber
  EXPECT_EQ(std::uncaught_exceptions(), 0);

  std::vector<std::string> ThreadSaw;
  int UncaughtOnThread = -1;
  std::thread Other([&] {
    try {
      throw std::runtime_error("thread");
    } catch (...) {
      Fiber.Resume(); // the fiber runs here until it yields while unwinding
      ThreadSaw.push_back(What(std::current_exception()));
      // 0: the unwinding that the fiber parked in does not count on this thread.
      UncaughtOnThread = std::uncaught_exceptions();
      try {
        throw;
      } catch (const std::runtime_error &E) {
        ThreadSaw.push_back(E.what());
      }
    }
  });
  Other.join();
  EXPECT_EQ(ThreadSaw, (std::vector<std::string>{"thread", "thread"}));
  EXPECT_EQ(UncaughtOnThread, 0);

  std::string MainSaw;
  try {
    throw std::runtime_error("main");
  } catch (...) {
    Fiber.Resume(); // the fiber finishes its unwinding here
    MainSaw = What(std::current_exception());
  }
  EXPECT_EQ(MainSaw, "main");
  // 1: after being resumed on the main thread, the fiber sees its own exception still unwinding.
  EXPECT_EQ(UncaughtInFiberAfterHop, 1);
  // "fiber" twice from the catch block across the Yield, then "unwinding" from the second try.
  EXPECT_EQ(FiberSaw, (std::vector<std::string>{"fiber", "fiber", "unwinding"}));
  EXPECT_EQ(std::current_exception(), nullptr);
}

TEST(TFiber, PoolThreadExceptionTravelsBackThroughHoppingCleanups)
{
  enum class TCleanup { Destructor, CatchAndRethrow };
  for (TCleanup Cleanup : {TCleanup::Destructor, TCleanup::CatchAndRethrow}) {
    SCOPED_TRACE(Cleanup == TCleanup::Destructor ? "destructor" : "catch and rethrow");
    // TTestApplication::Reported collects exceptions that escape a fiber's handler; each round
    // expects exactly one new entry.
    const size_t ReportedBefore = TTestApplication::Reported.size();
    std::atomic<bool> OuterCleanupOnMain{false}, OuterCleanupDone{false};
    std::atomic<int> UncaughtInOuterCleanup{-1}, UncaughtAfterHop{-1};
    std::atomic<bool> ThrownOnPool{false}, CatchOnMain{false};
    std::string CaughtAfterHop;
    struct TOuterCleanup {
      std::atomic<bool> &OnMain, &Done;
      std::atomic<int> &Uncaught;
      ~TOuterCleanup()
      {
        OnMain.store(TMainThreadQueue::IsMainThread());
        Uncaught.store(std::uncaught_exceptions());
        Done.store(true);
      }
    };
    struct TAfterHopProbe {
      std::atomic<int> &Uncaught;
      ~TAfterHopProbe() { Uncaught.store(std::uncaught_exceptions()); }
    };
    // The exception leaves the handler, so the fiber finishes with it and it reaches Reported.
    TEventFiber::RerunInFiber(nullptr, [&](QObject *) {
      TOuterCleanup Outer{OuterCleanupOnMain, OuterCleanupDone, UncaughtInOuterCleanup};
      if (Cleanup == TCleanup::Destructor) {
        TAfterHopProbe Probe{UncaughtAfterHop}; // destroyed after the hop back, still unwinding
        // On unwinding, the Worker destructor brings the fiber back to the main thread, so Outer
        // is destroyed there with the exception still in flight.
        TWorkerThreadScope Worker;
        ThrownOnPool.store(IsFiberPoolThread());
        throw Exception(QStringLiteral("store failed"));
      }
      TFiber *Self = TFiber::Current();
      try {
        Self->SwitchToWorkerThread();
        ThrownOnPool.store(IsFiberPoolThread());
        throw Exception(QStringLiteral("store failed"));
      } catch (...) {
        // The hop happens inside the catch block, and the caught exception must survive it.
        Self->SwitchToMainThread();
        CatchOnMain.store(TMainThreadQueue::IsMainThread());
        CaughtAfterHop = What(std::current_exception());
        // 0: in a catch block the exception has been caught, so none is in flight until the throw
        // below rethrows it.
        UncaughtAfterHop.store(std::uncaught_exceptions());
        throw;
      }
    });
    ASSERT_TRUE(RunMainUntil([&] {
      return TTestApplication::Reported.size() == ReportedBefore + 1 && TFiber::HopsInFlight() == 0;
    }));
    EXPECT_TRUE(ThrownOnPool.load());
    EXPECT_TRUE(OuterCleanupDone.load());
    EXPECT_TRUE(OuterCleanupOnMain.load());
    // 1: Outer is destroyed while the exception escapes the handler.
    EXPECT_EQ(UncaughtInOuterCleanup.load(), 1);
    if (Cleanup == TCleanup::Destructor) {
      EXPECT_EQ(UncaughtAfterHop.load(), 1);
    } else {
      EXPECT_TRUE(CatchOnMain.load());
      EXPECT_EQ(CaughtAfterHop, "store failed");
      EXPECT_EQ(UncaughtAfterHop.load(), 0);
    }
    EXPECT_EQ(TTestApplication::ReportedMessages().back(), QStringLiteral("store failed"));
  }
}

namespace {
// State of the hook tests: the hook is a plain function.
std::atomic<TFiber *> GRaceFiber{nullptr};
// Set by the fiber's body at its end; the hook waits on it.
std::atomic<bool> GRaceBodyDone{false};
// Selects which thread WaitForTheOtherThread stalls: true stalls the main thread, false stalls a
// pool thread.
std::atomic<bool> GRaceOnMain{true};

// Called through SetLeaveHook with the fiber in question. It acts only for GRaceFiber on the
// chosen kind of thread; all other calls return at once.
void WaitForTheOtherThread(TFiber *Fiber)
{
  // Holds the thread the fiber just left inside its enter step until the other thread has run the fiber
  // to its end and left its own enter step.
  if (Fiber != GRaceFiber.load() || TMainThreadQueue::IsMainThread() != GRaceOnMain.load())
    return;
  // FiberPending() == 1 means that only this stalled thread is still counted, so the other thread
  // has already left.
  while (!(GRaceBodyDone.load() && Fiber->FiberPending() == 1))
    std::this_thread::yield();
}
} // namespace

TEST(TFiber, FinishRunsOnceOnTheLastThreadToLeaveEnter)
{
  // The pool thread enters and ends the fiber before the main thread has left its enter step.
  const int DestroyedBefore = TTestFiber::Destroyed.load();
  GRaceBodyDone.store(false);
  GRaceOnMain.store(true);
  auto *Fiber = new TTestFiber([] {
    TFiber::Current()->SwitchToWorkerThread();
    GRaceBodyDone.store(true);
  });
  Fiber->SetFreeOnTerminate(true);
  GRaceFiber.store(Fiber);
  // The hook is a plain global, so it is set just for this Start and cleared right after.
  TFiber::SetLeaveHook(&WaitForTheOtherThread);
  Fiber->Start(false);
  TFiber::SetLeaveHook(nullptr);
  GRaceFiber.store(nullptr);
  // With the main thread stalled, the pool thread finishes the body first, but the finish is left
  // to the main thread as the last to leave. The fiber is therefore already destroyed, once and on
  // the main thread, when Start returns.
  EXPECT_EQ(TTestFiber::Destroyed.load(), DestroyedBefore + 1);
  EXPECT_TRUE(TTestFiber::DestroyedOnMain.load());
  EXPECT_TRUE(RunMainUntil([] { return TFiber::HopsInFlight() == 0; }));
}

TEST(TFiber, ExceptionOfAFiberFinishedOnAPoolThreadReachesTheMainThread)
{
  // The main thread runs the fiber to its end before the pool thread that queued it has left its enter
  // step: the finish, and the body's exception, fall to the pool thread, which hands it to the main thread.
  for (bool CustomHandler : {false, true}) {
    SCOPED_TRACE(CustomHandler ? "handler set" : "default: raised in the queued call");
    const int DestroyedBefore = TTestFiber::Destroyed.load();
    const size_t ReportedBefore = TTestApplication::Reported.size();
    std::vector<std::pair<std::string, bool>> Handled;
    // With a handler set, the exception goes to the handler on the main thread instead of
    // Reported.
    if (CustomHandler)
      TFiber::SetMainThreadExceptionHandler([&](std::exception_ptr E) {
        Handled.push_back({What(E), TMainThreadQueue::IsMainThread()});
      });
    GRaceBodyDone.store(false);
    // This time a pool thread is stalled, so the main thread runs the rest of the body and the
    // finish falls to that pool thread.
    GRaceOnMain.store(false);
    auto *Fiber = new TTestFiber([] {
      TFiber::Current()->SwitchToWorkerThread();
      TFiber::Current()->SwitchToMainThread();
      GRaceBodyDone.store(true);
      throw Exception(QStringLiteral("late failure"));
    });
    Fiber->SetFreeOnTerminate(true);
    GRaceFiber.store(Fiber);
    TFiber::SetLeaveHook(&WaitForTheOtherThread);
    Fiber->Start(false);
    // Only the default case adds an entry to Reported.
    const size_t Expected = CustomHandler ? ReportedBefore : ReportedBefore + 1;
    ASSERT_TRUE(RunMainUntil([&] {
      // Exactly one of Reported and Handled grows, so their sum is checked.
      return TTestFiber::Destroyed.load() == DestroyedBefore + 1 &&
             TTestApplication::Reported.size() + Handled.size() == ReportedBefore + 1;
    }));
    // Cleared only now: the pool thread sits in the hook until the body has ended.
    TFiber::SetLeaveHook(nullptr);
    GRaceFiber.store(nullptr);
    TFiber::SetMainThreadExceptionHandler(nullptr);
    EXPECT_FALSE(TTestFiber::DestroyedOnMain.load()); // finished on the pool thread
    EXPECT_EQ(TTestApplication::Reported.size(), Expected);
    if (CustomHandler) {
      EXPECT_EQ(Handled, (std::vector<std::pair<std::string, bool>>{{"late failure", true}}));
    } else {
      EXPECT_EQ(TTestApplication::ReportedMessages().back(), QStringLiteral("late failure"));
    }
  }
}

namespace {
// -1 until the hook has seen the fiber parked.
std::atomic<int> GPendingSeenWhileParked{-1};

void WaitUntilParkedOnAPoolThread(TFiber *Fiber)
{
  // Holds the main thread inside its enter step until the fiber it handed to the pool has parked there.
  if (Fiber != GRaceFiber.load() || !TMainThreadQueue::IsMainThread())
    return;
  // Suspended becomes true once the fiber has parked at its Yield on the pool thread.
  while (!Fiber->Suspended())
    std::this_thread::yield();
  GPendingSeenWhileParked.store(Fiber->FiberPending());
}
} // namespace

TEST(TFiber, ParkWhileTheThreadLeftBehindIsStillInsideItsEnterStep)
{
  // The fiber hops to a pool thread and yields there before the main thread has left its enter step: the
  // main thread stays counted until it leaves, and the parked fiber then resumes and finishes normally.
  GPendingSeenWhileParked.store(-1);
  std::atomic<bool> YieldedOnPool{false}, EndedOnMain{false};
  TTestFiber Fiber([&] {
    TFiber::Current()->SwitchToWorkerThread();
    YieldedOnPool.store(IsFiberPoolThread());
    TFiber::Current()->Yield();
    EndedOnMain.store(TMainThreadQueue::IsMainThread());
  });
  GRaceFiber.store(&Fiber);
  TFiber::SetLeaveHook(&WaitUntilParkedOnAPoolThread);
  Fiber.Start(false);
  TFiber::SetLeaveHook(nullptr);
  GRaceFiber.store(nullptr);
  // 1: the main thread was still counted while it sat in its enter step, even though the fiber had
  // parked.
  EXPECT_EQ(GPendingSeenWhileParked.load(), 1);
  EXPECT_TRUE(YieldedOnPool.load());
  EXPECT_TRUE(Fiber.Suspended());
  EXPECT_EQ(Fiber.FiberPending(), 0);
  EXPECT_TRUE(RunMainUntil([] { return TFiber::HopsInFlight() == 0; }));
  // The parked fiber continues after its Yield on the main thread and ends here.
  Fiber.Resume();
  EXPECT_TRUE(EndedOnMain.load());
  EXPECT_FALSE(Fiber.InUse());
  EXPECT_EQ(Fiber.FiberPending(), 0);
  EXPECT_FALSE(Fiber.Suspended());
}

TEST(TFiber, StressThousandFibersHoppingWithExceptions)
{
  // 1000 fibers with 100 trips each, 100000 trips to a pool thread in all.
  constexpr int Fibers = 1000, Trips = 100;
#if defined(__SANITIZE_THREAD__)
  // The thread sanitizer's cost per switch grows with the number of fibers alive at once: the same work
  // runs in waves of a hundred fibers there.
  constexpr int Wave = 100;
#else
  constexpr int Wave = Fibers;
#endif
  const size_t ReportedBefore = TTestApplication::Reported.size();
  std::atomic<int> TripsOnPool{0}, WrongThread{0}, CaughtOnMain{0}, Completed{0};
  int ExpectedCaught = 0;
  // Counts the pairs with (F + T) % 37 == 0, one thrown and caught exception for each.
  for (int F = 0; F < Fibers; ++F)
    for (int T = 0; T < Trips; ++T)
      ExpectedCaught += (F + T) % 37 == 0;
  for (int F = 0; F < Fibers; ++F) {
    // Waits for every hop in flight at the start of each wave; with Wave equal to Fibers this
    // happens only at F = 0.
    if (F % Wave == 0) {
      ASSERT_TRUE(RunMainUntil([] { return TFiber::HopsInFlight() == 0; }));
    }
    TEventFiber::RerunInFiber(nullptr, [&, F](QObject *) {
      for (int T = 0; T < Trips; ++T) {
        try {
          TWorkerThreadScope Worker;
          if (!IsFiberPoolThread())
            WrongThread.fetch_add(1);
          // Every fifth trip also hops from the pool thread to the pool again.
          if (T % 5 == 0)
            TFiber::Current()->SwitchToWorkerThread(); // from one pool thread to the pool again
          TripsOnPool.fetch_add(1);
          if ((F + T) % 37 == 0)
            throw Exception(QStringLiteral("trip failed"));
        } catch (const Exception &) {
          // The catch runs after the Worker destructor has brought the fiber back, and
          // uncaught_exceptions() == 0 shows that the unwinding is over.
          if (TMainThreadQueue::IsMainThread() && std::uncaught_exceptions() == 0)
            CaughtOnMain.fetch_add(1);
        }
        if (!TMainThreadQueue::IsMainThread())
          WrongThread.fetch_add(1);
      }
      Completed.fetch_add(1);
      // The fibers with F % 10 == 0, 100 of the 1000, throw from the handler, so Reported grows by
      // Fibers / 10.
      if (F % 10 == 0)
        throw Exception(QStringLiteral("fiber failed"));
    });
  }
  ASSERT_TRUE(RunMainUntil([&] {
    return TFiber::HopsInFlight() == 0 && TTestApplication::Reported.size() == ReportedBefore + Fibers / 10;
  }));
  EXPECT_EQ(TripsOnPool.load(), Fibers * Trips);
  EXPECT_EQ(CaughtOnMain.load(), ExpectedCaught);
  EXPECT_EQ(Completed.load(), Fibers);
  EXPECT_EQ(WrongThread.load(), 0);
  // Every new entry must be a fiber's own failure; the trip exceptions were all caught.
  for (size_t I = ReportedBefore; I < TTestApplication::Reported.size(); ++I)
    EXPECT_EQ(TTestApplication::ReportedMessages()[I], QStringLiteral("fiber failed"));
}

TEST(TFiber, FreeFiberPoolLetsARunningFiberCompleteAndSignalsClosing)
{
  std::atomic<bool> OnWorker{false}, MainStepRan{false};
  TEventFiber::RerunInFiber(nullptr, [&](QObject *) {
    {
      TWorkerThreadScope Worker;
      OnWorker.store(true);
      while (!FiberPoolClosing()) // long work that ends early when the program closes
        std::this_thread::yield();
    }
    MainStepRan.store(TMainThreadQueue::IsMainThread());
  });
  while (!OnWorker.load())
    std::this_thread::yield();
  FreeFiberPool(); // the main-thread step runs during the wait
  EXPECT_TRUE(MainStepRan.load());
  EXPECT_EQ(FiberPool, nullptr);
  EXPECT_EQ(TFiber::HopsInFlight(), 0);
  // The pool is made again so the tests that follow have one.
  CreateFiberPool();
  EXPECT_FALSE(FiberPoolClosing());
}

namespace {
// noinline and a volatile 1 KB array keep each call in a real stack frame of at least 1 KB, so the
// recursion uses memory at each level.
[[gnu::noinline]] int UseStack(int Depth)
{
  volatile char Block[1024];
  Block[0] = static_cast<char>(Depth);
  if (Depth > 100000) // far beyond the fiber's stack
    return Block[0];
  return UseStack(Depth + 1) + Block[0];
}
} // namespace

TEST(TFiberDeathTest, StackOverflowStopsAtTheGuardPage)
{
  // Running off the fiber's stack ends the program at once instead of overwriting the memory below it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // An empty pattern accepts any output, so only the death itself is checked. The threadsafe style
  // runs the statement in a new run of the test binary rather than in a fork of this process and
  // its threads.
  EXPECT_DEATH(
      {
        TTestFiber Fiber([] { UseStack(0); });
        Fiber.Start(false);
      },
      "");
}
