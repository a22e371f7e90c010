/* qemu's BBC micro:bit with 32 KB of RAM, as the nRF51822's larger parts
   have (qemu-system-arm -M microbit -global nrf51-soc.sram-size=32768): room
   for a revolution table of 500 columns. */
MEMORY
{
  FLASH (rx) : ORIGIN = 0x00000000, LENGTH = 256K
  RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 32K
}
INCLUDE sections.ld
