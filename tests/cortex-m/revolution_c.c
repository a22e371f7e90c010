/* The C interface as a firmware in C uses it: a clock started, ticked past
 * a second, and one revolution's table built. Compiled as C, so that the
 * header is checked as C too. */
#include "tests/cortex-m/revolution_c.h"

uint32_t RevolutionFromC(gd_column* table, uint32_t n, uint32_t ticks) {
  gd_clock clock;
  uint32_t t;
  gd_init(&clock, 12, 34, 56, 0);
  for (t = 0; t < ticks; ++t) gd_tick(&clock);
  gd_build_revolution(&clock, table, n);
  return gd_second(&clock);
}
