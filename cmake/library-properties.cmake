include(GNUInstallDirs)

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

# How the scan counts the characters it has probed: 16-character vectors where
# the target's baseline has a 16-byte SIMD unit (SSE2 on x86-64, NEON), words
# as wide as a pointer elsewhere. Either can be chosen to test it anywhere;
# vectors need GCC or Clang, and are slow where the compiler has to lower them
# to scalar code.
set(INIELEMENTCOUNT_COUNTING auto CACHE STRING "How the scan counts probed characters: auto, words or vectors")
set_property(CACHE INIELEMENTCOUNT_COUNTING PROPERTY STRINGS auto words vectors)
if(INIELEMENTCOUNT_COUNTING STREQUAL "words")
  target_compile_definitions(iniElementCount PRIVATE INIELEMENTCOUNT_COUNT_WITH_WORDS)
elseif(INIELEMENTCOUNT_COUNTING STREQUAL "vectors")
  target_compile_definitions(iniElementCount PRIVATE INIELEMENTCOUNT_COUNT_WITH_VECTORS)
elseif(NOT INIELEMENTCOUNT_COUNTING STREQUAL "auto")
  message(FATAL_ERROR "INIELEMENTCOUNT_COUNTING is '${INIELEMENTCOUNT_COUNTING}': auto, words or vectors")
endif()

get_target_property(iniElementCount_type iniElementCount TYPE)
# The archive keeps the function's visibility hidden (see the header).
if(iniElementCount_type STREQUAL "STATIC_LIBRARY")
  target_compile_definitions(iniElementCount PUBLIC INIELEMENTCOUNT_STATIC)
endif()

# GCC and Clang with their own command line (not clang-cl).
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT CMAKE_CXX_SIMULATE_ID STREQUAL "MSVC")
  # The function needs no runtime support, so none is built in or linked:
  # the shared library depends on nothing, not even the C library.
  # The scan's speed depends a little on where its branches fall in the
  # processor's fetch blocks: on a 64-byte boundary the function keeps them in
  # the same place whatever the link order (unaligned, it ran 5 to 10% slower
  # in a 32-bit build).
  set(iniElementCount_scan_options -fno-exceptions -fno-rtti -falign-functions=64)
  target_compile_options(iniElementCount PRIVATE ${iniElementCount_scan_options})
  if(iniElementCount_type STREQUAL "SHARED_LIBRARY")
    if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
      target_link_options(iniElementCount PRIVATE -nostdlib)
    elseif(MINGW)
      # Nor does the DLL need an entry point: there is nothing to set up.
      target_link_options(iniElementCount PRIVATE -nostdlib -Wl,--entry=0)
    endif()
  endif()
endif()

if(WIN32 AND iniElementCount_type STREQUAL "SHARED_LIBRARY")
  # The DLL exports the names its .def file lists, and carries a version
  # resource, which Windows shows in the file's properties. The .def file is
  # installed beside the DLL, for other toolchains to make an import library.
  set(iniElementCount_dll "${CMAKE_SHARED_LIBRARY_PREFIX}iniElementCount${CMAKE_SHARED_LIBRARY_SUFFIX}")
  set(iniElementCount_def "${PROJECT_BINARY_DIR}/iniElementCount.def")
  configure_file(cmake/iniElementCount.def.in "${iniElementCount_def}" @ONLY)
  enable_language(RC)
  configure_file(cmake/iniElementCount.rc.in "${PROJECT_BINARY_DIR}/iniElementCount.rc" @ONLY)
  target_sources(iniElementCount PRIVATE "${iniElementCount_def}" "${PROJECT_BINARY_DIR}/iniElementCount.rc")
endif()
