// The day's first hour of engine ticks on a microcontroller, under qemu:
// the two hashes of `day_hash --hour` (tests/engine/tick_hashes.h), printed
// through semihosting as "hour <hash>" and "hour_blade <hash>".
#include "cmake/cortex-m/semihosting.h"
#include "tests/engine/tick_hashes.h"

int ProgramMain() {
  using namespace gyrodial;
  const test::TickHashes h = test::HashTicks(test::kTicksPerHour);
  cortex_m::Write("hour ");
  cortex_m::WriteHex64(h.day);
  cortex_m::Write("\nhour_blade ");
  cortex_m::WriteHex64(h.blade);
  cortex_m::Write("\n");
  return 0;
}
