# Cross-building the Windows programs on Debian with mingw-w64 (packages
# g++-mingw-w64-x86-64-posix and mingw-w64-tools):
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VANTORIX_MINGW_TRIPLE x86_64-w64-mingw32)
# The posix thread model: the C++ threads and mutexes of wxWidgets need it.
set(CMAKE_C_COMPILER ${VANTORIX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VANTORIX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VANTORIX_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VANTORIX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program carries its C and C++ runtime and the thread library, so it
# needs no DLL beyond those Windows has.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# CTest runs the test programs under Wine; the caller provides WINEPREFIX.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
