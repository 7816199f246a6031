# Windows builds with Debian's mingw-w64 cross compilers, posix threading
# (g++-mingw-w64-x86-64-posix, g++-mingw-w64-i686-posix), the programs run
# under wine. Included by a toolchain file that sets iniElementCount_triple and
# iniElementCount_processor first.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR "${iniElementCount_processor}")
set(CMAKE_C_COMPILER "${iniElementCount_triple}-gcc-posix")
set(CMAKE_CXX_COMPILER "${iniElementCount_triple}-g++-posix")
set(CMAKE_RC_COMPILER "${iniElementCount_triple}-windres")

# Roots given on the command line (-DCMAKE_FIND_ROOT_PATH=...) are searched too.
list(APPEND CMAKE_FIND_ROOT_PATH "/usr/${iniElementCount_triple}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs link the compiler's runtime (libstdc++, libgcc, winpthread)
# statically, so that wine needs no DLL of the compiler's to run them; the
# library's DLL is still taken through its import library.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# wine in a prefix of this build's own, created at its first start, quietly.
set(CMAKE_CROSSCOMPILING_EMULATOR env "WINEPREFIX=${CMAKE_BINARY_DIR}/wine" WINEDEBUG=-all wine)
