# Cross-compiles the bar for 32-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-i686):
#
#   cmake -S . -B build-win32 --toolchain cmake/i686-w64-mingw32.cmake
#
# The posix threads flavour, because GoogleTest needs std::mutex; every program links its
# runtime statically, so it needs no DLL beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(VORNIC_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_C_COMPILER ${VORNIC_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VORNIC_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VORNIC_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VORNIC_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs of this build run on Linux under Wine, the tests included.
find_program(VORNIC_WINE wine)
if(VORNIC_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${VORNIC_WINE})
endif()
