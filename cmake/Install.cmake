# Installation (`cmake --install`) and the Debian package (`cpack`, `make package`).
include(GNUInstallDirs)

install(TARGETS vantorix-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/vantorix-convert.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(VANTORIX_GUI AND TARGET vantorix)
  install(TARGETS vantorix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/data/vantorix.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

  # The desktop icon is the window's own icon, turned into a PNG at build time.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(VANTORIX_ICON_PNG ${PROJECT_BINARY_DIR}/icons/vantorix.png)
  add_custom_command(
    OUTPUT ${VANTORIX_ICON_PNG}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/xpm_to_png.py
            ${PROJECT_SOURCE_DIR}/res/ikona.xpm ${VANTORIX_ICON_PNG}
    DEPENDS ${PROJECT_SOURCE_DIR}/res/ikona.xpm ${PROJECT_SOURCE_DIR}/scripts/xpm_to_png.py
    COMMENT "Making the desktop icon from res/ikona.xpm"
    VERBATIM)
  add_custom_target(vantorix_icon ALL DEPENDS ${VANTORIX_ICON_PNG})
  install(FILES ${VANTORIX_ICON_PNG}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantorix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vantorix")
set(CPACK_PACKAGE_CONTACT "Vantorix maintainers <maintainers@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Quake III Arena config converter from OSP to CPMA")
# The long description; the summary above is its first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Vantorix takes a client config tuned for the OSP modification and writes a\n\
config for the CPMA modification, with crosshair, rail, colour, smoke and\n\
mouse settings translated, and a CPMA HUD file that shows what the OSP HUD\n\
showed at the same places on the screen.\n\
.\n\
The package holds the desktop program vantorix and the command\n\
vantorix-convert, which can also draw the generated HUD as an SVG picture.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The library dependencies are read from the programs by dpkg-shlibdeps (dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
