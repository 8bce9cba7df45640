#pragma once

class TThreadPool;

// The one pool of worker threads that fibers hop to. Created by the program entry before the first window
// and freed after the event loop has ended, both on the main thread.
extern TThreadPool *FiberPool;

// Creates FiberPool with PoolSize workers (4 for the program).
void CreateFiberPool(int PoolSize = 4);

// Waits, running the calls queued for the main thread, until no fiber is queued to the pool or the main
// thread or running on a pool thread, so that a fiber moving between them completes (its pool-thread steps,
// then its main-thread steps); then stops the workers and frees FiberPool. Parked fibers, and fibers that
// other threads run, are not waited for; a fiber queued to the pool after it is gone is never resumed. An exception raised by a main-thread step during the wait is raised
// again at the end. Main thread, outside any fiber.
void FreeFiberPool();

// True from the start of FreeFiberPool: long fiber work can check it and end early, so that closing the
// program during such work is quick.
bool FiberPoolClosing();
