// Semihosting: a bare-metal program's text and exit status, through the
// debugger's (here qemu's) breakpoint calls. Text goes to qemu's standard
// error; Exit ends qemu with the status.
#pragma once

#include <cstdint>

namespace gyrodial::cortex_m {

// Writes a zero-terminated text.
void Write(const char* text);

// Writes v as 16 lower-case hexadecimal digits.
void WriteHex64(uint64_t v);

// The command line qemu was given (the kernel's name, then -append's
// words), zero-terminated into buffer; false if there is none or it is too long.
bool CommandLine(char* buffer, uint32_t size);

// Ends the program, qemu returning `status`.
[[noreturn]] void Exit(int status);

}  // namespace gyrodial::cortex_m
