// A revolution's table of columns, and the angle of each.
#include "engine/embedded.h"

#include "numeric/extended.h"

namespace gyrodial {

double ColumnAngle(uint32_t k, uint32_t n) {
  const X87Precision precision;
  double a = Store(Ext(k) * kTwoPi / Ext(n));
  Pin(a);
  return a;
}

namespace {

// The columns k whose angle k x 2pi / n can lie in a window: first and
// last, estimated in doubles, truncated and widened by three columns each
// way, far more than the estimates' errors; each estimate clamped to within
// n + 2 columns before its conversion. By multiplications, which the engine
// has already: libgcc's double addition and division would be another
// 3.4 KB of flash on a processor with no floating point.
struct ColumnRange {
  int32_t first, last;
};
ColumnRange ColumnsOf(TestWindow w, uint32_t n) {
  constexpr double kTurnsPerRadian = 1 / kTwoPi;
  const double perRadian = n * kTurnsPerRadian;
  const double limit = n + 2;
  auto columns = [&](double angle) {  // toward zero
    const double c = angle * perRadian;
    return static_cast<int32_t>(c < -limit ? -limit : c > limit ? limit : c);
  };
  const int32_t centre = columns(w.centre);
  return {centre - columns(w.below) - 3, centre + columns(w.above) + 3};
}

// The ranges of every test, in a frame of their own: the windows are gone
// from the stack before the columns are composed.
#if defined(__GNUC__)
__attribute__((noinline))
#endif
void TestColumns(const ClockState& s, uint32_t n, ColumnRange (&ranges)[kColumnTests]) {
  TestWindow windows[kColumnTests];
  ColumnTestWindows(s, windows);
  for (uint32_t t = 0; t < kColumnTests; ++t) ranges[t] = ColumnsOf(windows[t], n);
}

}  // namespace

void BuildRevolution(const ClockState& s, LitColumn* columns, uint32_t n) {
  // What the hands and digits show is the same for every column: which
  // tests can pass at which columns is worked out once, and each column
  // makes only those.
  ColumnRange ranges[kColumnTests];
  TestColumns(s, n, ranges);
  for (uint32_t k = 0; k < n; ++k) {
    uint32_t maybe = 0;
    const auto at = static_cast<int32_t>(k);
    for (uint32_t t = 0; t < kColumnTests; ++t)
      if (at >= ranges[t].first && at <= ranges[t].last) maybe |= uint32_t{1} << t;
    LitColumn& column = columns[k];
    ComposeColumnAtMaybe(s, ColumnAngle(k, n), maybe, column.codes);
    column.lit = 0;
    for (uint32_t i = 0; i < kLedCount; ++i)
      if (column.codes[i] != kLedOff) column.lit |= uint32_t{1} << i;
  }
}

}  // namespace gyrodial
