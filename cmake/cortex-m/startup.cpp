// The start of a bare-metal test program: the vector table, and the reset
// handler that readies memory, calls the program's ProgramMain and exits
// with its status through semihosting. A fault ends the program with status 3 rather than hanging
// the emulator. The static constructors run before ProgramMain: the engine's
// and the firmware's programs have none (sections.ld refuses them), a test
// program of GoogleTest registers its tests by them.
#include <cstdint>
#include <cstring>

#include "cmake/cortex-m/semihosting.h"

extern "C" {
// From sections.ld.
extern uint32_t __data_image[], __data_start[], __data_end[], __bss_start[], __bss_end[];
extern uint32_t __stack_top[];
extern void (*const __init_array_start[])();
extern void (*const __init_array_end[])();
[[noreturn]] void Reset();
}

// Each program defines it: main itself may not be called in C++.
int ProgramMain();

namespace {

[[noreturn]] void Fault() {
  gyrodial::cortex_m::Write("fault\n");
  gyrodial::cortex_m::Exit(3);
}

using Handler = void (*)();

// The initial stack pointer, then the system exceptions: reset, NMI, hard
// fault, and on ARMv7-M the memory, bus and usage faults; the reserved and
// unused entries stay 0.
struct VectorTable {
  uint32_t* stack;
  Handler handlers[15];
};
__attribute__((section(".vectors"), used))
const VectorTable kVectors = {__stack_top, {Reset, Fault, Fault, Fault, Fault, Fault}};

}  // namespace

void Reset() {
  const auto dataBytes =
      reinterpret_cast<uintptr_t>(__data_end) - reinterpret_cast<uintptr_t>(__data_start);
  std::memcpy(__data_start, __data_image, dataBytes);
  const auto bssBytes =
      reinterpret_cast<uintptr_t>(__bss_end) - reinterpret_cast<uintptr_t>(__bss_start);
  std::memset(__bss_start, 0, bssBytes);
#if defined(__ARM_FP)
  // The FPU's coprocessors 10 and 11, full access, before any floating-point
  // instruction (the hardware float ABI passes doubles in its registers).
  auto* const cpacr = reinterpret_cast<volatile uint32_t*>(0xE000ED88);
  *cpacr = *cpacr | (0xFu << 20);
  __asm__ __volatile__("dsb\n isb" ::: "memory");
#endif
  for (auto* constructor = __init_array_start; constructor != __init_array_end; ++constructor)
    (*constructor)();
  gyrodial::cortex_m::Exit(ProgramMain());
}
