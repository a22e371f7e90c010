// The line rasteriser alone: ns per line of the clock's sizes (5 logical
// pixels, pens 1, 3 and 5) at 100 %, 150 % and 200 %, a tick's worth of
// lines (the 20 LED segments along the blade and the two 1-pixel tip
// marks), lines from far outside the surface, and the same tick through the
// 128-bit arithmetic that far lines take.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "ui/toolkit/raster.h"

namespace {

constexpr int32_t kHubX = 150, kHubY = 149;
constexpr int kAngles = 387;  // not a divisor of anything the rasteriser cares about

struct Point {
  int32_t x, y;
};

// The blade point at radius r and angle k 2 pi / 387, truncated as the clock does.
Point BladePoint(int k, double r) {
  const double a = k * 2 * 3.14159265358979323846 / kAngles;
  return {kHubX + static_cast<int32_t>(std::trunc(std::sin(a) * r)),
          kHubY - static_cast<int32_t>(std::trunc(std::cos(a) * r))};
}

// The clock's 300 x 300 logical client area at some resolution.
struct Surface {
  std::vector<uint32_t> pixels;
  toolkit::PixelBuffer buffer;
  toolkit::DeviceRect whole;
  explicit Surface(int32_t dpi) {
    const int32_t side = toolkit::DeviceExtent(300, dpi);
    pixels.assign(size_t(side) * side, 0xFFFFFFFF);
    buffer = {pixels.data(), side, side, side};
    whole = {0, 0, side, side};
  }
};

struct Line {
  Point from, to;
  int32_t width;
};

// One 5-pixel segment per angle, halfway out along the blade.
void BM_Line(benchmark::State& state) {
  const int32_t width = static_cast<int32_t>(state.range(0));
  const int32_t dpi = static_cast<int32_t>(state.range(1));
  Surface s(dpi);
  std::vector<Line> lines;
  for (int k = 0; k < kAngles; ++k) lines.push_back({BladePoint(k, 50), BladePoint(k, 55), width});
  size_t i = 0;
  for (auto _ : state) {
    const Line& l = lines[i];
    i = i + 1 == lines.size() ? 0 : i + 1;
    benchmark::DoNotOptimize(toolkit::DrawLine(s.buffer, dpi, l.from.x, l.from.y, l.to.x, l.to.y,
                                               l.width, 0xFF0000FF, s.whole));
  }
  benchmark::ClobberMemory();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Line)->ArgNames({"width", "dpi"})->ArgsProduct({{1, 3, 5}, {96, 144, 192}});

using DrawFunction = toolkit::DeviceRect (*)(const toolkit::PixelBuffer&, int32_t, int32_t, int32_t,
                                             int32_t, int32_t, int32_t, uint32_t,
                                             const toolkit::DeviceRect&);

// The lines of one tick at angle k: LED i is the segment from radius 5i to
// 5(i + 1), a hand's 5-pixel pen for the inner 16 and the 3-pixel pen of an
// unlit LED beyond; then the tip mark, 1 pixel from radius 100 to 110,
// wiped at the last angle and drawn at this one.
std::vector<Line> TickLines(int k) {
  std::vector<Line> lines;
  for (int i = 0; i < 20; ++i)
    lines.push_back({BladePoint(k, 5 * i), BladePoint(k, 5 * (i + 1)), i < 16 ? 5 : 3});
  const int last = (k + kAngles - 1) % kAngles;
  lines.push_back({BladePoint(last, 100), BladePoint(last, 110), 1});
  lines.push_back({BladePoint(k, 100), BladePoint(k, 110), 1});
  return lines;
}

void Tick(benchmark::State& state, DrawFunction draw) {
  const int32_t dpi = static_cast<int32_t>(state.range(0));
  Surface s(dpi);
  std::vector<std::vector<Line>> ticks;
  for (int k = 0; k < kAngles; ++k) ticks.push_back(TickLines(k));
  size_t i = 0;
  for (auto _ : state) {
    for (const Line& l : ticks[i])
      benchmark::DoNotOptimize(
          draw(s.buffer, dpi, l.from.x, l.from.y, l.to.x, l.to.y, l.width, 0xFF0000FF, s.whole));
    i = i + 1 == ticks.size() ? 0 : i + 1;
  }
  benchmark::ClobberMemory();
  state.SetItemsProcessed(state.iterations() * 22);  // lines
}

void BM_Tick(benchmark::State& state) {
  Tick(state, &toolkit::DrawLine);
}
BENCHMARK(BM_Tick)->ArgName("dpi")->Arg(96)->Arg(120)->Arg(144)->Arg(192);

void BM_TickWideArithmetic(benchmark::State& state) {
  Tick(state, &toolkit::raster_internal::DrawLineWide);
}
BENCHMARK(BM_TickWideArithmetic)->ArgName("dpi")->Arg(96)->Arg(144);

// Lines from 2e9 pixels outside, across the surface: the work is in the
// surface's rows and columns, not the line's length.
void BM_FarLine(benchmark::State& state) {
  const int32_t dpi = static_cast<int32_t>(state.range(1));
  Surface s(dpi);
  const Line far[] = {
      {{-2000000000, 150}, {2000000000, 152}, 3},                 // shallow
      {{150, -2000000000}, {152, 2000000000}, 3},                 // steep: every row
      {{-2000000000, -2000000000}, {2000000000, 2000000000}, 3},  // diagonal
      {{-2000000000, 5000}, {2000000000, 5000}, 3},               // passes below
  };
  const Line& l = far[state.range(0)];
  for (auto _ : state)
    benchmark::DoNotOptimize(toolkit::DrawLine(s.buffer, dpi, l.from.x, l.from.y, l.to.x, l.to.y,
                                               l.width, 0xFF0000FF, s.whole));
  benchmark::ClobberMemory();
}
BENCHMARK(BM_FarLine)->ArgNames({"line", "dpi"})->ArgsProduct({{0, 1, 2, 3}, {96, 144}});

}  // namespace

BENCHMARK_MAIN();
