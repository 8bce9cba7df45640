#include "FiberSwitch.h"

#include <cstdint>

#if !defined(__x86_64__)
#error "Fiber stack switching is implemented for x86-64 only."
#endif

void *snippora_prepare_stack(void *Top, void (*Entry)(void *Arg, void *Value), void *Arg)
{
  // The frame snippora_switch_context pops: control word slot, r15, r14, r13, r12, rbx, rbp, return address.
  auto *Slot = static_cast<std::uint64_t *>(Top) - 8;
  const std::uint64_t ControlWords = 0x1F80u | (std::uint64_t{0x037F} << 32); // MXCSR and x87 defaults
  Slot[0] = ControlWords;
  Slot[1] = 0;                                      // r15
  Slot[2] = 0;                                      // r14
  Slot[3] = reinterpret_cast<std::uint64_t>(Entry); // r13
  Slot[4] = reinterpret_cast<std::uint64_t>(Arg);   // r12
  Slot[5] = 0;                                      // rbx
  Slot[6] = 0;                                      // rbp
  Slot[7] = reinterpret_cast<std::uint64_t>(&snippora_fiber_trampoline);
  return Slot;
}
