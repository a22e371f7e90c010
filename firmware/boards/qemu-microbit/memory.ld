/* The firmware on qemu's BBC micro:bit (nRF51822), held to its budget: the
   link fails past 32 KB of flash or 8 KB of RAM (the chip has 256 and 16),
   room for the stack included, which grows down from the top of those 8 KB.
   The board's run reports the stack's deepest (some 1 KB). */
MEMORY
{
  FLASH (rx) : ORIGIN = 0x00000000, LENGTH = 32K
  RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 8K
}
INCLUDE sections.ld
ASSERT(__bss_end + 2K <= __stack_top, "less than 2 KB of RAM left for the stack")
