// The x87 fast path's construction of a value from its parts.
#include "numeric/extended.h"

#ifdef GYRODIAL_X87_EXTENDED
#include <cstring>

namespace gyrodial {

Extended ExtFromParts(bool neg, int32_t exp, uint64_t sig) {
  // The 80-bit format: 64-bit significand (explicit leading bit), then the
  // sign and a 15-bit exponent biased by 16383, little-endian.
  const uint16_t signExp = static_cast<uint16_t>(
      (neg ? 0x8000u : 0u) | (sig == 0 ? 0u : static_cast<uint32_t>(exp + 16383)));
  unsigned char bytes[sizeof(Extended)] = {};
  std::memcpy(bytes, &sig, 8);
  std::memcpy(bytes + 8, &signExp, 2);
  Extended v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

}  // namespace gyrodial
#endif
