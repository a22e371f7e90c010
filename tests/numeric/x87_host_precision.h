// Leaves the x87 at 53-bit precision, as a Windows host starts a program.
//
// Run before anything else, it makes the engine prove that its results do
// not depend on the precision the host left the x87 in. Only on x86 with
// GCC or Clang; elsewhere there is no x87 to set and Available() is false.
#pragma once

#include <cstdint>

namespace gyrodial::test {

#if (defined(__i386__) || defined(__x86_64__)) && defined(__GNUC__)
inline constexpr bool kX87HostPrecisionAvailable = true;
inline void SetX87HostPrecision53() {
  uint16_t cw;
  __asm__ __volatile__("fnstcw %0" : "=m"(cw));
  cw = static_cast<uint16_t>((cw & ~0x0300u) | 0x0200u);  // precision control 10: 53 bits
  __asm__ __volatile__("fldcw %0" : : "m"(cw));
}
inline uint16_t X87ControlWord() {
  uint16_t cw;
  __asm__ __volatile__("fnstcw %0" : "=m"(cw));
  return cw;
}
#else
inline constexpr bool kX87HostPrecisionAvailable = false;
inline void SetX87HostPrecision53() {}
inline uint16_t X87ControlWord() {
  return 0;
}
#endif

}  // namespace gyrodial::test
