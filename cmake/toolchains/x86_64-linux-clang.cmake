# x86-64 Linux with Debian's Clang 14 in place of GCC.
set(CMAKE_CXX_COMPILER clang++-14)
# GoogleTest enables C as well.
set(CMAKE_C_COMPILER clang-14)
