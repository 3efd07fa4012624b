# mingw-w64-x86_64.cmake: cross-compiles for 64-bit Windows with Debian's mingw-w64
# (its POSIX thread model, which std::thread needs) and runs what the build and the
# tests start under wine through wine-run.sh. The libraries come from the prefix that
# scripts/windows-deps.sh built, named by TANGLOO_WINDOWS_PREFIX.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TANGLOO_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TANGLOO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TANGLOO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TANGLOO_MINGW}-windres)
set(CMAKE_AR ${TANGLOO_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${TANGLOO_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

if(NOT TANGLOO_WINDOWS_PREFIX AND DEFINED ENV{TANGLOO_WINDOWS_PREFIX})
  set(TANGLOO_WINDOWS_PREFIX $ENV{TANGLOO_WINDOWS_PREFIX})
endif()
set(TANGLOO_WINDOWS_PREFIX "${TANGLOO_WINDOWS_PREFIX}" CACHE PATH
    "The libraries built for Windows (scripts/windows-deps.sh prints it)")
set(CMAKE_FIND_ROOT_PATH /usr/${TANGLOO_MINGW} ${TANGLOO_WINDOWS_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${TANGLOO_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config looks only at the Windows libraries.
set(ENV{PKG_CONFIG_LIBDIR} "${TANGLOO_WINDOWS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# The C and C++ runtimes and winpthreads are linked in, so the executables need no DLL
# beyond Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Programs the build runs (the picture and icon tools) and the tests run under wine;
# tests are listed when ctest runs, not at build time.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
