/* The clock engine for a firmware written in C: a real propeller clock whose
 * blade turns by itself and whose angle the firmware measures.
 *
 * gd_init starts the clock at a time of day, gd_tick keeps it by one 5 ms
 * tick (time alone: no simulated rotor), gd_set_time sets it anew.
 * gd_compose gives the 20 LED codes with the blade at an angle (radians, 0
 * up, clockwise): 0 off, 1 hour or minute hand, 2 seconds dot, 8 a digit's
 * pixel, 9 a pixel on a hand; LED 0 at the hub. gd_build_revolution fills a
 * table of n columns, column k at angle gd_column_angle(k, n), each its LEDs
 * as lit bits with the codes beside them: what the hands and digits show
 * changes once a second, so a firmware rebuilds it when gd_second changes
 * and its blade interrupt only looks a column up. Every value is the
 * simulator's to the bit (engine/embedded.h is the same in C++).
 */
#ifndef GYRODIAL_ENGINE_GYRODIAL_C_H
#define GYRODIAL_ENGINE_GYRODIAL_C_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define GD_LED_COUNT 20

/* Room for the engine's clock record, which C does not see into. */
typedef struct gd_clock {
  union {
    double align;
    unsigned char bytes[256];
  } storage;
} gd_clock;

/* One column of a revolution: bit i of lit set where LED i is lit (its
 * code is not 0), and the codes, for the LEDs' colours. */
typedef struct gd_column {
  uint32_t lit;
  int16_t codes[GD_LED_COUNT];
} gd_column;

void gd_init(gd_clock* clock, uint16_t hour, uint16_t min, uint16_t sec, uint16_t msec);
void gd_set_time(gd_clock* clock, uint16_t hour, uint16_t min, uint16_t sec, uint16_t msec);
void gd_tick(gd_clock* clock);
/* The whole seconds since midnight of the clock as the last tick left it. */
uint32_t gd_second(const gd_clock* clock);
void gd_compose(const gd_clock* clock, double angle, int16_t leds[GD_LED_COUNT]);
double gd_column_angle(uint32_t k, uint32_t n);
void gd_build_revolution(const gd_clock* clock, gd_column* columns, uint32_t n);

#ifdef __cplusplus
}
#endif

#endif /* GYRODIAL_ENGINE_GYRODIAL_C_H */
