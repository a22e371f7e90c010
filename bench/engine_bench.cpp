// One tick of the engine: AdvanceClock then ComposeColumn, in ns per tick;
// and the blade's direction (its sine and cosine) and one blade point.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/blade.h"
#include "engine/clock_state.h"
#include "engine/column.h"

namespace {

void BM_EngineTick(benchmark::State& state) {
  gyrodial::ClockState c{};
  gyrodial::InitClock(c, 10, 8, 30, 0, 300, 298);
  for (auto _ : state) {
    gyrodial::AdvanceClock(c);
    gyrodial::ComposeColumn(c);
    benchmark::DoNotOptimize(c.LedState);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineTick);

// The rotor angles of successive ticks, one per iteration.
void BM_BladeDirection(benchmark::State& state) {
  gyrodial::ClockState c{};
  gyrodial::InitClock(c, 10, 8, 30, 0, 300, 298);
  std::vector<double> angles(4096);
  for (double& a : angles) {
    gyrodial::AdvanceClock(c);
    a = c.RotorAngle;
  }
  std::size_t i = 0;
  for (auto _ : state) {
    const gyrodial::BladeDirection blade(angles[i]);
    benchmark::DoNotOptimize(blade);
    i = (i + 1) % angles.size();
  }
}
BENCHMARK(BM_BladeDirection);

void BM_BladePoint(benchmark::State& state) {
  const gyrodial::BladeDirection blade(0.016231562043547264);
  uint32_t r = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(gyrodial::BladePoint(blade, 150, 149, r));
    r = (r + 5) % 115;
  }
}
BENCHMARK(BM_BladePoint);

}  // namespace

BENCHMARK_MAIN();
