# Windows, built with Debian's mingw-w64 cross compilers, posix threading
# (g++-mingw-w64-x86-64-posix, g++-mingw-w64-i686-posix), the programs run
# under wine.
# usage: -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DINIELEMENTCOUNT_TRIPLE=x86_64-w64-mingw32 (or i686-w64-mingw32)
if(NOT INIELEMENTCOUNT_TRIPLE MATCHES "^(x86_64|i686)-w64-mingw32$")
  message(FATAL_ERROR "set INIELEMENTCOUNT_TRIPLE to x86_64-w64-mingw32 or i686-w64-mingw32")
endif()
# try_compile projects read this file too, and need the triple as well.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES INIELEMENTCOUNT_TRIPLE)

set(CMAKE_SYSTEM_NAME Windows)
# The processor as Windows names it.
if(INIELEMENTCOUNT_TRIPLE MATCHES "^x86_64")
  set(CMAKE_SYSTEM_PROCESSOR AMD64)
else()
  set(CMAKE_SYSTEM_PROCESSOR x86)
endif()
set(CMAKE_C_COMPILER "${INIELEMENTCOUNT_TRIPLE}-gcc-posix")
set(CMAKE_CXX_COMPILER "${INIELEMENTCOUNT_TRIPLE}-g++-posix")
set(CMAKE_RC_COMPILER "${INIELEMENTCOUNT_TRIPLE}-windres")

# Roots given on the command line (-DCMAKE_FIND_ROOT_PATH=...) are searched too.
list(APPEND CMAKE_FIND_ROOT_PATH "/usr/${INIELEMENTCOUNT_TRIPLE}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs link the compiler's runtime (libstdc++, libgcc, winpthread)
# statically, so that wine needs no DLL of the compiler's to run them; the
# library's DLL is still taken through its import library.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# wine in a prefix of this build's own, quietly; the tests make the prefix
# and keep its server up for the whole run (tests/wine/start.cmake.in).
# wine's display drivers look for a desktop in XDG_RUNTIME_DIR and print an
# error where it is not set, as in a build without a login session: it is a
# folder of the build's own, which holds no desktop.
set(INIELEMENTCOUNT_WINEPREFIX "${CMAKE_BINARY_DIR}/wine")
set(iniElementCount_wine_runtime "${CMAKE_BINARY_DIR}/wine-runtime")
file(MAKE_DIRECTORY "${iniElementCount_wine_runtime}")
set(CMAKE_CROSSCOMPILING_EMULATOR env "WINEPREFIX=${INIELEMENTCOUNT_WINEPREFIX}"
                                  "XDG_RUNTIME_DIR=${iniElementCount_wine_runtime}" WINEDEBUG=-all wine)
