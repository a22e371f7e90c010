# Runs the firmware on the emulated board, its column stream (semihosting,
# qemu's standard error) into STREAM and INPUT on its serial line, then the
# host's long_exposure on the stream, which checks it against the engine.
# Usage: cmake -DQEMU=<qemu command;...> -DFIRMWARE=<elf> -DAPPEND=<words>
#              -DINPUT=<file> -DSTREAM=<file> -DTOOL=<long_exposure>
#              [-DTOOL_ARGS=<arg;...>] -P firmware_check.cmake
execute_process(COMMAND ${QEMU} -kernel ${FIRMWARE} -append "${APPEND}"
                INPUT_FILE ${INPUT} ERROR_FILE ${STREAM} OUTPUT_QUIET RESULT_VARIABLE status
                TIMEOUT 600)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the firmware under qemu failed: ${status}")
endif()
execute_process(COMMAND ${TOOL} ${STREAM} ${TOOL_ARGS} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "long_exposure found a fault in ${STREAM}")
endif()
