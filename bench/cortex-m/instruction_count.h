// Counting instructions under qemu-system-arm -icount shift=0: SysTick
// counts the processor's clock, which icount ties to the instructions run;
// a loop of known length gives the instructions per count, so the board's
// clock rate need not be known. For the Cortex-M benchmarks.
#pragma once

#include <cstdint>

#include "cmake/cortex-m/semihosting.h"

namespace gyrodial::bench {

// SysTick: control, reload and current value registers.
volatile uint32_t* const kSysTick = reinterpret_cast<volatile uint32_t*>(0xE000E010);

inline void StartSysTick() {
  kSysTick[1] = 0x00FFFFFF;
  kSysTick[2] = 0;
  kSysTick[0] = 5;  // the processor's clock, no interrupt, on
}
// Counts elapsed since `start` (SysTick counts down, 24 bits).
inline uint32_t Since(uint32_t start) {
  return (start - kSysTick[2]) & 0x00FFFFFF;
}

// 2 instructions an iteration (subs, bne), 3 for the loop's set-up.
__attribute__((noinline)) inline void KnownLoop(uint32_t iterations) {
  __asm__ __volatile__(
      "1: subs %0, %0, #1\n"
      "   bne 1b\n"
      : "+l"(iterations)
      :
      : "cc");
}

// Writes `what`, the number in decimal, then `end`.
inline void WriteNumber(const char* what, uint64_t value, const char* end = "\n") {
  char digits[21];
  int n = 20;
  digits[n] = 0;
  do {
    digits[--n] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  gyrodial::cortex_m::Write(what);
  gyrodial::cortex_m::Write(&digits[n]);
  gyrodial::cortex_m::Write(end);
}

// The instructions per SysTick count, in 1/1000, from the known loop.
inline uint64_t MilliInstructionsPerCount() {
  constexpr uint32_t kLoop = 100'000;
  const uint32_t t = kSysTick[2];
  KnownLoop(kLoop);
  return uint64_t{2 * kLoop} * 1000 / Since(t);
}

}  // namespace gyrodial::bench
