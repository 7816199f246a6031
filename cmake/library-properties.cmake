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

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # The function needs no runtime support, so none is built in or linked:
  # the shared library depends on nothing, not even libc.
  target_compile_options(iniElementCount PRIVATE -fno-exceptions -fno-rtti)
  # The scan's speed depends a little on where its branches fall in the
  # processor's fetch blocks: on a 64-byte boundary the function keeps them in
  # the same place whatever the link order (unaligned, it ran 5 to 10% slower
  # in a 32-bit build).
  target_compile_options(iniElementCount PRIVATE -falign-functions=64)
  get_target_property(iniElementCount_type iniElementCount TYPE)
  if(iniElementCount_type STREQUAL "SHARED_LIBRARY")
    target_link_options(iniElementCount PRIVATE -nostdlib)
  endif()
endif()
