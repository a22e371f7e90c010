#!/usr/bin/env bash
# Runs a bare-metal program under qemu-system-arm with arguments, as a
# hosted program is run: CTest and GoogleTest's test discovery call
#   run_on_board.sh QEMU [OPTION]... -kernel PROGRAM [ARGUMENT]...
# and this passes the arguments to the program through -append (the program
# reads them over semihosting, split at blanks), and its semihosting output,
# which qemu writes to its standard error, to the standard output, where a
# test program's is looked for.
set -eu
qemu=()
while [ $# -gt 0 ]; do
  qemu+=("$1")
  shift
  if [ "${qemu[-1]}" = -kernel ] && [ $# -gt 0 ]; then
    qemu+=("$1")
    shift
    break
  fi
done
exec "${qemu[@]}" -append "$*" 2>&1
