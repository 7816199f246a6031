# Linux on another processor, built with clang's --target and Debian's cross
# libraries and binutils (libc6-dev-ARCH-cross, libstdc++-VERSION-dev-ARCH-cross,
# binutils-TRIPLE), the tests run under qemu-user.
# usage: -DCMAKE_TOOLCHAIN_FILE=cmake/linux-cross.cmake -DINIELEMENTCOUNT_TRIPLE=s390x-linux-gnu
# [-DINIELEMENTCOUNT_QEMU=qemu-ppc64le, where qemu-user names the processor
# otherwise than the triple's first part]
if(NOT INIELEMENTCOUNT_TRIPLE)
  message(FATAL_ERROR "set INIELEMENTCOUNT_TRIPLE to the target's GNU triple, for example s390x-linux-gnu")
endif()
# try_compile projects read this file too, and need the triple as well.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES INIELEMENTCOUNT_TRIPLE INIELEMENTCOUNT_QEMU)
# The processor: the triple's first part.
string(REGEX REPLACE "-.*" "" iniElementCount_processor "${INIELEMENTCOUNT_TRIPLE}")
if(NOT INIELEMENTCOUNT_QEMU)
  set(INIELEMENTCOUNT_QEMU "qemu-${iniElementCount_processor}")
endif()

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR "${iniElementCount_processor}")
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET "${INIELEMENTCOUNT_TRIPLE}")
set(CMAKE_CXX_COMPILER_TARGET "${INIELEMENTCOUNT_TRIPLE}")
set(CMAKE_LIBRARY_ARCHITECTURE "${INIELEMENTCOUNT_TRIPLE}")

# Libraries and headers come from the cross root only, so GoogleTest is built
# from its source; programs from the host.
set(CMAKE_FIND_ROOT_PATH "/usr/${INIELEMENTCOUNT_TRIPLE}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR "${INIELEMENTCOUNT_QEMU};-L;/usr/${INIELEMENTCOUNT_TRIPLE}")
