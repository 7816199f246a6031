# The library targets, their properties, and the variables that the rest of
# the build reads about them. Each is declared here; counting.cmake and
# windows-dll.cmake, included after this file, set the last two.
include(GNUInstallDirs)

# ---- What the rest of the build reads ----
# ON for the shared library, OFF for the static archive (BUILD_SHARED_LIBS).
get_target_property(iniElementCount_type iniElementCount TYPE)
if(iniElementCount_type STREQUAL "SHARED_LIBRARY")
  set(iniElementCount_shared ON)
else()
  set(iniElementCount_shared OFF)
endif()
unset(iniElementCount_type)
# The library targets: iniElementCount and, where the shared library is built
# on its own, the static archive beside it, iniElementCount_static, which
# takes the library's file name and its name in the CMake package. Both come
# from this one configure and are installed side by side, as Debian's -dev
# package and the Windows zips carry both.
set(iniElementCount_libraries iniElementCount)
if(iniElementCount_shared AND PROJECT_IS_TOP_LEVEL)
  add_library(iniElementCount_static STATIC)
  set_target_properties(iniElementCount_static PROPERTIES OUTPUT_NAME iniElementCount EXPORT_NAME iniElementCount)
  list(APPEND iniElementCount_libraries iniElementCount_static)
endif()
# ON where the compiler is GCC or Clang with its own command line (not
# clang-cl), whose options and extensions the build uses.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT CMAKE_CXX_SIMULATE_ID STREQUAL "MSVC")
  set(iniElementCount_gnu_toolchain ON)
else()
  set(iniElementCount_gnu_toolchain OFF)
endif()
# The scan's compile options, which the benchmark's other builds of the scan
# take too: no runtime support (the function needs none, so the shared library
# depends on nothing, not even the C library), and the function on a 64-byte
# boundary, so that its branches fall in the same places of the processor's
# fetch blocks whatever the link order (unaligned, it ran 5 to 10% slower in a
# 32-bit build).
set(iniElementCount_scan_flags "")
if(iniElementCount_gnu_toolchain)
  set(iniElementCount_scan_flags -fno-exceptions -fno-rtti -falign-functions=64)
endif()
# ON where the counting is chosen when the library is loaded (counting.cmake).
set(iniElementCount_chooses_at_load OFF)
# The DLL's .def file, installed beside it, where there is one (windows-dll.cmake).
set(iniElementCount_def_file "")

# ---- The targets ----
foreach(library ${iniElementCount_libraries})
  target_include_directories(
    ${library} PUBLIC "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>"
                      "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>")
  set_target_properties(
    ${library}
    PROPERTIES CXX_STANDARD 11
               CXX_STANDARD_REQUIRED ON
               CXX_EXTENSIONS OFF
               CXX_VISIBILITY_PRESET hidden
               VISIBILITY_INLINES_HIDDEN ON)
  target_compile_options(${library} PRIVATE ${iniElementCount_scan_flags})
  # The archive keeps the function's visibility hidden (see the header).
  get_target_property(iniElementCount_type ${library} TYPE)
  if(iniElementCount_type STREQUAL "STATIC_LIBRARY")
    target_compile_definitions(${library} PUBLIC INIELEMENTCOUNT_STATIC)
  endif()
  unset(iniElementCount_type)
endforeach()

set_target_properties(iniElementCount PROPERTIES VERSION "${PROJECT_VERSION}" SOVERSION "${PROJECT_VERSION_MAJOR}")

# The shared library links nothing, not even the C library.
if(iniElementCount_gnu_toolchain AND iniElementCount_shared)
  if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    target_link_options(iniElementCount PRIVATE -nostdlib)
  elseif(MINGW)
    # Nor does the DLL need an entry point: there is nothing to set up. It
    # carries no link time either, so that every build of it is the same.
    target_link_options(iniElementCount PRIVATE -nostdlib -Wl,--entry=0 -Wl,--no-insert-timestamp)
  endif()
endif()
