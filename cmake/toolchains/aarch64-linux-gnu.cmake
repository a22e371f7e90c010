# aarch64 Linux, cross-built with g++-aarch64-linux-gnu; tests run here under
# qemu-user. The engine needs nothing else. For the window, pass
# -DGYRODIAL_ARM64_SYSROOT=DIR, a folder into which Debian's arm64 Qt 6
# packages are unpacked (tools/arm64-sysroot.sh makes one), and
# -DQT_HOST_PATH=/usr for this machine's own moc and rcc.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# GoogleTest enables C as well.
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(GYRODIAL_GTEST_SOURCE /usr/src/googletest)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Read by try_compile too, which sees only what is listed here.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GYRODIAL_ARM64_SYSROOT)

if(GYRODIAL_ARM64_SYSROOT)
  set(_root ${GYRODIAL_ARM64_SYSROOT})
  set(_lib ${_root}/usr/lib/aarch64-linux-gnu)
  set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu ${_root})
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} ${_root})
  set(ENV{PKG_CONFIG_LIBDIR} ${_lib}/pkgconfig:${_root}/usr/share/pkgconfig)
  # The linker follows the libraries' own dependencies inside the sysroot.
  set(CMAKE_EXE_LINKER_FLAGS_INIT
      "-Wl,-rpath-link,${_lib} -Wl,-rpath-link,${_root}/lib/aarch64-linux-gnu")
  # The sysroot holds the C library as well: qemu takes everything from it.
  # Qt looks for its plugins by its own path, which qemu does not map.
  # GoogleTest's death tests start the test program anew, which here would
  # run the arm64 binary on the host: they fork in place instead.
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${_root}
      -E QT_PLUGIN_PATH=${_lib}/qt6/plugins -E GTEST_DEATH_TEST_STYLE=fast)
else()
  set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
endif()
