/* What the firmware needs of a board, in C so that a board's code can be
 * written in either language. A board provides these functions and calls
 * the firmware's entry points (firmware/firmware.h) from its interrupts:
 *
 *   gd_fw_tick()          every 5 ms (SysTick),
 *   gd_fw_index()         at the index sensor's pulse, once a revolution,
 *   gd_fw_column()        when the column timer's compare is reached,
 *   gd_fw_serial(byte)    for each byte received on the Set Time line,
 *
 * all at one priority, none preempting another, and gd_fw_main() from its
 * reset code after its own set-up (clocks, pins, the timers stopped).
 */
#ifndef GYRODIAL_FIRMWARE_BOARD_H
#define GYRODIAL_FIRMWARE_BOARD_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Starts the 5 ms tick, the free-running microsecond count, the index
 * sensor's and the serial line's interrupts. */
void board_start(void);

/* The free-running count of microseconds (32 bits, wrapping). */
uint32_t board_now(void);

/* Arms the column timer for the time `at` (as board_now counts); returns 0
 * if `at` has already passed, when the firmware shows that column at once. */
int board_column_at(uint32_t at);

/* Lights the LEDs whose bits are set in `lit` (bit i for LED i, 0 at the
 * hub) and darkens the others: a GPIO port's write, or a shift register
 * chain clocked out and latched. */
void board_leds(uint32_t lit);

/* Waits for the next interrupt (WFI on a Cortex-M). */
void board_idle(void);

#ifdef __cplusplus
}
#endif

#endif /* GYRODIAL_FIRMWARE_BOARD_H */
