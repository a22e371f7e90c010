// One run of engine ticks reduced to two 64-bit hashes, as day_hash and its
// bare-metal twin (tests/cortex-m/day_hash.cpp) compute it (the hashing is
// described in day_hash.cpp).
//
// From 07:05:03 (client 300 x 298) HashTicks runs the given number of ticks,
// each AdvanceClock then ComposeColumn, with Set Time before the ticks of
// kTimeSets that it reaches. Standard library headers only, no allocation:
// it runs on a microcontroller too.
#pragma once

#include <cstdint>
#include <iterator>

#include "engine/blade.h"
#include "engine/clock_state.h"
#include "engine/column.h"
#include "numeric/bit_cast.h"

namespace gyrodial::test {

// Packs one tick's bytes into little-endian words as they come and folds
// each full word into the hash; End() pads the last word with zeros.
class Bytes {
 public:
  explicit Bytes(uint64_t& h) : h_(h) {}
  void Unsigned(uint64_t v, int bytes) {  // bytes: 2, 4 or 8
    if (bytes < 8) v &= (uint64_t{1} << (8 * bytes)) - 1;
    word_ |= v << (8 * fill_);
    fill_ += bytes;
    if (fill_ < 8) return;
    const int spill = fill_ - 8;  // bytes of v that did not fit
    Fold();
    if (spill > 0) word_ = v >> (8 * (bytes - spill));
    fill_ = spill;
  }
  void U16(uint16_t v) { Unsigned(v, 2); }
  void I16(int16_t v) { Unsigned(static_cast<uint16_t>(v), 2); }
  void U32(uint32_t v) { Unsigned(v, 4); }
  void I32(int32_t v) { Unsigned(static_cast<uint32_t>(v), 4); }
  void F64(double v) { Unsigned(BitCast<uint64_t>(v), 8); }
  void End() {
    if (fill_ != 0) Fold();
    fill_ = 0;
  }

 private:
  void Fold() {
    h_ = (h_ ^ word_) * 0x100000001b3u;
    h_ ^= h_ >> 32;
    word_ = 0;
  }
  uint64_t& h_;
  uint64_t word_ = 0;
  int fill_ = 0;
};

constexpr uint64_t kHashStart = 0xcbf29ce484222325u;

void HashState(Bytes& h, const ClockState& c) {
  for (int16_t led : c.LedState) h.I16(led);
  for (double v :
       {c.TimeStep, c.RotorAngle, c.PrevRotorAngle, c.RotorSpeed, c.ClockSeconds, c.SecondAngle,
        c.MinuteAngle, c.HourAngle, c.ColumnScale, c.GlyphSpan, c.SecUnitsAngle, c.SecTensAngle,
        c.MinUnitsAngle, c.MinTensAngle, c.HourUnitsAngle, c.HourTensAngle, c.ColonAngle})
    h.F64(v);
  for (uint16_t v : {c.DecHour, c.DecMin, c.DecSec, c.DecMSec}) h.U16(v);
  for (uint32_t v : {c.Sec, c.Min, c.Hour, c.SecondHandLen, c.MinuteHandLen, c.HourHandLen,
                     c.DigitBase, c.CenterX, c.CenterY, c.LedPitch, c.SecUnits, c.SecTens,
                     c.MinUnits, c.MinTens, c.HourUnits, c.HourTens})
    h.U32(v);
}

void HashBlade(Bytes& h, const ClockState& c) {
  const BladeDirection blade(c.RotorAngle);
  for (uint32_t r = 0; r <= 110; r += 5) {
    if (r == 105) continue;  // between the last LED and the tip mark's end
    const BladePointXY p = BladePoint(blade, c.CenterX, c.CenterY, r);
    h.I32(p.x);
    h.I32(p.y);
  }
}

struct TimeSet {
  int tick;  // Set Time runs just before this tick
  uint16_t hour, min, sec, msec;
};

constexpr int kTicksPerDay = 17'280'000;
constexpr int kTicksPerHour = 720'000;
constexpr TimeSet kTimeSets[] = {
    {4'000'000, 23, 59, 58, 0},
    {9'000'000, 3, 10, 20, 500},
    {14'000'000, 12, 0, 0, 999},
};

struct TickHashes {
  uint64_t day, blade;
};

inline TickHashes HashTicks(int ticks) {
  ClockState c{};
  InitClock(c, 7, 5, 3, 0, 300, 298);
  TickHashes h{kHashStart, kHashStart};
  Bytes dayBytes(h.day), bladeBytes(h.blade);
  const TimeSet* next = kTimeSets;
  for (int tick = 1; tick <= ticks; ++tick) {
    if (next != std::end(kTimeSets) && next->tick == tick) {
      SetClockTime(c, next->hour, next->min, next->sec, next->msec);
      ++next;
    }
    AdvanceClock(c);
    ComposeColumn(c);
    HashState(dayBytes, c);
    dayBytes.End();
    HashBlade(bladeBytes, c);
    bladeBytes.End();
  }
  return h;
}

}  // namespace gyrodial::test
