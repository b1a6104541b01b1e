# Installation (`cmake --install`) and the Debian package (`cpack`, `make package`).
include(GNUInstallDirs)

install(TARGETS vantorix-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# What lintian says of the statically linked command and why it does not apply.
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME vantorix)

# Manual pages and the changelog are installed gzip-compressed, as Debian keeps
# them; -n leaves the name and time stamp out, so the same text gives the same bytes.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(VANTORIX_GZIPPED_DIR ${PROJECT_BINARY_DIR}/gzipped)
function(vantorix_gzip source output)
  add_custom_command(
    OUTPUT ${VANTORIX_GZIPPED_DIR}/${output}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${VANTORIX_GZIPPED_DIR}/${output}
    COMMAND ${GZIP_EXECUTABLE} -9nf ${VANTORIX_GZIPPED_DIR}/${output}
    DEPENDS ${source}
    VERBATIM)
endfunction()

set(VANTORIX_MAN_PAGES vantorix-convert.1)
if(VANTORIX_GUI AND TARGET vantorix)
  list(APPEND VANTORIX_MAN_PAGES vantorix.1)
endif()
set(VANTORIX_GZIPPED_FILES ${VANTORIX_GZIPPED_DIR}/changelog.gz)
vantorix_gzip(${PROJECT_SOURCE_DIR}/data/debian/changelog changelog)
foreach(page IN LISTS VANTORIX_MAN_PAGES)
  vantorix_gzip(${PROJECT_SOURCE_DIR}/data/${page} ${page})
  list(APPEND VANTORIX_GZIPPED_FILES ${VANTORIX_GZIPPED_DIR}/${page}.gz)
  install(FILES ${VANTORIX_GZIPPED_DIR}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(vantorix_gzipped ALL DEPENDS ${VANTORIX_GZIPPED_FILES})

# The licence in Debian's machine-readable form, and the changelog.
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/copyright ${VANTORIX_GZIPPED_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(VANTORIX_GUI AND TARGET vantorix)
  install(TARGETS vantorix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/data/vantorix.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  # What software centres show about the program.
  install(FILES ${PROJECT_SOURCE_DIR}/data/org.example.vantorix.Vantorix.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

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
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://vantorix.example.org)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The Debian package installs under /usr, CPack's own prefix for it. Setting
# CPACK_PACKAGING_INSTALL_PREFIX would move the source tarball's files under it too.
set(CPACK_STRIP_FILES ON)
# The library dependencies are read from the programs by dpkg-shlibdeps (dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)

# The source tarball (make package_source): the tree as it is, without version
# control, build directories, the example's output and caches.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION})
string(REGEX REPLACE "([][+.*?()^$|\\])" "\\\\\\1" VANTORIX_SOURCE_ROOT "${PROJECT_SOURCE_DIR}")
set(CPACK_SOURCE_IGNORE_FILES
    "^${VANTORIX_SOURCE_ROOT}/\\.git(/|$)"
    "^${VANTORIX_SOURCE_ROOT}/build[^/]*(/|$)"
    "^${VANTORIX_SOURCE_ROOT}/out(/|$)"
    "^${VANTORIX_SOURCE_ROOT}/Testing(/|$)"
    "/__pycache__(/|$)"
    "\\.swp$")
# The values above reach CPack as they are written here, regular expressions included.
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)
