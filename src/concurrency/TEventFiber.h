#pragma once

#include "TFiber.h"

#include <functional>

class QObject;

// An event handler bound to its object, called with the sender of the event.
using TNotifyEvent = std::function<void(QObject *Sender)>;

// A fiber whose body is one call of an event handler. RerunInFiber runs a handler again inside a new fiber,
// which is how a handler moves part of its work to a pool thread:
//
//   void TMainForm::Btn_RefreshDataClick(QObject *Sender)
//   {
//     if (TEventFiber::RerunInFiber(Sender, this, &TMainForm::Btn_RefreshDataClick))
//       return;                                   // the second invocation, in the fiber, does the work
//     Btn_RefreshData->setEnabled(false);         // main thread
//     {
//       TWorkerThreadScope Worker;                // pool thread until the end of the block, and back on
//       for (...) {                               // the main thread after it, also on an exception
//         if (FiberPoolClosing())                 // the program is closing: stop early
//           break;
//         ... read from the store ...             // pool thread
//         TFiber::Current()->SwitchToMainThread();
//         ... update widgets ...                  // main thread
//         TFiber::Current()->SwitchToWorkerThread();
//       }
//     }
//     Btn_RefreshData->setEnabled(true);          // main thread
//   }
//
// An exception that ends the handler is raised on the main thread from the queued call that was running the
// fiber (or from RerunInFiber itself when the handler never left the main thread), so the application
// object's exception handling (an overridden notify) reports it like any exception of an event handler.
//
// Main thread (or any thread that handles events); the fiber frees itself when the handler has returned.
class TEventFiber : public TFiber {
public:
  // Stores the sender and the handler, then starts the fiber: parked when Suspended, else at once.
  void Run(QObject *Sender, TNotifyEvent FiberEvent, bool Suspended);

  // Runs Event(Sender) again inside a new, self-freeing fiber on the calling thread, until the fiber first
  // leaves the thread or ends, and returns true. Returns false, creating nothing, when the caller already
  // runs inside a fiber. An exception that ends the handler before it leaves the thread is raised here.
  static bool RerunInFiber(QObject *Sender, TNotifyEvent Event);

  // The same for a member function handler of Object.
  template <class T> static bool RerunInFiber(QObject *Sender, T *Object, void (T::*Handler)(QObject *))
  {
    return RerunInFiber(Sender, [Object, Handler](QObject *S) { (Object->*Handler)(S); });
  }

protected:
  void Execute() override;

private:
  TNotifyEvent FFiberEvent;
  QObject *FSender = nullptr;
};
