#!/usr/bin/env bash
# The backend contract on Qt's xcb platform, a real X server between the
# backend and what it reports: a fresh Xvfb, bare or (--wm) under openbox,
# whose map, configure and close requests come back through the server as
# they do for the program.
#
#   contract_xcb_test.sh [--wm] QT_TESTS
set -euo pipefail
wm=()
if [ "${1:-}" = --wm ]; then wm=(--wm); shift; fi
tests=$1
source "$(dirname "$0")/../lib/display.sh"
start_xvfb ${wm[@]+"${wm[@]}"} -screen 0 1024x768x24
QT_QPA_PLATFORM=xcb "$tests" --gtest_filter='Qt/BackendContract*' &
test_pid=$!
display_track "$test_pid"
status=0
wait "$test_pid" || status=$?
display_untrack "$test_pid"
exit "$status"
