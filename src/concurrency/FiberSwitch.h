#pragma once

// The machine-level stack switch used by TFiber (FiberSwitch_<arch>.S). Internal to the concurrency folder.

#include <cstddef>

extern "C" {
// Saves the callee-saved registers and the floating-point control state on the current stack, stores the
// stack pointer in *SaveSp, loads LoadSp and restores what was saved there, then returns Value to the
// caller of the switch that saved LoadSp. To the caller it looks like an ordinary call that returns later.
void *snippora_switch_context(void **SaveSp, void *LoadSp, void *Value);
// First resume point of a new stack: calls Entry(Arg, Value) with Entry, Arg taken from the registers
// placed by snippora_prepare_stack. Entry must never return.
void snippora_fiber_trampoline();
}

// Prepares a new stack whose top is Top (16-byte aligned) so that switching to the returned stack pointer
// calls Entry(Arg, Value), Value being what the switch passed.
void *snippora_prepare_stack(void *Top, void (*Entry)(void *Arg, void *Value), void *Arg);
