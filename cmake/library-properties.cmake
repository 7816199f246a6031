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

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # The function needs no runtime support, so none is built in or linked:
  # the shared library depends on nothing, not even libc.
  # The scan's speed depends a little on where its branches fall in the
  # processor's fetch blocks: on a 64-byte boundary the function keeps them in
  # the same place whatever the link order (unaligned, it ran 5 to 10% slower
  # in a 32-bit build).
  set(iniElementCount_scan_options -fno-exceptions -fno-rtti -falign-functions=64)
  target_compile_options(iniElementCount PRIVATE ${iniElementCount_scan_options})
  get_target_property(iniElementCount_type iniElementCount TYPE)
  if(iniElementCount_type STREQUAL "SHARED_LIBRARY")
    target_link_options(iniElementCount PRIVATE -nostdlib)
  endif()
endif()
