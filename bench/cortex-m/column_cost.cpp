// What the column interrupt costs on the micro:bit's Cortex-M0 (ARMv6-M),
// under qemu-system-arm -icount shift=0: the emulated board's handler
// (its event cleared, gd_fw_column: the column looked up, the LEDs written,
// the next column's compare armed) without the emulator's column record,
// averaged over a revolution's columns, and the index interrupt's. The
// budget is 200 instructions a column.
// Run: qemu-system-arm -M microbit -icount shift=0 -nographic -monitor none
//      -serial none -semihosting-config enable=on,target=native -kernel column_cost.elf
#include "bench/cortex-m/instruction_count.h"
#include "firmware/board.h"
#include "firmware/boards/qemu-microbit/nrf51.h"
#include "firmware/core/rotor.h"
#include "firmware/firmware.h"

using namespace gyrodial::nrf51;

extern "C" {
void board_start(void) {}
uint32_t board_now(void) {
  return Now();
}
int board_column_at(uint32_t at) {
  return ArmColumn(at);
}
void board_leds(uint32_t lit) {
  ShowLeds(lit);
}
void board_idle(void) {}
void board_note_table(uint32_t, uint32_t) {}
void board_note_time_set(uint32_t, uint32_t) {}
}

int ProgramMain() {
  using namespace gyrodial::bench;
  StartSysTick();
  const uint64_t milli = MilliInstructionsPerCount();
  StartTimer(kTimer0);
  // A revolution of 25 ms (40 a second) measured: two pulses 25,000 us apart.
  gd_fw_index();
  while (Now() < 25'000) {
  }
  uint32_t t = kSysTick[2];
  gd_fw_index();
  const uint32_t indexCounts = Since(t);
  // Each column once, as its interrupt would come: the calls are far
  // quicker than the columns' 49 us, so each finds its next column ahead.
  constexpr uint32_t kCalls = gyrodial::firmware::kColumns;
  t = kSysTick[2];
  for (uint32_t i = 0; i < kCalls; ++i) {
    ClearColumnEvent();
    gd_fw_column();
  }
  const uint32_t columnCounts = Since(t);
  WriteNumber("instructions per column interrupt: ", columnCounts * milli / 1000 / kCalls);
  WriteNumber("instructions per index interrupt (with its column 0): ", indexCounts * milli / 1000);
  return 0;
}
