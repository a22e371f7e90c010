/* The firmware's entry points, which a board calls (firmware/board.h says
 * when), over the firmware core (firmware/core/propeller.h). */
#ifndef GYRODIAL_FIRMWARE_FIRMWARE_H
#define GYRODIAL_FIRMWARE_FIRMWARE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The main loop, from a time of day (the board's clock chip's, or midnight
 * until Set Time): starts the board, then keeps the time and rebuilds the
 * table. Never returns. */
void gd_fw_main(uint16_t hour, uint16_t min, uint16_t sec);

void gd_fw_tick(void);
void gd_fw_index(void);
void gd_fw_column(void);
void gd_fw_serial(char byte);

/* The second of the day the revolution being shown shows. */
uint32_t gd_fw_shown_second(void);

/* What the main loop did, for a board that reports it (the emulated one
 * does; a real one may leave them empty): a table built for `second` after
 * `tick` ticks, and Set Time to `second` after `tick` ticks. */
void board_note_table(uint32_t tick, uint32_t second);
void board_note_time_set(uint32_t tick, uint32_t second);

#ifdef __cplusplus
}
#endif

#endif /* GYRODIAL_FIRMWARE_FIRMWARE_H */
