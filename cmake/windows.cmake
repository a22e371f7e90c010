# The Windows delivery of the window program: its resources (the manifest,
# the icon drawn from data/gyrodial.svg, the version information), the
# stripped gyrodial.exe with the licence beside it, the NSIS installer
# (windows_installer) and the portable zip (windows_zip), and, when built on
# Linux for running under wine, the helpers, tests and benchmark programs in
# tests/windows_delivery/ and bench/windows/.
enable_language(RC)

set(gyrodial_windows_data ${PROJECT_SOURCE_DIR}/data/windows)
set(gyrodial_windows_out ${PROJECT_BINARY_DIR}/windows)
file(MAKE_DIRECTORY ${gyrodial_windows_out}/Gyrodial-${PROJECT_VERSION})

# The icon, drawn from the SVG at each size Windows asks for: the 16 and 24
# pixel ones for lists and the taskbar at 100 % and 150 %, 32 and 48 for
# Explorer and the title bar at higher scales, 64 and 256 for large views.
# librsvg draws each size from the vector, and ImageMagick puts them
# together, so that no size is a scaled copy of another.
find_program(GYRODIAL_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GYRODIAL_IMAGEMAGICK_CONVERT convert REQUIRED)
set(gyrodial_icon ${gyrodial_windows_out}/gyrodial.ico)
set(icon_pngs)
set(icon_commands)
foreach(size IN ITEMS 16 24 32 48 64 256)
  set(png ${gyrodial_windows_out}/icon-${size}.png)
  list(APPEND icon_pngs ${png})
  list(APPEND icon_commands COMMAND ${GYRODIAL_RSVG_CONVERT} -w ${size} -h ${size}
       -o ${png} ${PROJECT_SOURCE_DIR}/data/gyrodial.svg)
endforeach()
add_custom_command(OUTPUT ${gyrodial_icon}
                   ${icon_commands}
                   COMMAND ${GYRODIAL_IMAGEMAGICK_CONVERT} ${icon_pngs} ${gyrodial_icon}
                   DEPENDS ${PROJECT_SOURCE_DIR}/data/gyrodial.svg
                   COMMENT "Drawing the Windows icon" VERBATIM)
add_custom_target(gyrodial_windows_icon DEPENDS ${gyrodial_icon})

