// What the engine costs a firmware, under qemu-system-arm -icount shift=0:
// instructions per 5 ms tick (AdvanceTime), per column at an angle
// (ComposeColumnAt) and per revolution table (BuildRevolution) of 128, 240,
// 360 and 500 columns, through the
// C interface alone, as a firmware in C would link it (no blade, no sine).
// SysTick counts the processor's clock, which qemu's icount ties to the
// instructions run; a loop of known length first gives the instructions
// per SysTick count, so the board's clock rate need not be known.
// Run: qemu-system-arm -M microbit -global nrf51-soc.sram-size=32768 -icount shift=0
//      -nographic -monitor none -serial none -semihosting-config enable=on,target=native
//      -kernel engine_cost.elf
// (the micro:bit's memory map given 32 KB of RAM, cmake/cortex-m/microbit-32k.ld).
#include <cstdint>

#include "bench/cortex-m/instruction_count.h"
#include "cmake/cortex-m/semihosting.h"
#include "engine/gyrodial_c.h"

namespace {

using namespace gyrodial::bench;

constexpr uint32_t kRevolutions[] = {128, 240, 360, 500};
gd_column table[500];
gd_clock clock;

}  // namespace

int ProgramMain() {
  StartSysTick();
  const uint64_t milli = MilliInstructionsPerCount();

  gd_init(&clock, 10, 8, 30, 0);
  constexpr uint32_t kTicks = 2'000;
  uint32_t t = kSysTick[2];
  for (uint32_t i = 0; i < kTicks; ++i) gd_tick(&clock);
  const uint32_t tickCounts = Since(t);

  constexpr uint32_t kComposes = 1'000;
  int16_t leds[GD_LED_COUNT];
  t = kSysTick[2];
  for (uint32_t i = 0; i < kComposes; ++i) gd_compose(&clock, gd_column_angle(i, kComposes), leds);
  const uint32_t composeCounts = Since(t);

  WriteNumber("instructions per SysTick count x1000: ", milli);
  WriteNumber("instructions per tick: ", tickCounts * milli / 1000 / kTicks);
  WriteNumber("instructions per column at an angle (with its angle): ",
              composeCounts * milli / 1000 / kComposes);
  for (const uint32_t n : kRevolutions) {
    t = kSysTick[2];
    gd_build_revolution(&clock, table, n);
    const uint32_t revolutionCounts = Since(t);
    const uint64_t instructions = revolutionCounts * milli / 1000;
    WriteNumber("instructions per revolution of ", n, " columns: ");
    WriteNumber("", instructions, ", ");
    WriteNumber("", instructions / n, " a column\n");
  }
  return 0;
}
