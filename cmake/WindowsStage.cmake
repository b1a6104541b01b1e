# Fills the folder the Windows packages are made from (cmake -P):
#   SOURCE_DIR  the project's tree
#   STAGE       the folder, emptied first
#   PROGRAMS    the programs to put in it, stripped
#   STRIP       the strip program for them
#   GUIDE_TEXT  the player's guide as plain text, made from docs/GUIDE.md,
#               which goes in as README.txt
# The guide and the licence texts go in as .txt files with CR LF line ends, so
# that Notepad on any Windows version shows their lines; a licence text not in
# the tree yet is left out.
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${STAGE}")

foreach(program IN LISTS PROGRAMS)
  get_filename_component(name "${program}" NAME)
  execute_process(COMMAND "${STRIP}" -o "${STAGE}/${name}" "${program}"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Cannot strip ${program}")
  endif()
endforeach()

function(copy_text source target)
  file(READ "${source}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${target}" "${text}")
endfunction()

copy_text("${GUIDE_TEXT}" "${STAGE}/README.txt")
if(EXISTS "${SOURCE_DIR}/LICENSE")
  copy_text("${SOURCE_DIR}/LICENSE" "${STAGE}/LICENSE.txt")
endif()
if(EXISTS "${SOURCE_DIR}/data/windows/THIRD-PARTY-NOTICES.txt")
  copy_text("${SOURCE_DIR}/data/windows/THIRD-PARTY-NOTICES.txt"
            "${STAGE}/THIRD-PARTY-NOTICES.txt")
endif()
