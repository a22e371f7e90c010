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
// host leaves it; the hashes must not change (x86 only). With --hour it runs
// the day's first hour alone (720,000 ticks, before any Set Time) and prints
// "hour" and "hour_blade": what a microcontroller too slow for a day under
// its emulator checks (tests/engine/hour_hash.expected).
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/engine/tick_hashes.h"
#include "tests/numeric/x87_host_precision.h"

int main(int argc, char** argv) {
  const std::string usage = "usage: day_hash [--x87-53] [--hour]\n";
  bool x87At53 = false, hour = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--x87-53") {
      x87At53 = true;
    } else if (arg == "--hour") {
      hour = true;
    } else {
      std::fputs(usage.c_str(), stderr);
      return 2;
    }
  }
  if (x87At53) {
    if (!gyrodial::test::kX87HostPrecisionAvailable) {
      std::fputs("day_hash: --x87-53 needs an x86 host\n", stderr);
      return 2;
    }
    gyrodial::test::SetX87HostPrecision53();
  }
  using namespace gyrodial::test;
  const TickHashes h = HashTicks(hour ? kTicksPerHour : kTicksPerDay);
  std::printf("%s %016" PRIx64 "\n%s %016" PRIx64 "\n", hour ? "hour" : "day", h.day,
              hour ? "hour_blade" : "blade", h.blade);
  return 0;
}
