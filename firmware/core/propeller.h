// The propeller clock's firmware core, free of any board: the clock kept by
// the 5 ms tick, the rotor measured by the index pulse, the column to show
// at each column interrupt, and the revolution table rebuilt by the main
// loop whenever the second changes. The board's interrupts call the On*
// functions; its main loop calls Service until it has nothing to do.
//
// The interrupts share one priority (none preempts another); the main loop
// runs below them. Values the two sides share are volatile.
#pragma once

#include <cstdint>

#include "engine/gyrodial_c.h"
#include "firmware/core/rotor.h"
#include "firmware/core/set_time_line.h"
#include "firmware/core/table_pair.h"

namespace gyrodial::firmware {

// What a column interrupt shows, and when the next one is due.
struct ColumnShown {
  uint32_t column;  // kNoColumn: dark (no period yet, or the revolution over)
  uint32_t lit;     // the LEDs to light, bit i for LED i
  bool hasNext;     // false after the last column: the index pulse starts the next
  uint32_t next;    // the time (as `now`) of the next column's start
};

// What one Service call did, for the board to report if it wants.
struct Serviced {
  enum Kind { kIdle, kTick, kTable, kTimeSet } kind = kIdle;
  uint32_t tick = 0;    // ticks kept since Start
  uint32_t second = 0;  // kTable: the second of the day the table shows
  TimeOfDay time;       // kTimeSet: the time set
};

class Propeller {
 public:
  // The clock at a time of day. Its first table is built after the first
  // tick; until then the LEDs stay dark.
  void Start(uint16_t hour, uint16_t min, uint16_t sec, uint16_t msec);

  // Interrupts.
  void OnTick() { ticksRaised_ = ticksRaised_ + 1; }
  // The index pulse at `now`: a new revolution, from a published table if
  // there is one. Column 0 is due at once.
  void OnIndex(uint32_t now);
  ColumnShown OnColumn(uint32_t now) const;
  void OnSerialByte(char c);

  // The main loop's work, one piece a call: a tick's time keeping, a Set
  // Time, or a table rebuilt for a new second (as soon as the back table is
  // free). kIdle when there is nothing to do.
  Serviced Service();

  const Rotor& rotor() const { return rotor_; }
  const TablePair& tables() const { return tables_; }
  const gd_clock& clock() const { return clock_; }

 private:
  void Build(uint32_t* table) const;

  gd_clock clock_ = {};
  Rotor rotor_;
  TablePair tables_;
  SetTimeLine line_;
  uint32_t ticksDone_ = 0;
  // The second of the last table built, if one has been since the start or
  // the last Set Time. All members start at 0, so that the object is zeroed
  // memory, not an image in flash.
  bool built_ = false;
  uint32_t builtSecond_ = 0;
  bool untickedTime_ = false;  // started or set, and no tick since
  volatile uint32_t ticksRaised_ = 0;
  volatile bool timePending_ = false;
  TimeOfDay pendingTime_;
};

}  // namespace gyrodial::firmware
