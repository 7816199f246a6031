# 64-bit ARM with clang, run under qemu-aarch64.
set(iniElementCount_triple aarch64-linux-gnu)
set(iniElementCount_processor aarch64)
include("${CMAKE_CURRENT_LIST_DIR}/clang-cross.cmake")
