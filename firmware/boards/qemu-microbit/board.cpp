// The emulated board: qemu's BBC micro:bit (-M microbit, an nRF51822, a
// Cortex-M0), whose nRF51 timers, UART, GPIO and SysTick qemu emulates with
// their interrupts. What it wires:
//   SysTick, at the 16 MHz processor clock: the 5 ms tick;
//   TIMER0, 1 MHz, 32 bits, free-running: board_now, and its compare 1 the
//     column timer;
//   TIMER1, 1 MHz, cleared at its compare 0: the index sensor, a pulse
//     every `period` microseconds, as a blade turning at 1e6 / period
//     revolutions a second would give;
//   UART0: the Set Time line (received bytes only);
//   GPIO P0.0 to P0.19: the LED bar.
// And what a real board would not: through semihosting, a record of each
// index pulse ("i <now> <second shown>"), each column lit ("c <now> <lit>"),
// each table built ("t <tick> <second>") and Set Time ("s <tick>
// <second>"), all numbers hexadecimal, which firmware/tools/long_exposure
// reads. The command line (qemu's -append) gives the run: start=HH:MM:SS,
// period=<us>, seconds=<ticks to run, in seconds>, listen=<seconds> for the
// UART to start receiving only then (so that a line already waiting at its
// input comes in mid-run), and `set` to run on until a Set Time line has
// come and two seconds after it been shown.
#include <cstdint>
#include <cstring>

#include "cmake/cortex-m/semihosting.h"
#include "firmware/board.h"
#include "firmware/boards/qemu-microbit/nrf51.h"
#include "firmware/firmware.h"

extern "C" {
// From sections.ld.
extern uint32_t __data_image[], __data_start[], __data_end[], __bss_start[], __bss_end[];
extern uint32_t __stack_top[];
[[noreturn]] void Reset();
}

namespace {

namespace sh = gyrodial::cortex_m;

using namespace gyrodial::nrf51;

constexpr uint32_t kTicksPerSecond = 200;
constexpr uint32_t kStackPaint = 0x5AFEC0DE;

uint32_t runTicks = 3 * kTicksPerSecond;
uint32_t listenTick = 0;
uint32_t ticks = 0;
bool waitForSet = false;
bool setSeen = false;
uint32_t setTick = 0;

// v in hexadecimal at p; returns the end.
char* Hex(char* p, uint32_t v) {
  char digits[8];
  int n = 0;
  do {
    digits[n++] = "0123456789abcdef"[v & 0xF];
    v >>= 4;
  } while (v != 0);
  while (n > 0) *p++ = digits[--n];
  return p;
}

// One record, written by one semihosting call: an interrupt may come
// between two calls and write its own.
void Record(const char* kind, uint32_t a, uint32_t b) {
  char line[32];
  char* p = line;
  while (*kind != 0) *p++ = *kind++;
  p = Hex(p, a);
  *p++ = ' ';
  p = Hex(p, b);
  *p++ = '\n';
  *p = 0;
  sh::Write(line);
}

uint32_t Decimal(const char* p) {
  uint32_t v = 0;
  while (*p >= '0' && *p <= '9') v = v * 10 + static_cast<uint32_t>(*p++ - '0');
  return v;
}

// The deepest the stack went: the painted words Reset left below it that
// are no longer paint.
uint32_t StackUsed() {
  const uint32_t* p = __bss_end;
  while (p < __stack_top && *p == kStackPaint) ++p;
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(__stack_top) -
                               reinterpret_cast<uintptr_t>(p));
}

[[noreturn]] void Finish() {
  const auto ram =
      reinterpret_cast<uintptr_t>(__bss_end) - reinterpret_cast<uintptr_t>(__data_start);
  Record("ram ", static_cast<uint32_t>(ram), StackUsed());
  sh::Exit(0);
}

void OnSysTick() {
  gd_fw_tick();
  ++ticks;
  if (ticks == listenTick) Reg(kUart + kStartRx) = 1;
  if (ticks >= runTicks && (!waitForSet || (setSeen && ticks >= setTick + 2 * kTicksPerSecond)))
    Finish();
}

void OnTimer0() {
  ClearColumnEvent();
  gd_fw_column();
}

void OnTimer1() {
  Reg(kTimer1 + kCompare0) = 0;
  const uint32_t now = board_now();
  gd_fw_index();
  Record("i ", now, gd_fw_shown_second());
}

void OnUart() {
  while (Reg(kUart + kRxdRdy) != 0) {
    Reg(kUart + kRxdRdy) = 0;
    gd_fw_serial(static_cast<char>(Reg(kUart + kRxd)));
  }
}

