# i386 Linux, built on x86-64 with GCC 12's multilib (g++-12-multilib), with
# doubles in SSE2 registers as on any i686-class machine of today.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_CXX_COMPILER g++-12)
# GoogleTest enables C as well.
set(CMAKE_C_COMPILER gcc-12)

# Without linux-libc-dev:i386 the 32-bit compiler finds no <asm/...>; the
# x86-64 kernel headers serve both, choosing by __i386__ inside.
set(_asm_include ${CMAKE_BINARY_DIR}/i386-include)
if(NOT EXISTS ${_asm_include}/asm)
  file(MAKE_DIRECTORY ${_asm_include})
  file(CREATE_LINK /usr/include/x86_64-linux-gnu/asm ${_asm_include}/asm SYMBOLIC)
endif()
set(CMAKE_CXX_FLAGS_INIT "-m32 -msse2 -mfpmath=sse -isystem ${_asm_include}")
set(CMAKE_C_FLAGS_INIT "${CMAKE_CXX_FLAGS_INIT}")
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)

# The programs run here natively; GoogleTest is built for the target.
set(GYRODIAL_GTEST_SOURCE /usr/src/googletest)
