// One tick of the engine: AdvanceClock then ComposeColumn, in ns per tick.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/clock_state.h"
#include "engine/column.h"
#include "engine/glyphs.h"

namespace {

struct Discard : gyrodial::TextHolder {
  void Append(const std::string&) override {}
};

void BM_EngineTick(benchmark::State& state) {
  Discard discard;
  gyrodial::BuildGlyphColumns(discard);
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

}  // namespace

BENCHMARK_MAIN();
