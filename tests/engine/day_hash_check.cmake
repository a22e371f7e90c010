# Runs a hash program (day_hash, draw_hash) and compares its output with the
# expected lines.
# Usage: cmake -DPROGRAM=<program> -DEXPECTED=<file> [-DARGS=<arg;...>] -P day_hash_check.cmake
execute_process(COMMAND ${PROGRAM} ${ARGS} OUTPUT_VARIABLE actual RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed: ${status}")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "hashes differ\nexpected:\n${expected}actual:\n${actual}")
endif()
message(STATUS "hashes as expected:\n${actual}")
