# Windows x64, cross-built with mingw-w64's GCC (the posix thread model, which
# GoogleTest needs) and linked statically, so that the .exe runs under wine
# with no DLLs beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
# GoogleTest enables C as well.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests run under wine, quietly (tests/lib/wine_test.sh), in a prefix of
# the build folder's own: a copy of the one prefix every Windows test
# starts from, both made by the build's target wine_prefix
# (tests/windows_delivery/make_prefix.sh) before anything runs under wine
# (tools/test-ports.sh builds it first).
set(GYRODIAL_WINE_TEMPLATE ${CMAKE_BINARY_DIR}/tests/windows_delivery/prefix-template)
set(GYRODIAL_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
get_filename_component(_wine_test ${CMAKE_CURRENT_LIST_DIR}/../../tests/lib/wine_test.sh ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${_wine_test} ${GYRODIAL_WINE_PREFIX})
set(GYRODIAL_GTEST_SOURCE /usr/src/googletest)
