// The period's measurement and the column under the blade.
#include "firmware/core/rotor.h"

namespace gyrodial::firmware {

void Rotor::OnIndex(uint32_t now) {
  if (seen_) {
    const uint32_t period = now - index_;
    // A revolution of at least a column a microsecond and under 2^25 us:
    // otherwise the products below would overflow; no column is shown.
    if (period >= kColumns && period < (uint32_t{1} << 25)) {
      period_ = period;
      reciprocal_ = static_cast<uint32_t>(((uint64_t{1} << 31) + period - 1) / period);
    } else {
      period_ = 0;
    }
  }
  seen_ = true;
  index_ = now;
}

uint32_t Rotor::ColumnAt(uint32_t now) const {
  const uint32_t elapsed = now - index_;
  if (period_ == 0 || elapsed >= period_) return kNoColumn;
  // elapsed x reciprocal < period x (2^31 / period + 1) < 2^32; rounded up,
  // the reciprocal never puts a column's start into the column before it.
  const uint32_t k = (elapsed * reciprocal_) >> (31 - kColumnShift);
  return k < kColumns ? k : kColumns - 1;
}

}  // namespace gyrodial::firmware
