// The embedded interface on a microcontroller, against the simulator built
// for it: a clock kept by AdvanceTime beside one kept by AdvanceClock, the
// same time to the bit and the same column at the simulated angle at every
// tick; and a revolution's table built through the C interface, each column
// the simulator's at its angle. Prints what differs first and exits 1.
#include <cstring>

#include "cmake/cortex-m/semihosting.h"
#include "engine/embedded.h"
#include "tests/cortex-m/revolution_c.h"

namespace {

using namespace gyrodial;

bool SameTime(const ClockState& a, const ClockState& b) {
  return std::memcmp(&a.ClockSeconds, &b.ClockSeconds, sizeof(double)) == 0 &&
         std::memcmp(&a.SecondAngle, &b.SecondAngle, 3 * sizeof(double)) == 0 &&
         std::memcmp(&a.Sec, &b.Sec, 3 * sizeof(uint32_t)) == 0 &&
         std::memcmp(&a.SecUnits, &b.SecUnits, 6 * sizeof(uint32_t)) == 0;
}

bool SameColumn(const int16_t (&a)[kLedCount], const int16_t (&b)[kLedCount]) {
  return std::memcmp(a, b, sizeof a) == 0;
}

int Fail(const char* what, uint32_t at) {
  cortex_m::Write(what);
  cortex_m::Write(" differs at ");
  cortex_m::WriteHex64(at);
  cortex_m::Write("\n");
  return 1;
}

constexpr uint32_t kColumns = 128;  // 5.6 KB: the micro:bit has 16 KB of RAM
gd_column table[kColumns];

}  // namespace

int ProgramMain() {
  ClockState sim{}, emb{};
  InitClock(sim, 23, 59, 58, 0, 300, 298);
  InitClock(emb, 23, 59, 58, 0, 0, 0);
  for (uint32_t tick = 1; tick <= 1'000; ++tick) {  // across midnight
    AdvanceClock(sim);
    AdvanceTime(emb);
    ComposeColumn(sim);
    int16_t leds[kLedCount];
    ComposeColumnAt(emb, sim.RotorAngle, leds);
    if (!SameTime(sim, emb)) return Fail("time", tick);
    if (!SameColumn(leds, sim.LedState)) return Fail("column", tick);
  }

  constexpr uint32_t kTicks = 250;  // into the next second
  const uint32_t second = RevolutionFromC(table, kColumns, kTicks);
  ClockState c{};
  InitClock(c, 12, 34, 56, 0, 300, 298);
  for (uint32_t t = 0; t < kTicks; ++t) AdvanceClock(c);
  if (second != 12 * 3600 + 34 * 60 + 57) return Fail("second", second);
  uint32_t litColumns = 0;
  for (uint32_t k = 0; k < kColumns; ++k) {
    c.RotorAngle = ColumnAngle(k, kColumns);
    ComposeColumn(c);
    uint32_t lit = 0;
    for (uint32_t i = 0; i < kLedCount; ++i) lit |= uint32_t{c.LedState[i] != 0} << i;
    if (!SameColumn(table[k].codes, c.LedState) || table[k].lit != lit)
      return Fail("revolution column", k);
    litColumns += lit != 0;
  }
  if (litColumns == 0) return Fail("an empty revolution", 0);
  cortex_m::Write("embedded: as the simulator\n");
  return 0;
}
