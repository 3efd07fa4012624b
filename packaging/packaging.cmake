# packaging.cmake: the `uninstall` target and the Debian package (cpack -G DEB; the
# `package` preset lays it out as Debian lays out games, and scripts/check-package.sh
# builds and checks it).

configure_file(${CMAKE_CURRENT_LIST_DIR}/uninstall.cmake.in ${CMAKE_BINARY_DIR}/uninstall.cmake @ONLY)
add_custom_target(uninstall COMMAND ${CMAKE_COMMAND} -P ${CMAKE_BINARY_DIR}/uninstall.cmake
                  COMMENT "Removing the installed files")

set(CPACK_PACKAGE_NAME tangloo)
set(CPACK_PACKAGE_VENDOR "The Tangloo developers")
set(TANGLOO_MAINTAINER "The Tangloo developers <tangloo@tangloo.org>" CACHE STRING
    "The package's maintainer: name <address>")
set(CPACK_PACKAGE_CONTACT "${TANGLOO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "six DOS-era puzzle games behind one colour text-mode menu")
set(CPACK_PACKAGE_DESCRIPTION
    "Tangloo gathers six puzzle games of the DOS era (Jigsaw, Huecrack,\n"
    "Echoette, Scramblet, Nudgeboard and Leapstone) behind one 80 x 25 colour\n"
    "text-mode menu system, with their manual, high scores and PC-speaker\n"
    "sound. They run on a small emulated PC of their own, shown in a window,\n"
    "in a terminal or headless.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_STRIP_FILES ON)

# The changelog and the copyright notice every Debian package carries (installed by
# every install, so a plain `cmake --install` has them too).
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${CMAKE_BINARY_DIR}/packaging/copyright @ONLY)
find_program(TANGLOO_GZIP gzip)
if(TANGLOO_GZIP AND NOT WIN32)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    COMMAND ${TANGLOO_GZIP} -9nc ${CMAKE_BINARY_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
    COMMENT "Compressing the changelog")
  add_custom_target(changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The Windows packages (windows.cmake) unpack and install where the player chooses.
if(NOT WIN32)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()

set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the executable links (SDL2, terminfo, zlib, the C++ runtime) become
# the package's dependencies, read from the executable by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
