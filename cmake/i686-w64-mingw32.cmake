# 32-bit Windows with mingw-w64's g++, run under wine.
set(iniElementCount_triple i686-w64-mingw32)
set(iniElementCount_processor x86)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake")
