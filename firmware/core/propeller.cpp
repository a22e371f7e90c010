// The firmware core's interrupts and main loop work.
#include "firmware/core/propeller.h"

namespace gyrodial::firmware {

void Propeller::Start(uint16_t hour, uint16_t min, uint16_t sec, uint16_t msec) {
  gd_init(&clock_, hour, min, sec, msec);
  untickedTime_ = true;
}

void Propeller::OnIndex(uint32_t now) {
  rotor_.OnIndex(now);
  tables_.OnRevolutionStart();
}

ColumnShown Propeller::OnColumn(uint32_t now) const {
  const uint32_t k = rotor_.ColumnAt(now);
  if (k == kNoColumn) return {kNoColumn, 0, false, 0};
  const bool hasNext = k + 1 < kColumns;
  return {k, tables_.Front()[k], hasNext,
          hasNext ? rotor_.IndexTime() + rotor_.ColumnStart(k + 1) : 0};
}

void Propeller::OnSerialByte(char c) {
  TimeOfDay t;
  // A line that comes before the last one is applied replaces it.
  if (line_.Feed(c, t)) {
    pendingTime_ = t;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    timePending_ = true;
  }
}

// Column by column as BuildRevolution builds its table, keeping the lit
// bits alone: its table, with the codes, would take 44 bytes a column.
void Propeller::Build(uint32_t* table) const {
  for (uint32_t k = 0; k < kColumns; ++k) {
    int16_t leds[GD_LED_COUNT];
    gd_compose(&clock_, gd_column_angle(k, kColumns), leds);
    uint32_t lit = 0;
    for (uint32_t i = 0; i < GD_LED_COUNT; ++i)
      if (leds[i] != 0) lit |= uint32_t{1} << i;
    table[k] = lit;
  }
}

Serviced Propeller::Service() {
  Serviced done;
  // A new second's table first, built from the state of the tick that began
  // it (ticks wait meanwhile), as soon as the back table is free. Not from a
  // time just started or set: the engine works out the hands and digits of
  // a time at its first tick.
  const uint32_t second = gd_second(&clock_);
  const bool tableDue = !untickedTime_ && (!built_ || second != builtSecond_);
  if (tableDue && !tables_.Pending()) {
    Build(tables_.Back());
    tables_.Publish(second);
    builtSecond_ = second;
    built_ = true;
    done.kind = Serviced::kTable;
    done.second = second;
  } else if (timePending_) {
    // Read while the serial interrupt may write: its flag is cleared first,
    // so that a line that comes meanwhile is applied next time.
    timePending_ = false;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    done.time = pendingTime_;
    gd_set_time(&clock_, done.time.hour, done.time.min, done.time.sec, 0);
    untickedTime_ = true;
    built_ = false;  // the new time's table, even in the same second
    done.kind = Serviced::kTimeSet;
  } else if (!tableDue && ticksDone_ != ticksRaised_) {
    gd_tick(&clock_);
    ++ticksDone_;
    untickedTime_ = false;
    done.kind = Serviced::kTick;
  }
  done.tick = ticksDone_;
  return done;
}

}  // namespace gyrodial::firmware
