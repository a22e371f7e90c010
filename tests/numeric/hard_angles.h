// Angles where a sine or cosine is hard to get right, for the SinCos tests.
//
// The doubles nearest 0, the odd multiples of pi/4 and the multiples of
// pi/2 up to 2*pi, the largest angle below 2*pi (the rotor's last before a
// wrap), tiny angles on both sides of 2^-32 (where SinCos stops returning a
// and 1 unchanged), subnormals, huge angles (one whose cosine is about
// 2^-61, found among random doubles), each with its two neighbours on
// either side, and all of them negated.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/constants.h"
#include "numeric/bit_cast.h"

namespace gyrodial::test {

inline std::vector<double> HardAngles() {
  const double bases[] = {
      0.0,
      kPi / 4,
      kPi / 2,
      3 * kPi / 4,
      kPi,
      5 * kPi / 4,
      3 * kPi / 2,
      7 * kPi / 4,
      kTwoPi,
      0x1p-32,
      0x1p-33,
      0x1p-20,
      1e-10,
      2.5e-8,
      1e-300,
      0x1p-1074,
      0x1p-1022,
      1e22,
      0x1.6ac5b262ca1ffp+849,
      std::numeric_limits<double>::max(),
  };
  std::vector<double> angles;
  for (double b : bases) {
    double down = b, up = b;
    angles.push_back(b);
    for (int i = 0; i < 2; ++i) {
      down = std::nextafter(down, -1.0);
      up = std::nextafter(up, std::numeric_limits<double>::infinity());
      if (std::isfinite(up)) angles.push_back(up);
      if (b != 0) angles.push_back(down);
    }
  }
  const std::size_t n = angles.size();
  for (std::size_t i = 0; i < n; ++i) angles.push_back(-angles[i]);
  return angles;
}

// Reproducible pseudo-random angles: half in [0, 2*pi), half any finite
// double (random bit patterns).
inline std::vector<double> RandomAngles(int count, uint64_t seed) {
  std::vector<double> angles;
  uint64_t state = seed;
  while (static_cast<int>(angles.size()) < count) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    const uint64_t r = state;
    double a;
    if (angles.size() % 2 == 0) {
      a = static_cast<double>(r >> 11) * 0x1p-53 * kTwoPi;
    } else {
      a = BitCast<double>(r);
      if (!std::isfinite(a)) continue;
    }
    angles.push_back(a);
  }
  return angles;
}

}  // namespace gyrodial::test
