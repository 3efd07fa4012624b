# cpack_per_generator.cmake: read by cpack once for each generator: the installer's
# name says it is one (Tangloo-VERSION-win64-setup.exe beside the plain .zip).
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()