[[noreturn]] void Fault() {
  sh::Write("fault\n");
  sh::Exit(3);
}

using Handler = void (*)();

// The initial stack pointer, the system exceptions (reset, NMI, hard fault,
// SVCall at 11, PendSV, SysTick at 15) and the nRF51's 32 interrupts.
struct VectorTable {
  uint32_t* stack;
  Handler system[15];
  Handler irq[32];
};
constexpr VectorTable Vectors() {
  VectorTable v{__stack_top, {Reset, Fault, Fault}, {}};
  v.system[14] = OnSysTick;
  v.irq[kIrqUart] = OnUart;
  v.irq[kIrqTimer0] = OnTimer0;
  v.irq[kIrqTimer1] = OnTimer1;
  return v;
}
__attribute__((section(".vectors"), used)) const VectorTable kVectors = Vectors();

}  // namespace

extern "C" {

void board_start(void) {
  StartTimer(kTimer0);
  Reg(kTimer0 + kIntenSet) = 1u << (16 + 1);  // compare 1: the column
  Reg(kGpio + kDirSet) = kLedPins;
  Reg(kUart + kEnable) = 4;
  Reg(kUart + kIntenSet) = 1u << 2;  // RXDRDY
  if (listenTick == 0) Reg(kUart + kStartRx) = 1;
  Reg(0xE000E100) = (1u << kIrqUart) | (1u << kIrqTimer0) | (1u << kIrqTimer1);
  // SysTick: 5 ms of the processor's 16 MHz, its interrupt on.
  Reg(0xE000E014) = 16'000'000 / kTicksPerSecond - 1;
  Reg(0xE000E018) = 0;
  Reg(0xE000E010) = 7;
  // The sensor last, so that its first pulse finds the rest running.
  StartTimer(kTimer1);
}

uint32_t board_now(void) {
  return Now();
}

int board_column_at(uint32_t at) {
  return ArmColumn(at);
}

void board_leds(uint32_t lit) {
  ShowLeds(lit);
  Record("c ", board_now(), lit);
}

void board_idle(void) {
  __asm__ __volatile__("wfi" ::: "memory");
}

void board_note_table(uint32_t tick, uint32_t second) {
  Record("t ", tick, second);
}

void board_note_time_set(uint32_t tick, uint32_t second) {
  Record("s ", tick, second);
  setSeen = true;
  setTick = ticks;
}

}  // extern "C"

void Reset() {
  std::memcpy(__data_start, __data_image,
              reinterpret_cast<uintptr_t>(__data_end) - reinterpret_cast<uintptr_t>(__data_start));
  std::memset(__bss_start, 0,
              reinterpret_cast<uintptr_t>(__bss_end) - reinterpret_cast<uintptr_t>(__bss_start));
  // The free RAM painted, to below this function's own frame.
  uintptr_t sp;
  __asm__ __volatile__("mov %0, sp" : "=l"(sp));
  for (uint32_t* p = __bss_end; reinterpret_cast<uintptr_t>(p) < sp - 64; ++p) *p = kStackPaint;

  char line[128];
  uint32_t hour = 12, min = 34, sec = 56, period = 40'000;
  if (sh::CommandLine(line, sizeof line)) {
    for (const char* p = line; *p != 0; ++p) {
      if (p != line && p[-1] != ' ') continue;
      if (std::strncmp(p, "start=", 6) == 0) {
        hour = Decimal(p + 6), min = Decimal(p + 9), sec = Decimal(p + 12);
      } else if (std::strncmp(p, "period=", 7) == 0) {
        period = Decimal(p + 7);
      } else if (std::strncmp(p, "seconds=", 8) == 0) {
        runTicks = Decimal(p + 8) * kTicksPerSecond;
      } else if (std::strncmp(p, "listen=", 7) == 0) {
        listenTick = Decimal(p + 7) * kTicksPerSecond;
      } else if (std::strncmp(p, "set", 3) == 0 && (p[3] == ' ' || p[3] == 0)) {
        waitForSet = true;
      }
    }
  }
  Record("start ", hour * 3600 + min * 60 + sec, period);
  // The sensor: a pulse every `period` microseconds (its compare written
  // after the width is set, which would cut it to the 16 bits of before).
  Reg(kTimer1 + kBitMode) = 3;
  Reg(kTimer1 + kCc0) = period;
  Reg(kTimer1 + kShorts) = 1;           // compare 0 clears the count
  Reg(kTimer1 + kIntenSet) = 1u << 16;  // compare 0
  gd_fw_main(static_cast<uint16_t>(hour), static_cast<uint16_t>(min), static_cast<uint16_t>(sec));
  for (;;) {
  }
}
