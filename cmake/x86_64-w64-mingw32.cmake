# 64-bit Windows with mingw-w64's g++, run under wine.
set(iniElementCount_triple x86_64-w64-mingw32)
set(iniElementCount_processor AMD64)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake")
