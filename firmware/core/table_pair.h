// The two revolution tables: the blade's interrupts show the front one while
// the main loop builds the back one, and the back one becomes the front only
// at a revolution's start, so that a revolution is drawn from one table,
// never from one half rebuilt. Each column is the lit bits of its LEDs (bit
// i for LED i, 0 at the hub).
//
// Written by the main loop (Back, Publish) and by the index interrupt
// (OnRevolutionStart), read by the column interrupt (Front): on one core,
// compiler fences order the table's writes before the flag that hands it
// over.
#pragma once

#include <atomic>
#include <cstdint>

#include "firmware/core/rotor.h"

namespace gyrodial::firmware {

class TablePair {
 public:
  // A table published and not yet shown: the back one may not be written.
  bool Pending() const { return pending_; }

  // The table to build; only while !Pending().
  uint32_t* Back() { return tables_[front_ ^ 1]; }

  // The back table is whole: shown from the next revolution on, under `tag`
  // (the second of the day it shows).
  void Publish(uint32_t tag) {
    tags_[front_ ^ 1] = tag;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    pending_ = true;
  }

  // The index interrupt: a published table becomes the front one.
  void OnRevolutionStart() {
    if (!pending_) return;
    front_ = front_ ^ 1;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    pending_ = false;
  }

  const uint32_t* Front() const { return tables_[front_]; }
  uint32_t FrontTag() const { return tags_[front_]; }

 private:
  uint32_t tables_[2][kColumns] = {};
  uint32_t tags_[2] = {};
  volatile uint32_t front_ = 0;
  volatile bool pending_ = false;
};

}  // namespace gyrodial::firmware
