// The system calls newlib's C library makes, for the test programs that run
// GoogleTest on a board (gyrodial_cortex_m_program's HOSTED): its output on
// semihosting, a heap between the program's data and its stack, and no
// files. The engine and the firmware link none of this: they need no system
// call, and a program of theirs that did would not link.
#include <sys/stat.h>
#include <sys/time.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "cmake/cortex-m/semihosting.h"

#undef errno
extern "C" int errno;

extern "C" {
// From sections.ld.
extern char __bss_end[], __stack_top[];

// What GoogleTest's own data may take of the RAM: all of it from the end of
// the program's data up to this far below the top, which the stack keeps.
constexpr uintptr_t kStackBytes = 8 * 1024;

void* __dso_handle = nullptr;  // no shared objects: the static destructors' owner

int _write(int file, const char* data, int size) {
  if (file != 1 && file != 2) {
    errno = EBADF;
    return -1;
  }
  // Text only (GoogleTest's), so written a zero-terminated piece at a time.
  char piece[65];
  for (int done = 0; done < size;) {
    const int n = size - done < 64 ? size - done : 64;
    std::memcpy(piece, data + done, static_cast<size_t>(n));
    piece[n] = 0;
    gyrodial::cortex_m::Write(piece);
    done += n;
  }
  return size;
}

void* _sbrk(ptrdiff_t increment) {
  static char* top = __bss_end;
  const uintptr_t limit = reinterpret_cast<uintptr_t>(__stack_top) - kStackBytes;
  if (increment > 0 &&
      reinterpret_cast<uintptr_t>(top) + static_cast<uintptr_t>(increment) > limit) {
    errno = ENOMEM;
    return reinterpret_cast<void*>(-1);
  }
  char* const before = top;
  top += increment;
  return before;
}

[[noreturn]] void _exit(int status) {
  gyrodial::cortex_m::Exit(status);
}

int _kill(int, int) {
  errno = EINVAL;
  return -1;
}

int _getpid() {
  return 1;
}

int _isatty(int file) {
  return file >= 0 && file <= 2;
}

int _fstat(int file, struct stat* status) {
  if (file < 0 || file > 2) {
    errno = EBADF;
    return -1;
  }
  std::memset(status, 0, sizeof *status);
  status->st_mode = S_IFCHR;
  return 0;
}

// No file system: nothing opens, reads, seeks, makes or removes a file.
int _open(const char*, int, ...) {
  errno = ENOSYS;
  return -1;
}

int _close(int) {
  errno = EBADF;
  return -1;
}

int _read(int, char*, int) {
  errno = EBADF;
  return -1;
}

int _lseek(int, int, int) {
  errno = ESPIPE;
  return -1;
}

int _stat(const char*, struct stat*) {
  errno = ENOENT;
  return -1;
}

int _unlink(const char*) {
  errno = ENOENT;
  return -1;
}

int mkdir(const char*, mode_t) {
  errno = ENOSYS;
  return -1;
}

// No clock either: every test takes 0 ms.
int _gettimeofday(struct timeval* time, void*) {
  time->tv_sec = 0;
  time->tv_usec = 0;
  return 0;
}
}
