// A simulated hour of the main form's drawing, reduced to one 64-bit hash
// per resolution: the same pixels on every target.
//
// At 100 % and at 150 % (96 and 144 dpi) the program makes the main form on
// the tests' headless backend, starts its clock at 23:40:00 and runs the
// 720,000 ticks of an hour as the timer would (GDTimerTimer), with Set Time
// to 23:58:00.500 from the picker just before tick 300,000, so that the hour
// crosses midnight. After every 1,000th tick the whole surface is hashed,
// row after row: its pixels (0xffRRGGBB, the background 0xffefefef) taken
// two at a time as little-endian 64-bit words w (a row of odd width ends
// in a word padded with zeros), each hash starting at 0xcbf29ce484222325
// and taking every word as h = (h xor w) * 0x100000001b3 mod 2^64, then
// h = h xor (h >> 32). It prints
//   drawing_96 <hash>
//   drawing_144 <hash>
#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "tests/toolkit/headless_backend.h"
#include "ui/gdmain.h"
#include "ui/toolkit/application.h"

namespace {

constexpr uint64_t kHashStart = 0xcbf29ce484222325;
constexpr uint64_t kPrime = 0x100000001b3;
constexpr int kTicks = 720'000;
constexpr int kSetTimeTick = 300'000;

void Fold(uint64_t& h, uint64_t word) {
  h = (h ^ word) * kPrime;
  h ^= h >> 32;
}

uint64_t DrawnHour(int32_t dpi) {
  headless::Backend().nextDpi = dpi;
  TGDForm form(toolkit::Application);
  form.GDTimer->SetEnabled(false);
  gyrodial::InitClock(form.Clock, 23, 40, 0, 0, form.ClientWidth(), form.ClientHeight());
  uint64_t h = kHashStart;
  for (int tick = 1; tick <= kTicks; ++tick) {
    if (tick == kSetTimeTick) {
      form.DateTimePicker1->SetTime((23 * 3600 + 58 * 60 + 0.5) / 86400);
      form.SetTimeButton->Click();
    }
    form.GDTimerTimer(nullptr);
    if (tick % 1000 != 0) continue;
    const toolkit::PixelBuffer s = form.Surface();
    for (int32_t y = 0; y < s.height; ++y) {
      const uint32_t* row = s.pixels + static_cast<size_t>(y) * s.stride;
      for (int32_t x = 0; x < s.width; x += 2)
        Fold(h, row[x] | (x + 1 < s.width ? uint64_t{row[x + 1]} << 32 : 0));
    }
  }
  return h;
}

}  // namespace

int main() {
  toolkit::Application->Initialize();
  for (const int32_t dpi : {96, 144})
    std::printf("drawing_%d %016" PRIx64 "\n", dpi, DrawnHour(dpi));
  toolkit::Application->Terminate();
  return 0;
}
