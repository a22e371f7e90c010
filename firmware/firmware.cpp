// The firmware: one Propeller core, driven by the board's interrupts and
// main loop.
#include "firmware/firmware.h"

#include "firmware/board.h"
#include "firmware/core/propeller.h"

namespace {

gyrodial::firmware::Propeller propeller;

}  // namespace

extern "C" {

void gd_fw_main(uint16_t hour, uint16_t min, uint16_t sec) {
  using gyrodial::firmware::Serviced;
  propeller.Start(hour, min, sec, 0);
  board_start();
  for (;;) {
    const Serviced done = propeller.Service();
    if (done.kind == Serviced::kTable) board_note_table(done.tick, done.second);
    if (done.kind == Serviced::kTimeSet)
      board_note_time_set(done.tick, done.time.hour * 3600u + done.time.min * 60u + done.time.sec);
    // An interrupt between the last Service and the wait is taken up at the
    // next one, at the latest the next tick, 5 ms on.
    if (done.kind == Serviced::kIdle) board_idle();
  }
}

void gd_fw_tick(void) {
  propeller.OnTick();
}

void gd_fw_index(void) {
  propeller.OnIndex(board_now());
  gd_fw_column();  // column 0 starts with the pulse
}

void gd_fw_column(void) {
  for (;;) {
    const gyrodial::firmware::ColumnShown shown = propeller.OnColumn(board_now());
    board_leds(shown.lit);
    // A column whose start has passed already is shown at once.
    if (!shown.hasNext || board_column_at(shown.next)) return;
  }
}

void gd_fw_serial(char byte) {
  propeller.OnSerialByte(byte);
}

uint32_t gd_fw_shown_second(void) {
  return propeller.tables().FrontTag();
}

}  // extern "C"