# The resource script. VERSIONINFO takes the version as four numbers.
set(manifest ${gyrodial_windows_data}/gyrodial.manifest)
set(icon ${gyrodial_icon})
set(file_version "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
set(gyrodial_rc ${gyrodial_windows_out}/gyrodial.rc)
configure_file(${gyrodial_windows_data}/gyrodial.rc.in ${gyrodial_rc} @ONLY)

# Adds the resources to a program: the full set for gyrodial.exe, or with
# MANIFEST_ONLY only the manifest, for the benchmark's programs, which must
# run as the clock does (the same DPI awareness and common controls).
function(gyrodial_windows_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 arg MANIFEST_ONLY "" "")
  if(arg_MANIFEST_ONLY)
    target_sources(${target} PRIVATE ${gyrodial_windows_data}/manifest.rc)
    set_source_files_properties(${gyrodial_windows_data}/manifest.rc TARGET_DIRECTORY ${target}
                                PROPERTIES OBJECT_DEPENDS ${manifest})
  else()
    target_sources(${target} PRIVATE ${gyrodial_rc})
    set_source_files_properties(${gyrodial_rc} TARGET_DIRECTORY ${target}
                                PROPERTIES OBJECT_DEPENDS "${manifest};${gyrodial_icon}")
    add_dependencies(${target} gyrodial_windows_icon)
  endif()
  target_include_directories(${target} PRIVATE ${gyrodial_windows_data})
endfunction()

find_program(GYRODIAL_MINGW_STRIP NAMES ${CMAKE_STRIP} x86_64-w64-mingw32-strip strip)

# What is shipped, in ${gyrodial_windows_out}/Gyrodial-VERSION/: the program
# stripped of its debugging information, and the licence with Windows line
# ends, which the installer's licence page and Notepad show as written.
set(GYRODIAL_WINDOWS_STAGE ${gyrodial_windows_out}/Gyrodial-${PROJECT_VERSION})
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(REPLACE "\n" "\r\n" license "${license}")
file(WRITE ${gyrodial_windows_out}/LICENSE.txt.new "${license}")
file(COPY_FILE ${gyrodial_windows_out}/LICENSE.txt.new ${GYRODIAL_WINDOWS_STAGE}/LICENSE.txt
     ONLY_IF_DIFFERENT)
file(REMOVE ${gyrodial_windows_out}/LICENSE.txt.new)

if(TARGET gyrodial)
  gyrodial_windows_resources(gyrodial)
  # A window program: started from the Start menu or Explorer it opens no
  # console beside its window. Its start-up errors show in an error box.
  set_target_properties(gyrodial PROPERTIES WIN32_EXECUTABLE ON)
  set(staged_exe ${GYRODIAL_WINDOWS_STAGE}/gyrodial.exe)
  add_custom_command(OUTPUT ${staged_exe}
                     COMMAND ${GYRODIAL_MINGW_STRIP} -o ${staged_exe} $<TARGET_FILE:gyrodial>
                     DEPENDS gyrodial
                     COMMENT "Stripping gyrodial.exe" VERBATIM)
  add_custom_target(gyrodial_windows_stage ALL DEPENDS ${staged_exe})

  # The installer, from data/windows/installer.nsi with the version, the
  # files and the project's address handed to makensis.
  find_program(GYRODIAL_MAKENSIS makensis)
  set(GYRODIAL_WINDOWS_SETUP ${PROJECT_BINARY_DIR}/Gyrodial-${PROJECT_VERSION}-setup.exe)
  if(GYRODIAL_MAKENSIS)
    add_custom_command(
      OUTPUT ${GYRODIAL_WINDOWS_SETUP}
      COMMAND ${GYRODIAL_MAKENSIS} -V2 -NOCD
              -DVERSION=${PROJECT_VERSION}
              -DSTAGE=${GYRODIAL_WINDOWS_STAGE}
              -DICON=${gyrodial_icon}
              -DHOMEPAGE=${GYRODIAL_HOMEPAGE}
              -DOUTFILE=${GYRODIAL_WINDOWS_SETUP}
              ${gyrodial_windows_data}/installer.nsi
      DEPENDS ${staged_exe} ${GYRODIAL_WINDOWS_STAGE}/LICENSE.txt ${gyrodial_icon}
              ${gyrodial_windows_data}/installer.nsi ${gyrodial_windows_data}/running_mutex.h
      COMMENT "Making the installer Gyrodial-${PROJECT_VERSION}-setup.exe" VERBATIM)
    add_custom_target(windows_installer ALL DEPENDS ${GYRODIAL_WINDOWS_SETUP})
    # The stripped program is made by its own target first: a rule listed
    # by two targets built side by side would run twice, the second copy
    # overwriting the file while the first one's users read it.
    add_dependencies(windows_installer gyrodial_windows_stage)
  else()
    message(STATUS "makensis not found (Debian's nsis): no windows_installer target")
  endif()

  # The portable zip: the folder Gyrodial-VERSION with the program and the
  # licence, to unpack anywhere and run from there.
  set(GYRODIAL_WINDOWS_ZIP ${PROJECT_BINARY_DIR}/Gyrodial-${PROJECT_VERSION}-windows-x64.zip)
  add_custom_command(
    OUTPUT ${GYRODIAL_WINDOWS_ZIP}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${GYRODIAL_WINDOWS_ZIP} --format=zip
            Gyrodial-${PROJECT_VERSION}/gyrodial.exe Gyrodial-${PROJECT_VERSION}/LICENSE.txt
    WORKING_DIRECTORY ${gyrodial_windows_out}
    DEPENDS ${staged_exe} ${GYRODIAL_WINDOWS_STAGE}/LICENSE.txt
    COMMENT "Making Gyrodial-${PROJECT_VERSION}-windows-x64.zip" VERBATIM)
  add_custom_target(windows_zip ALL DEPENDS ${GYRODIAL_WINDOWS_ZIP})
  add_dependencies(windows_zip gyrodial_windows_stage)
endif()

# The helpers, tests and benchmark programs that drive the .exe under wine.
if(CMAKE_CROSSCOMPILING AND CMAKE_HOST_SYSTEM_NAME STREQUAL "Linux")
  if(BUILD_TESTING)
    add_subdirectory(${PROJECT_SOURCE_DIR}/tests/windows_delivery ${PROJECT_BINARY_DIR}/tests/windows_delivery)
  endif()
  add_subdirectory(${PROJECT_SOURCE_DIR}/bench/windows ${PROJECT_BINARY_DIR}/bench/windows)
endif()
