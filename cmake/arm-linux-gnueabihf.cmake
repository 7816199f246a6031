# 32-bit ARM, hard float with clang, run under qemu-arm.
set(iniElementCount_triple arm-linux-gnueabihf)
set(iniElementCount_processor arm)
include("${CMAKE_CURRENT_LIST_DIR}/clang-cross.cmake")
