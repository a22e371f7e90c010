/* Where a test program's parts go on any of the boards: the vector table
   first in flash, then code and constants (the engine's tables among them);
   initialised data in RAM with its image in flash, zeroed data after it, the
   stack down from the top of RAM. startup.cpp reads the symbols. */
ENTRY(Reset)

SECTIONS
{
  .text :
  {
    KEEP(*(.vectors))
    *(.text .text.*)
    *(.rodata .rodata.*)
    . = ALIGN(4);
  } > FLASH

  .ARM.exidx : { *(.ARM.exidx .ARM.exidx.* .gnu.linkonce.armexidx.*) } > FLASH

  /* Nothing runs constructors: a program with any fails to link. */
  .init_array : { KEEP(*(.preinit_array .init_array .init_array.* .ctors .ctors.*)) } > FLASH
  ASSERT(SIZEOF(.init_array) == 0, "static constructors: nothing would run them")

  .data :
  {
    . = ALIGN(4);
    __data_start = .;
    *(.data .data.*)
    . = ALIGN(4);
    __data_end = .;
  } > RAM AT > FLASH
  __data_image = LOADADDR(.data);

  .bss (NOLOAD) :
  {
    . = ALIGN(4);
    __bss_start = .;
    *(.bss .bss.* COMMON)
    . = ALIGN(4);
    __bss_end = .;
  } > RAM

  __stack_top = ORIGIN(RAM) + LENGTH(RAM);
}
