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

  /* The unwinding tables: a test program's library may throw. */
  .ARM.extab : { *(.ARM.extab .ARM.extab.* .gnu.linkonce.armextab.*) } > FLASH
  .ARM.exidx :
  {
    __exidx_start = .;
    *(.ARM.exidx .ARM.exidx.* .gnu.linkonce.armexidx.*)
    __exidx_end = .;
  } > FLASH

  /* The static constructors, which startup.cpp runs. A program of the
     engine or the firmware has none, and fails to link if it has: only a
     test program of GoogleTest (gyrodial_cortex_m_program's HOSTED, which
     defines __gyrodial_hosted) may, its tests registered by them. */
  .init_array :
  {
    __init_array_start = .;
    KEEP(*(.preinit_array))
    KEEP(*(SORT(.init_array.*)))
    KEEP(*(.init_array .ctors .ctors.*))
    __init_array_end = .;
  } > FLASH
  ASSERT(DEFINED(__gyrodial_hosted) || SIZEOF(.init_array) == 0,
         "static constructors in a program of the engine or the firmware")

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
