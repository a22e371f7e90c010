/* qemu's BBC micro:bit given the room of a test program of GoogleTest, which
   its 256 KB of flash and 16 KB of RAM are not (the library and its streams
   take some 500 KB of code, a test a megabyte of heap): 1 MB of flash at 0
   and 4 MB of RAM, as the MPS2 has, with
     -global nrf51-soc.flash-size=1048576 -global nrf51-soc.sram-size=4194304
   (qemu 7.2 takes any size; the RAM may reach the peripherals at 0x40000000). */
MEMORY
{
  FLASH (rx) : ORIGIN = 0x00000000, LENGTH = 1M
  RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 4M
}
INCLUDE sections.ld
