# Runs a hash program (day_hash, draw_hash) and compares its output with the
# expected lines.
# WITH_STDERR takes the program's standard error as well, where a bare-metal
# program's semihosting output comes out of qemu.
# Usage: cmake -DPROGRAM=<program> -DEXPECTED=<file> [-DARGS=<arg;...>] [-DWITH_STDERR=ON]
#              -P day_hash_check.cmake
if(WITH_STDERR)
  execute_process(COMMAND ${PROGRAM} ${ARGS} OUTPUT_VARIABLE actual ERROR_VARIABLE actual
                  RESULT_VARIABLE status)
else()
  execute_process(COMMAND ${PROGRAM} ${ARGS} OUTPUT_VARIABLE actual RESULT_VARIABLE status)
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed: ${status}")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "hashes differ\nexpected:\n${expected}actual:\n${actual}")
endif()
message(STATUS "hashes as expected:\n${actual}")
