// The engine as a real propeller clock's firmware uses it.
//
// A real blade turns by itself; the firmware measures its angle. So the
// clock keeps time alone (AdvanceTime, engine/clock_state.h, by 5 ms ticks
// with no simulated rotor), composes the LED codes at a measured angle from
// a const state (ComposeColumnAt, engine/column.h), or builds once a second
// a table of one revolution's columns, which an interrupt looks up at the
// blade's position. All of it gives the simulator's values to the bit at
// the same state and angle. engine/gyrodial_c.h is this interface in C.
#pragma once

#include <cstdint>

#include "engine/clock_state.h"
#include "engine/column.h"
#include "engine/gyrodial_c.h"

namespace gyrodial {

// One column of a revolution table: `lit` has bit i set where LED i is lit
// (its code is not 0), `codes` the codes themselves.
using LitColumn = gd_column;
static_assert(GD_LED_COUNT == kLedCount);

// The angle of column k of n around the dial: k x 2pi / n, extended and
// rounded once; 0 for column 0, below 2pi for every k below n.
double ColumnAngle(uint32_t k, uint32_t n);

// columns[k] for k below n: ComposeColumnAt(s, ColumnAngle(k, n)), its lit
// LEDs packed beside the codes.
void BuildRevolution(const ClockState& s, LitColumn* columns, uint32_t n);

}  // namespace gyrodial
