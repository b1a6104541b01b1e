# The player's guide as plain text, README.txt of the Windows packages, made
# from docs/GUIDE.md so that both copies of the guide say the same
# (`cmake --build . --target guide_text`, into ${PROJECT_BINARY_DIR}/guide).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(VANTORIX_GUIDE ${PROJECT_SOURCE_DIR}/docs/GUIDE.md)
set(VANTORIX_GUIDE_TEXT ${PROJECT_BINARY_DIR}/guide/README.txt)
add_custom_command(
  OUTPUT ${VANTORIX_GUIDE_TEXT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/guide
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/guide_text.py
          ${VANTORIX_GUIDE} ${VANTORIX_GUIDE_TEXT} --version ${PROJECT_VERSION}
  DEPENDS ${VANTORIX_GUIDE} ${PROJECT_SOURCE_DIR}/scripts/guide_text.py
  COMMENT "Making README.txt from docs/GUIDE.md"
  VERBATIM)
add_custom_target(guide_text DEPENDS ${VANTORIX_GUIDE_TEXT})
