# The Windows programs' resources and their two packages, in
# ${PROJECT_BINARY_DIR}/package: vantorix-<version>-win64.zip and the
# installer vantorix-<version>-setup.exe (`cmake --build . --target windows_packages`).
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The program icon is the window's own icon, turned into an .ico at build time.
set(VANTORIX_ICON_ICO ${PROJECT_BINARY_DIR}/icons/vantorix.ico)
# Its 48 and 256 pixel images are drawn larger by scripts/make_images.py.
set(VANTORIX_ICON_LARGER ${PROJECT_SOURCE_DIR}/res/windows/icon-48.png
                         ${PROJECT_SOURCE_DIR}/res/windows/icon-256.png)
add_custom_command(
  OUTPUT ${VANTORIX_ICON_ICO}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/xpm_to_ico.py
          ${PROJECT_SOURCE_DIR}/res/ikona.xpm ${VANTORIX_ICON_ICO} ${VANTORIX_ICON_LARGER}
  DEPENDS ${PROJECT_SOURCE_DIR}/res/ikona.xpm ${VANTORIX_ICON_LARGER}
          ${PROJECT_SOURCE_DIR}/scripts/xpm_to_ico.py
          ${PROJECT_SOURCE_DIR}/scripts/xpm_to_png.py
  COMMENT "Making the program icon from res/ikona.xpm"
  VERBATIM)
add_custom_target(vantorix_icon_ico DEPENDS ${VANTORIX_ICON_ICO})

# Gives a program its resource file: icon, version information and manifest.
function(vantorix_windows_resources target rc_file manifest)
  target_sources(${target} PRIVATE ${rc_file})
  set_source_files_properties(${rc_file} TARGET_DIRECTORY ${target} PROPERTIES
    INCLUDE_DIRECTORIES "${PROJECT_SOURCE_DIR}/res/windows;${PROJECT_BINARY_DIR}/icons"
    COMPILE_DEFINITIONS
      "VANTORIX_VERSION_MAJOR=${PROJECT_VERSION_MAJOR};VANTORIX_VERSION_MINOR=${PROJECT_VERSION_MINOR}"
    OBJECT_DEPENDS
      "${VANTORIX_ICON_ICO};${PROJECT_SOURCE_DIR}/res/windows/version_info.rc;${manifest}")
  add_dependencies(${target} vantorix_icon_ico)
endfunction()

vantorix_windows_resources(vantorix-convert ${PROJECT_SOURCE_DIR}/src/cli/vantorix-convert.rc
                           ${PROJECT_SOURCE_DIR}/res/windows/vantorix-convert.manifest)
if(NOT TARGET vantorix)
  return()
endif()
vantorix_windows_resources(vantorix ${PROJECT_SOURCE_DIR}/src/gui/vantorix.rc
                           ${PROJECT_SOURCE_DIR}/res/windows/vantorix.manifest)

# The packages: both programs, stripped, with the player's guide as README.txt
# and the licence texts in Windows line ends; the zip and the installer are made from the same folder.
find_program(VANTORIX_MAKENSIS makensis REQUIRED)
set(VANTORIX_PACKAGE_DIR ${PROJECT_BINARY_DIR}/package)
set(VANTORIX_PACKAGE_NAME vantorix-${PROJECT_VERSION})
add_custom_target(windows_packages
  COMMAND ${CMAKE_COMMAND}
          -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
          -DSTAGE=${VANTORIX_PACKAGE_DIR}/${VANTORIX_PACKAGE_NAME}
          -DPROGRAMS=$<TARGET_FILE:vantorix>$<SEMICOLON>$<TARGET_FILE:vantorix-convert>
          -DSTRIP=${CMAKE_STRIP}
          -DGUIDE_TEXT=${VANTORIX_GUIDE_TEXT}
          -P ${PROJECT_SOURCE_DIR}/cmake/WindowsStage.cmake
  COMMAND ${CMAKE_COMMAND} -E rm -f ${VANTORIX_PACKAGE_NAME}-win64.zip
  COMMAND ${CMAKE_COMMAND} -E tar cf ${VANTORIX_PACKAGE_NAME}-win64.zip --format=zip
          ${VANTORIX_PACKAGE_NAME}
  COMMAND ${VANTORIX_MAKENSIS} -V2 -NOCD
          -DVERSION=${PROJECT_VERSION}
          -DSTAGE=${VANTORIX_PACKAGE_DIR}/${VANTORIX_PACKAGE_NAME}
          -DICON=${VANTORIX_ICON_ICO}
          -DOUTFILE=${VANTORIX_PACKAGE_DIR}/${VANTORIX_PACKAGE_NAME}-setup.exe
          ${PROJECT_SOURCE_DIR}/cmake/installer.nsi
  WORKING_DIRECTORY ${VANTORIX_PACKAGE_DIR}
  DEPENDS vantorix vantorix-convert vantorix_icon_ico
  COMMENT "Packing ${VANTORIX_PACKAGE_NAME}-win64.zip and ${VANTORIX_PACKAGE_NAME}-setup.exe"
  VERBATIM)
# README.txt, made from the player's guide by its own target (cmake/Guide.cmake).
add_dependencies(windows_packages guide_text)
file(MAKE_DIRECTORY ${VANTORIX_PACKAGE_DIR})
