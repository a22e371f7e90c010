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

void BuildRevolution(const ClockState& s, LitColumn* columns, uint32_t n) {
  for (uint32_t k = 0; k < n; ++k) {
    LitColumn& column = columns[k];
    ComposeColumnAt(s, ColumnAngle(k, n), column.codes);
    column.lit = 0;
    for (uint32_t i = 0; i < kLedCount; ++i)
      if (column.codes[i] != kLedOff) column.lit |= uint32_t{1} << i;
  }
}

}  // namespace gyrodial
