/* revolution_c.c's one function: from 12:34:56, `ticks` ticks of the C
 * interface, then the revolution of n columns into table; returns the
 * clock's second of the day. */
#ifndef GYRODIAL_TESTS_CORTEX_M_REVOLUTION_C_H
#define GYRODIAL_TESTS_CORTEX_M_REVOLUTION_C_H

#include "engine/gyrodial_c.h"

#ifdef __cplusplus
extern "C" {
#endif

uint32_t RevolutionFromC(gd_column* table, uint32_t n, uint32_t ticks);

#ifdef __cplusplus
}
#endif

#endif
