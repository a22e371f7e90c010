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

// The columns k whose angle k x 2pi / n can lie in [lo, hi]: first and last,
// estimated in doubles and widened by two columns each way, far more than
// the estimate's error; clamped to [-2, n + 2] before the conversion.
struct ColumnRange {
  int32_t first, last;
};
ColumnRange ColumnsOf(TestWindow w, uint32_t n) {
  const double perRadian = n / kTwoPi;
  const double limit = n + 2.0;
  auto column = [&](double angle) {
    const double c = angle * perRadian;
    return static_cast<int32_t>(c < -2 ? -2 : c > limit ? limit : c);  // toward zero
  };
  return {column(w.lo) - 2, column(w.hi) + 2};
}

}  // namespace

void BuildRevolution(const ClockState& s, LitColumn* columns, uint32_t n) {
  // What the hands and digits show is the same for every column: which
  // tests can pass at which columns is worked out once, and each column
  // makes only those.
  TestWindow windows[kColumnTests];
  ColumnTestWindows(s, windows);
  ColumnRange ranges[kColumnTests];
  for (uint32_t t = 0; t < kColumnTests; ++t) ranges[t] = ColumnsOf(windows[t], n);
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
