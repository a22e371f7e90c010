// tests/engine/day_hash.cpp on a microcontroller, under qemu: one simulated
// day of engine ticks reduced to its two hashes (tests/engine/tick_hashes.h),
// printed through semihosting as "day <hash>" and "blade <hash>"; with
// --hour (qemu's -append) the day's first hour alone, "hour <hash>" and
// "hour_blade <hash>".
#include <cstring>

#include "cmake/cortex-m/semihosting.h"
#include "tests/engine/tick_hashes.h"

int ProgramMain() {
  using namespace gyrodial;
  // The kernel's name, then -append's words: --hour or nothing.
  char line[512];
  constexpr char kHour[] = " --hour";
  const size_t size = cortex_m::CommandLine(line, sizeof line) ? std::strlen(line) : 0;
  const bool hour =
      size >= sizeof kHour - 1 && std::strcmp(line + size - (sizeof kHour - 1), kHour) == 0;
  const test::TickHashes h = test::HashTicks(hour ? test::kTicksPerHour : test::kTicksPerDay);
  cortex_m::Write(hour ? "hour " : "day ");
  cortex_m::WriteHex64(h.day);
  cortex_m::Write(hour ? "\nhour_blade " : "\nblade ");
  cortex_m::WriteHex64(h.blade);
  cortex_m::Write("\n");
  return 0;
}
