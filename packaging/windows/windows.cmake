# windows.cmake: what a Windows build adds: the game as a GUI program with its icon and
# version information in both executables, the libraries' licences, and a ZIP and a
# 64-bit NSIS installer (cpack; scripts/windows.sh makes both).

# tangloo.exe opens no console window of its own (main attaches to the one it was
# started from, if any); tangloo-import stays a console program.
set_target_properties(tangloo PROPERTIES WIN32_EXECUTABLE ON)

# Each executable's resources: the icon make_icons draws and the version.
function(tangloo_windows_resources target description licence)
  set(TANGLOO_RESOURCE_NAME ${target})
  set(TANGLOO_RESOURCE_DESCRIPTION "${description}")
  set(TANGLOO_RESOURCE_LICENCE "${licence}")
  set(TANGLOO_WINDOWS_ICON ${CMAKE_BINARY_DIR}/tangloo.ico)
  set(rc ${CMAKE_BINARY_DIR}/packaging/${target}.rc)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/tangloo.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${TANGLOO_WINDOWS_ICON})
  target_sources(${target} PRIVATE ${rc})
  add_dependencies(${target} icons)
endfunction()
tangloo_windows_resources(tangloo "Tangloo: six DOS-era puzzle games" "GNU GPL version 2")
if(TARGET tangloo-import)
  tangloo_windows_resources(tangloo-import "Tangloo's photo import" "GNU GPL version 3 or later")
endif()

# The libraries linked in keep their licences beside ours (scripts/windows-deps.sh
# gathers them).
file(GLOB notices ${TANGLOO_WINDOWS_PREFIX}/share/licenses/*/LICENSE.txt)
foreach(notice ${notices})
  get_filename_component(library ${notice} DIRECTORY)
  get_filename_component(library ${library} NAME)
  install(FILES ${notice} DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME LICENSE-${library}.txt)
endforeach()

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_FILE_NAME Tangloo-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tangloo)
set(CPACK_PACKAGE_EXECUTABLES tangloo Tangloo)  # the Start menu's entry
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)  # beside the game files, not in bin
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_NSIS_PACKAGE_NAME Tangloo)  # also the Start menu folder
set(CPACK_NSIS_DISPLAY_NAME Tangloo)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON ${CMAKE_BINARY_DIR}/tangloo.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_BINARY_DIR}/tangloo.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME tangloo.exe)
# No "uninstall the old version first?" question: it would hold a silent (/S) install
# for ever; a new version installs over the old.
set(CPACK_NSIS_MUI_FINISHPAGE_RUN tangloo.exe)
# The manual beside the game in the Start menu, read in Notepad.
set(CPACK_NSIS_CREATE_ICONS_EXTRA
    "CreateShortCut '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\Tangloo manual.lnk' '$WINDIR\\\\notepad.exe' '$INSTDIR\\\\game\\\\GAMEDOCS.DOC'")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "Delete '$SMPROGRAMS\\\\$START_MENU\\\\Tangloo manual.lnk'")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_per_generator.cmake)

# Debian's makensis builds 32-bit installers unless told otherwise, and a 32-bit
# installer needs 32-bit Windows parts that a 64-bit system may lack: CPack's own
# template, with the 64-bit target named after its first line, which CPack finds first.
set(TANGLOO_NSIS_TEMPLATE_DIR ${CMAKE_BINARY_DIR}/packaging/nsis)
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in nsis_template)
string(FIND "${nsis_template}" "\n" first_line_end)
math(EXPR first_line_end "${first_line_end} + 1")
string(SUBSTRING "${nsis_template}" 0 ${first_line_end} nsis_first_line)
string(SUBSTRING "${nsis_template}" ${first_line_end} -1 nsis_rest)
file(WRITE ${TANGLOO_NSIS_TEMPLATE_DIR}/NSIS.template.in "${nsis_first_line}Target amd64-unicode\n${nsis_rest}")
list(PREPEND CMAKE_MODULE_PATH ${TANGLOO_NSIS_TEMPLATE_DIR})
