// The nRF51's registers as the emulated board uses them, and the few
// functions of the column interrupt's path, inline so that the column
// benchmark (bench/cortex-m/column_cost.cpp) times the same code.
#pragma once

#include <cstdint>

namespace gyrodial::nrf51 {

inline volatile uint32_t& Reg(uint32_t address) {
  return *reinterpret_cast<volatile uint32_t*>(address);
}

constexpr uint32_t kTimer0 = 0x40008000, kTimer1 = 0x40009000, kUart = 0x40002000;
constexpr uint32_t kGpio = 0x50000000;
// A timer's registers.
constexpr uint32_t kStart = 0x000, kClear = 0x00C, kCapture0 = 0x040, kCompare0 = 0x140;
constexpr uint32_t kShorts = 0x200, kIntenSet = 0x304, kMode = 0x504, kBitMode = 0x508;
constexpr uint32_t kPrescaler = 0x510, kCc0 = 0x540;
// The UART's.
constexpr uint32_t kStartRx = 0x000, kRxdRdy = 0x108, kEnable = 0x500, kRxd = 0x518;
// The GPIO's output and direction, the LED bar's 20 pins.
constexpr uint32_t kOut = 0x504, kDirSet = 0x518, kLedPins = 0xFFFFF;
constexpr uint32_t kIrqUart = 2, kIrqTimer0 = 8, kIrqTimer1 = 9;

// TIMER0's count, 1 MHz: captured into its compare 3, then read.
inline uint32_t Now() {
  Reg(kTimer0 + kCapture0 + 4 * 3) = 1;
  return Reg(kTimer0 + kCc0 + 4 * 3);
}

// The column timer (TIMER0's compare 1) at `at`; false if `at` has passed.
inline bool ArmColumn(uint32_t at) {
  Reg(kTimer0 + kCc0 + 4) = at;
  // Its event cleared after the compare is set: a compare reached before
  // this is seen below as a time passed, one after it raises the interrupt.
  Reg(kTimer0 + kCompare0 + 4) = 0;
  return static_cast<int32_t>(at - Now()) > 0;
}

inline void ClearColumnEvent() {
  Reg(kTimer0 + kCompare0 + 4) = 0;
}

// The LED bar on P0.0 to P0.19.
inline void ShowLeds(uint32_t lit) {
  Reg(kGpio + kOut) = lit;
}

// A timer at 1 MHz, 32 bits, from 0.
inline void StartTimer(uint32_t timer) {
  Reg(timer + kMode) = 0;       // timer, not counter
  Reg(timer + kBitMode) = 3;    // 32 bits
  Reg(timer + kPrescaler) = 4;  // 16 MHz / 2^4
  Reg(timer + kClear) = 1;
  Reg(timer + kStart) = 1;
}

}  // namespace gyrodial::nrf51
