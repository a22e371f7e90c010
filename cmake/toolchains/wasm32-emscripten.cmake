# WebAssembly (wasm32), built with Debian's emscripten (3.1.6, its Clang and
# libc++ 13) on top of its own Emscripten.cmake; tests run here under node.
# The same file builds the program for a page: the test target passes
# -DGYRODIAL_WINDOW=OFF, so that only the engine, the component layer and
# their tests on the headless backend are built.
#
# Emscripten.cmake calls the processor x86 unless told, which would build the
# x87 tests; wasm has no x87 and computes long double in software.
set(EMSCRIPTEN_SYSTEM_PROCESSOR wasm32)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Emscripten's default catches no exception (a throw aborts the program):
# the layer reports a handler's error and carries on, and the tests check
# what throws, so both compiling and linking turn them on. WebAssembly's own
# exceptions (`wasm`, browsers since 2021, node 17 and later), not
# -fexceptions' JavaScript ones (`js`): with those every call that may throw
# leaves the module through an invoke_ function in JavaScript and comes
# back, hundreds of times a tick, which cost the web page's Worker a third
# of its time and the site 8 KB. `js` only for a program built with
# ASYNCIFY, which this emscripten cannot combine with WebAssembly's (the
# browser tests' own program, in a build folder of its own). No fused
# multiply-add anywhere, as on every target.
set(GYRODIAL_WASM_EXCEPTIONS wasm CACHE STRING "How C++ exceptions are thrown: wasm or js")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GYRODIAL_WASM_EXCEPTIONS)
if(GYRODIAL_WASM_EXCEPTIONS STREQUAL "js")
  set(gyrodial_exceptions -fexceptions)
elseif(GYRODIAL_WASM_EXCEPTIONS STREQUAL "wasm")
  set(gyrodial_exceptions -fwasm-exceptions)
else()
  message(FATAL_ERROR "GYRODIAL_WASM_EXCEPTIONS is wasm or js, not ${GYRODIAL_WASM_EXCEPTIONS}")
endif()
set(CMAKE_C_FLAGS_INIT "${gyrodial_exceptions} -ffp-contract=off")
set(CMAKE_CXX_FLAGS_INIT "${gyrodial_exceptions} -ffp-contract=off")
# The surfaces of the drawing tests outgrow the default 16 MiB heap.
set(CMAKE_EXE_LINKER_FLAGS_INIT "${gyrodial_exceptions} -sALLOW_MEMORY_GROWTH=1")

# emcc's linker runs node scripts that need Debian's acorn
# (/usr/share/nodejs), where Debian's node looks by itself but a node from
# elsewhere does not.
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# A program runs under node (its .js loads the .wasm beside it). Node 18 and
# later have a fetch() of their own, which emscripten's loader then takes for
# a browser's and fails to read a file with; the flag hides it.
find_program(GYRODIAL_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${GYRODIAL_NODE} --no-experimental-fetch)

set(GYRODIAL_GTEST_SOURCE /usr/src/googletest)
