# 64-bit RISC-V with clang, run under qemu-riscv64.
set(iniElementCount_triple riscv64-linux-gnu)
set(iniElementCount_processor riscv64)
include("${CMAKE_CURRENT_LIST_DIR}/clang-cross.cmake")
