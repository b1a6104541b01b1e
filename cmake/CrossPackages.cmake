# Header-only libraries for a cross build, taken from the build machine's
# Debian packages. Only their own headers are made visible, never the include
# folder they sit in, which holds the build machine's C library headers.
set(VANTORIX_CROSS_PACKAGES ${PROJECT_BINARY_DIR}/cross-packages)

# nlohmann/json: a package configuration of our own that points at its headers.
file(MAKE_DIRECTORY ${VANTORIX_CROSS_PACKAGES}/include ${VANTORIX_CROSS_PACKAGES}/nlohmann_json)
file(CREATE_LINK /usr/include/nlohmann ${VANTORIX_CROSS_PACKAGES}/include/nlohmann SYMBOLIC)
file(WRITE ${VANTORIX_CROSS_PACKAGES}/nlohmann_json/nlohmann_jsonConfig.cmake "\
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${VANTORIX_CROSS_PACKAGES}/include)
endif()
")
file(WRITE ${VANTORIX_CROSS_PACKAGES}/nlohmann_json/nlohmann_jsonConfigVersion.cmake
  "include(/usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake)\n")
set(nlohmann_json_DIR ${VANTORIX_CROSS_PACKAGES}/nlohmann_json CACHE PATH
    "nlohmann/json for the cross build" FORCE)

# wxWidgets built for the target outside the tree (scripts/build_wx_msw.sh):
# its folder joins the target's root folders, where FindwxWidgets looks for
# the libraries that wx-config names.
if(wxWidgets_CONFIG_EXECUTABLE)
  get_filename_component(VANTORIX_WX_PREFIX ${wxWidgets_CONFIG_EXECUTABLE} DIRECTORY)
  get_filename_component(VANTORIX_WX_PREFIX ${VANTORIX_WX_PREFIX} DIRECTORY)
  list(APPEND CMAKE_FIND_ROOT_PATH ${VANTORIX_WX_PREFIX})
endif()
