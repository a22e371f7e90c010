# Cortex-M4F (ARMv7E-M with the single-precision FPU, hardware float ABI),
# run on qemu's MPS2 board with the AN386 image. Doubles, all the engine
# has, are computed in software here as on the M0+.
set(GYRODIAL_CPU_FLAGS "-mcpu=cortex-m4 -mthumb -mfloat-abi=hard -mfpu=fpv4-sp-d16")
set(GYRODIAL_QEMU_MACHINE mps2-an386)
include(${CMAKE_CURRENT_LIST_DIR}/arm-none-eabi.cmake)
