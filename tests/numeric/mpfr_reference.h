// Correctly rounded references from MPFR, in the engine's parts form.
#pragma once

#include <gmp.h>
#include <mpfr.h>

#include <cstdint>

#include "numeric/trig.h"

namespace gyrodial::test {

// An MPFR value of at most 64 bits as sign, exponent and significand.
inline ExtendedParts PartsOf(const mpfr_t v) {
  ExtendedParts p{mpfr_signbit(v) != 0, 0, 0};
  if (mpfr_zero_p(v)) return p;
  mpz_t z;
  mpz_init(z);
  const mpfr_exp_t e = mpfr_get_z_2exp(z, v);  // v = z x 2^e
  mpz_abs(z, z);
  const std::size_t bits = mpz_sizeinbase(z, 2);
  mpz_mul_2exp(z, z, 64 - bits);  // the leading bit to bit 63
  uint64_t sig = 0;
  mpz_export(&sig, nullptr, -1, sizeof sig, 0, 0, z);
  mpz_clear(z);
  p.sig = sig;
  p.exp = static_cast<int32_t>(e + static_cast<mpfr_exp_t>(bits) - 1);
  return p;
}

// sin a and cos a rounded to 64 bits, to nearest.
inline SinCosParts ReferenceSinCos(double a) {
  mpfr_t x, s, c;
  mpfr_init2(x, 53);
  mpfr_init2(s, 64);
  mpfr_init2(c, 64);
  mpfr_set_d(x, a, MPFR_RNDN);
  mpfr_sin(s, x, MPFR_RNDN);
  mpfr_cos(c, x, MPFR_RNDN);
  const SinCosParts r{PartsOf(s), PartsOf(c)};
  mpfr_clears(x, s, c, static_cast<mpfr_ptr>(nullptr));
  return r;
}

}  // namespace gyrodial::test
