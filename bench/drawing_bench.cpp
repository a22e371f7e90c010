// The drawing stages of a tick (DrawColumn, DrawTipMark, ShowTimeLabels)
// onto the main form's real surface, on the tests' headless backend: the
// component layer and its rasteriser alone, no window system.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/column.h"
#include "ui/gdmain.h"
#include "ui/toolkit/application.h"

namespace {

void BM_DrawingStages(benchmark::State& state) {
  TGDForm form(toolkit::Application);
  form.GDTimer->SetEnabled(false);
  gyrodial::InitClock(form.Clock, 10, 8, 30, 0, form.ClientWidth(), form.ClientHeight());
  // Timed by hand around the stages alone: pausing the benchmark's own
  // timer reads the process's CPU clock, a system call that would cost as
  // much as the stages.
  for (auto _ : state) {
    gyrodial::AdvanceClock(form.Clock);
    gyrodial::ComposeColumn(form.Clock);
    const auto start = std::chrono::steady_clock::now();
    form.DrawColumn();
    form.DrawTipMark();
    form.ShowTimeLabels();
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  benchmark::DoNotOptimize(form.Surface().pixels);
}
BENCHMARK(BM_DrawingStages)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole tick as the timer runs it.
void BM_WholeTick(benchmark::State& state) {
  TGDForm form(toolkit::Application);
  form.GDTimer->SetEnabled(false);
  for (auto _ : state) form.GDTimerTimer(nullptr);
  benchmark::DoNotOptimize(form.Surface().pixels);
}
BENCHMARK(BM_WholeTick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  toolkit::Application->Initialize();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  toolkit::Application->Terminate();
  return 0;
}
