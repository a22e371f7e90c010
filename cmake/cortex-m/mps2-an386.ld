/* qemu's MPS2 with AN386 (Cortex-M4): 4 MB of code memory at 0, and of the
   board's RAM the first 4 MB. */
MEMORY
{
  FLASH (rx) : ORIGIN = 0x00000000, LENGTH = 4M
  RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 4M
}
INCLUDE sections.ld
