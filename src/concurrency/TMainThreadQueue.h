#pragma once

#include <functional>

// The queue of calls for the application's main thread: Qt's queued invocation on the application object,
// so the calls also run inside modal dialogs and message boxes. Any thread may queue; WaitUntil is for the
// main thread only, when it must block on other threads and still run what they queue for it.
class TMainThreadQueue {
public:
  // Appends Call; it runs on the main thread when that thread next handles events. Raises an Exception when
  // there is no application object.
  static void Queue(std::function<void()> Call);
  // True when the calling thread is the application's main thread.
  static bool IsMainThread();
  // Runs the calls queued for the main thread until Done returns true, sleeping while nothing comes in.
  // Another thread that makes Done true without queueing a call must call Wake afterwards.
  static void WaitUntil(const std::function<bool()> &Done);
  static void Wake();
  // Runs the calls queued so far, without waiting.
  static void RunQueued();
};
