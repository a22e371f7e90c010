# Bare-metal Cortex-M with Debian's arm-none-eabi GCC and newlib-nano: the
# engine and the programs that test it there, each run under
# qemu-system-arm with semihosting (cmake/cortex-m/). Included by the
# toolchain file of each processor, which first sets GYRODIAL_CPU_FLAGS and
# GYRODIAL_QEMU_MACHINE (a qemu board with that processor, whose memory map
# is cmake/cortex-m/<machine>.ld).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_CXX_COMPILER arm-none-eabi-g++)
set(CMAKE_C_COMPILER arm-none-eabi-gcc)
# The compiler checks link nothing: a program needs the startup code of
# cmake/cortex-m/ to link.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GYRODIAL_CPU_FLAGS GYRODIAL_QEMU_MACHINE)

# What a firmware can afford: no exceptions, no run-time type information,
# no guarded statics; unused functions and data dropped at the link.
set(CMAKE_CXX_FLAGS_INIT "${GYRODIAL_CPU_FLAGS} -fno-exceptions -fno-rtti -fno-threadsafe-statics \
-ffunction-sections -fdata-sections")
set(CMAKE_C_FLAGS_INIT "${GYRODIAL_CPU_FLAGS} -ffunction-sections -fdata-sections")
# newlib-nano for memcpy and memset alone; the startup code is our own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "${GYRODIAL_CPU_FLAGS} --specs=nano.specs -nostartfiles \
-Wl,--gc-sections")

# A program's semihosting output reaches qemu's standard error; it ends
# qemu with the program's exit status.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-system-arm -M ${GYRODIAL_QEMU_MACHINE} -nographic
    -monitor none -serial none -semihosting-config enable=on,target=native -kernel)
# GoogleTest for the test programs that run its suites on the board, built
# from Debian's source for the target's compiler (tests/cortex-m/).
set(GYRODIAL_GTEST_SOURCE /usr/src/googletest)
