# Cross builds with clang's --target, Debian's cross libraries and binutils
# (libc6-dev-ARCH-cross, libstdc++-12-dev-ARCH-cross, binutils-TRIPLE), and
# the tests run under qemu-user. Included by a toolchain file that sets
# iniElementCount_triple and iniElementCount_processor first.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR "${iniElementCount_processor}")
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET "${iniElementCount_triple}")
set(CMAKE_CXX_COMPILER_TARGET "${iniElementCount_triple}")
set(CMAKE_LIBRARY_ARCHITECTURE "${iniElementCount_triple}")

# Libraries and headers come from the cross root only, so GoogleTest is built
# from its source; programs from the host.
set(CMAKE_FIND_ROOT_PATH "/usr/${iniElementCount_triple}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR "qemu-${iniElementCount_processor};-L;/usr/${iniElementCount_triple}")
