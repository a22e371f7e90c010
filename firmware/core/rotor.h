// Where the blade is: the index sensor's pulse once a revolution gives the
// revolution's period, and the time since the last pulse the column the
// blade is over. Times are a free-running 32-bit count of microseconds (any
// unit works, so long as a revolution is under 2^25 of them); its wrapping
// is harmless, as only differences are taken.
#pragma once

#include <cstdint>

namespace gyrodial::firmware {

// Columns a revolution: a power of two, so that a column's start is a shift.
constexpr uint32_t kColumnShift = 9;
constexpr uint32_t kColumns = uint32_t{1} << kColumnShift;
// ColumnAt's answer where no column is known.
constexpr uint32_t kNoColumn = kColumns;

class Rotor {
 public:
  // The index pulse, at `now`: the period is the time since the last one.
  void OnIndex(uint32_t now);

  // A period has been measured (two pulses seen).
  bool Measured() const { return period_ != 0; }
  uint32_t Period() const { return period_; }
  uint32_t IndexTime() const { return index_; }

  // The column under the blade at `now`: k while now - IndexTime() is in
  // [ColumnStart(k), ColumnStart(k + 1)); kNoColumn before a period is
  // known or once the revolution is over (the sensor late or stopped), so
  // that the LEDs go dark rather than draw at a guessed angle. A multiply
  // and a shift: the column interrupt's budget has no room for a division
  // on a processor without one.
  uint32_t ColumnAt(uint32_t now) const;

  // When column k starts, after the index pulse: ceil(k x period / kColumns).
  uint32_t ColumnStart(uint32_t k) const { return (k * period_ + (kColumns - 1)) >> kColumnShift; }

 private:
  bool seen_ = false;
  uint32_t index_ = 0;
  uint32_t period_ = 0;
  // ceil(2^31 / period): the columns per microsecond, scaled by
  // 2^(31 - kColumnShift).
  uint32_t reciprocal_ = 0;
};

}  // namespace gyrodial::firmware
