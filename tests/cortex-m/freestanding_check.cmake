# Fails if a bare-metal program links anything of a hosted run time: the
# heap, exceptions and their unwinding, run-time type information, guarded
# statics, stdio. What the engine may need of the libraries is libgcc's
# arithmetic and newlib's memcpy and memset.
# Usage: cmake -DNM=<nm> -DPROGRAM=<elf> -P freestanding_check.cmake
execute_process(COMMAND ${NM} --defined-only ${PROGRAM} OUTPUT_VARIABLE symbols
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${PROGRAM}: ${status}")
endif()
set(forbidden "malloc|free|_Znwj|_Znaj|_ZdlPv|__cxa_[a-z_]+|__gxx_personality_v0|_Unwind_[A-Za-z]+|_ZTI[A-Za-z0-9_]+|__aeabi_atexit|printf|_write|_sbrk")
string(REGEX MATCHALL " [A-Za-z] (${forbidden})\n" found "${symbols}")
if(found)
  message(FATAL_ERROR "${PROGRAM} links a hosted run time:\n${found}")
endif()
message(STATUS "${PROGRAM}: no heap, exceptions, type information or stdio")
