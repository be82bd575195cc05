# Cross-building the Qt-free core (database, model, plot) and its tests for 64-bit Windows with Debian's
# mingw-w64 (posix threads, for std::thread and std::mutex), run here under wine64.
#
#   cmake --preset windows-core && cmake --build --preset windows-core && ctest --preset windows-core
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs that carry their runtime (libstdc++, libgcc, winpthread): nothing to copy beside them, under wine or on
# a Windows machine.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# ctest runs the test programs through wine64 (Debian keeps it out of the PATH).
find_program(VELMARINE_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(VELMARINE_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VELMARINE_WINE64})
endif()
