# What the program ships besides itself, and its Debian package: the manual
# page gyrodial(1), the copyright and changelog in the documentation folder
# (installed by cmake --install as well), and CPack's settings for
# cpack -G DEB in the build folder.

include(GNUInstallDirs)
find_program(GZIP_PROGRAM gzip REQUIRED)

set(GYRODIAL_MAINTAINER "Gyrodial developers <developers@gyrodial.org>")
set(gyrodial_metainfo ${PROJECT_SOURCE_DIR}/data/org.gyrodial.Gyrodial.metainfo.xml)
set(gyrodial_docs ${PROJECT_BINARY_DIR}/docs)

# The project's address is the one the AppStream metainfo gives.
file(STRINGS ${gyrodial_metainfo} homepage_line REGEX "<url type=\"homepage\">")
string(REGEX REPLACE ".*<url type=\"homepage\">([^<]+)</url>.*" "\\1" GYRODIAL_HOMEPAGE
                     "${homepage_line}")
if(NOT GYRODIAL_HOMEPAGE MATCHES "^https://")
  message(FATAL_ERROR "${gyrodial_metainfo} gives no homepage address")
endif()

# The copyright file in Debian's machine-readable format, its holder and
# licence text taken from LICENSE: the first line is the title, the
# copyright line follows, the licence text comes after the next blank line.
# Each line of the text is indented by one space, a blank line becomes " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" copyright_line "${license}")
set(GYRODIAL_COPYRIGHT "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^[^\n]*\n\n[^\n]*\n\n" "" license_text "${license}")
string(STRIP "${license_text}" license_text)
string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " license_text "${license_text}")
set(GYRODIAL_LICENSE_TEXT " ${license_text}")
configure_file(${PROJECT_SOURCE_DIR}/data/copyright.in ${gyrodial_docs}/copyright @ONLY)

# Both the changelog and the manual page are compressed, without a name or
# time stamp in the archive so that each build gives the same bytes.
configure_file(${PROJECT_SOURCE_DIR}/docs/gyrodial.1.in ${gyrodial_docs}/gyrodial.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/changelog ${gyrodial_docs}/changelog COPYONLY)
set(compressed_docs)
foreach(doc gyrodial.1 changelog)
  add_custom_command(OUTPUT ${gyrodial_docs}/${doc}.gz
                     COMMAND ${GZIP_PROGRAM} -9 -n -k -f ${gyrodial_docs}/${doc}
                     DEPENDS ${gyrodial_docs}/${doc}
                     COMMENT "Compressing ${doc}" VERBATIM)
  list(APPEND compressed_docs ${gyrodial_docs}/${doc}.gz)
endforeach()
add_custom_target(gyrodial_docs ALL DEPENDS ${compressed_docs})

if(GYRODIAL_WINDOW)
  install(FILES ${gyrodial_docs}/gyrodial.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES ${gyrodial_docs}/copyright ${gyrodial_docs}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# A Debian package of the window program. Its dependencies are read off the
# binary by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME gyrodial)
set(CPACK_PACKAGE_VENDOR "Gyrodial")
set(CPACK_PACKAGE_CONTACT "${GYRODIAL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "clock drawn by a spinning bar of LEDs")
set(CPACK_PACKAGE_DESCRIPTION
    "Gyrodial simulates a persistence-of-vision clock: a bar of 20 LEDs spins
about the centre of its window, and the hands and digits build up from the
LEDs lit at each angle.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${GYRODIAL_HOMEPAGE}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Wayland platform, for sessions without an X server.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_STRIP_FILES ON)
# The package is a Debian one, made with dpkg's tools: Linux only.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(CPACK_GENERATOR DEB)
  include(CPack)
endif()
