# Cortex-M0+ (ARMv6-M, no floating-point unit, no divide instruction), run
# on qemu's BBC micro:bit, a Cortex-M0 of the same instruction set.
set(GYRODIAL_CPU_FLAGS "-mcpu=cortex-m0plus -mthumb -mfloat-abi=soft")
set(GYRODIAL_QEMU_MACHINE microbit)
include(${CMAKE_CURRENT_LIST_DIR}/arm-none-eabi.cmake)
