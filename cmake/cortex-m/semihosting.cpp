// Semihosting calls: the operation in r0, its argument in r1, then the
// breakpoint that qemu (with -semihosting-config enable=on) answers.
#include "cmake/cortex-m/semihosting.h"

namespace gyrodial::cortex_m {
namespace {

constexpr uint32_t kSysWrite0 = 0x04;
constexpr uint32_t kSysGetCmdline = 0x15;
// SYS_EXIT_EXTENDED: unlike SYS_EXIT on a 32-bit processor, it carries the
// program's status, as a pair {reason, status}.
constexpr uint32_t kSysExitExtended = 0x20;
constexpr uint32_t kApplicationExit = 0x20026;

uint32_t Call(uint32_t operation, const void* argument) {
  register uint32_t r0 __asm__("r0") = operation;
  register const void* r1 __asm__("r1") = argument;
  __asm__ __volatile__("bkpt 0xAB" : "+r"(r0) : "r"(r1) : "memory");
  return r0;
}

}  // namespace

void Write(const char* text) {
  Call(kSysWrite0, text);
}

void WriteHex64(uint64_t v) {
  char digits[17];
  for (int i = 15; i >= 0; --i, v >>= 4) digits[i] = "0123456789abcdef"[v & 0xF];
  digits[16] = 0;
  Write(digits);
}

bool CommandLine(char* buffer, uint32_t size) {
  uint32_t block[2] = {reinterpret_cast<uintptr_t>(buffer), size};
  return Call(kSysGetCmdline, block) == 0;
}

void Exit(int status) {
  const uint32_t block[2] = {kApplicationExit, static_cast<uint32_t>(status)};
  Call(kSysExitExtended, block);
  for (;;) {
  }
}

}  // namespace gyrodial::cortex_m
