# The library target's properties, and the variables that the rest of the
# build reads about it. Each is declared here; counting.cmake and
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

# ---- The target ----
target_include_directories(
  iniElementCount PUBLIC "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>"
                         "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>")

set_target_properties(
  iniElementCount
  PROPERTIES CXX_STANDARD 11
             CXX_STANDARD_REQUIRED ON
             CXX_EXTENSIONS OFF
             CXX_VISIBILITY_PRESET hidden
             VISIBILITY_INLINES_HIDDEN ON
             VERSION "${PROJECT_VERSION}"
             SOVERSION "${PROJECT_VERSION_MAJOR}")
target_compile_options(iniElementCount PRIVATE ${iniElementCount_scan_flags})

# The archive keeps the function's visibility hidden (see the header).
if(NOT iniElementCount_shared)
  target_compile_definitions(iniElementCount PUBLIC INIELEMENTCOUNT_STATIC)
endif()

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
