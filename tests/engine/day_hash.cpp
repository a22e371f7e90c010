// One simulated day of engine ticks, reduced to two 64-bit hashes.
//
// From 07:05:03 (client 300 x 298, hub 150, 149) the program runs the
// 17,280,000 ticks of a day, each AdvanceClock then ComposeColumn, with Set
// Time at three fixed ticks (one of them just before midnight). It prints
//   day <hash>    of every field of ClockState after every tick, and
//   blade <hash>  of the blade points at every tick's RotorAngle: radii 0,
//                 5, ..., 100 (the LED boundaries) and 110 (the tip mark).
// Every value is serialised little-endian by hand (doubles as their bit
// patterns, the blade's x and y as int32), field by field in declaration
// order, so that every platform hashes the same bytes. A tick's bytes are
// padded with zeros to a multiple of 8 and read as little-endian 64-bit
// words w; each hash starts at 0xcbf29ce484222325 and takes every word as
//   h = (h xor w) * 0x100000001b3 mod 2^64,  then  h = h xor (h >> 32)
// (FNV-1a over words, the shift folding the high bits back down). Words
// rather than bytes keep a day's hashing to about a second.
//
// With --x87-53 the x87 is first left at 53-bit precision, as a Windows
// host leaves it; the hashes must not change (x86 only).
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/blade.h"
#include "engine/clock_state.h"
#include "engine/column.h"
#include "numeric/bit_cast.h"
#include "tests/numeric/x87_host_precision.h"

namespace {

using namespace gyrodial;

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
constexpr TimeSet kTimeSets[] = {
    {4'000'000, 23, 59, 58, 0},
    {9'000'000, 3, 10, 20, 500},
    {14'000'000, 12, 0, 0, 999},
};

}  // namespace

int main(int argc, char** argv) {
  const std::string usage = "usage: day_hash [--x87-53]\n";
  if (argc > 2 || (argc == 2 && std::string(argv[1]) != "--x87-53")) {
    std::fputs(usage.c_str(), stderr);
    return 2;
  }
  if (argc == 2) {
    if (!gyrodial::test::kX87HostPrecisionAvailable) {
      std::fputs("day_hash: --x87-53 needs an x86 host\n", stderr);
      return 2;
    }
    gyrodial::test::SetX87HostPrecision53();
  }
  ClockState c{};
  InitClock(c, 7, 5, 3, 0, 300, 298);
  uint64_t day = kHashStart, blade = kHashStart;
  Bytes dayBytes(day), bladeBytes(blade);
  const TimeSet* next = kTimeSets;
  for (int tick = 1; tick <= kTicksPerDay; ++tick) {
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
  std::printf("day %016" PRIx64 "\nblade %016" PRIx64 "\n", day, blade);
  return 0;
}
