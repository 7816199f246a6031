# 64-bit IBM Z, big-endian with clang, run under qemu-s390x.
set(iniElementCount_triple s390x-linux-gnu)
set(iniElementCount_processor s390x)
include("${CMAKE_CURRENT_LIST_DIR}/clang-cross.cmake")
