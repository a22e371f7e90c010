// The C interface's functions: the clock record lives in the caller's
// gd_clock, made there by gd_init.
#include "engine/gyrodial_c.h"

#include <new>

#include "engine/embedded.h"

namespace {

using gyrodial::ClockState;

// The record is built inside the caller's bytes, so a ClockState that outgrows them or needs
// stricter alignment than gd_clock has stops the build here.
static_assert(sizeof(ClockState) <= sizeof(gd_clock::storage.bytes) &&
              alignof(ClockState) <= alignof(gd_clock));

// Valid only after gd_init has constructed the ClockState in these bytes; launder then gives a
// usable pointer to that object.
ClockState& Of(gd_clock* clock) {
  return *std::launder(reinterpret_cast<ClockState*>(clock->storage.bytes));
}
const ClockState& Of(const gd_clock* clock) {
  return *std::launder(reinterpret_cast<const ClockState*>(clock->storage.bytes));
}

}  // namespace

extern "C" {

void gd_init(gd_clock* clock, uint16_t hour, uint16_t min, uint16_t sec, uint16_t msec) {
  // No window: the hub's position is 0, 0, which nothing here reads.
  gyrodial::InitClock(*new (clock->storage.bytes) ClockState{}, hour, min, sec, msec, 0, 0);
}

void gd_set_time(gd_clock* clock, uint16_t hour, uint16_t min, uint16_t sec, uint16_t msec) {
  gyrodial::SetClockTime(Of(clock), hour, min, sec, msec);
}

void gd_tick(gd_clock* clock) {
  gyrodial::AdvanceTime(Of(clock));
}

uint32_t gd_second(const gd_clock* clock) {
  const ClockState& s = Of(clock);
  // 12:34:56 gives 43200 + 2040 + 56 = 45296.
  return s.Hour * 3600 + s.Min * 60 + s.Sec;
}

void gd_compose(const gd_clock* clock, double angle, int16_t leds[GD_LED_COUNT]) {
  // C passes the array as a bare pointer, so the cast restores its length for ComposeColumnAt; the
  // caller must provide all GD_LED_COUNT elements.
  gyrodial::ComposeColumnAt(Of(clock), angle, *reinterpret_cast<int16_t(*)[GD_LED_COUNT]>(leds));
}

double gd_column_angle(uint32_t k, uint32_t n) {
  return gyrodial::ColumnAngle(k, n);
}

void gd_build_revolution(const gd_clock* clock, gd_column* columns, uint32_t n) {
  gyrodial::BuildRevolution(Of(clock), columns, n);
}

}  // extern "C"
