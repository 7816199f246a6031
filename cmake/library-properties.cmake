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
# The library is built with GCC or Clang with its own command line (not
# clang-cl), whose options and extensions the build and the source use.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" OR CMAKE_CXX_SIMULATE_ID STREQUAL "MSVC")
  message(FATAL_ERROR "iniElementCount is built with GCC or Clang (not clang-cl); "
                      "the compiler is ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}")
endif()
# The scan's compile options, which the benchmark's other builds of the scan
# take too, after whatever flags the build is given:
# - no runtime support, and nothing that the compiler would call: the shared
#   library links no C library (-nostdlib), so it must leave nothing
#   undefined. The scan keeps no buffer on its stack, so a stack protector's
#   canary guards nothing there; it would call __stack_chk_fail, which the
#   library does not have, and on 32-bit x86 the load-time resolver would
#   read the canary before a static program's start-up has set up the
#   thread pointer. GCC 14's -fhardened says that it then leaves the stack
#   protector out; clang fills variables that the flags ask it to fill at
#   -O0 with calls to memset.
# - the function on a 64-byte boundary, so that its branches fall in the same
#   places of the processor's fetch blocks whatever the link order
#   (unaligned, it ran 5 to 10% slower in a 32-bit build).
set(iniElementCount_scan_flags
    -fno-exceptions -fno-rtti -fno-stack-protector
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_GREATER_EQUAL:$<CXX_COMPILER_VERSION>,14>>:-Wno-hardened>
    $<$<CXX_COMPILER_ID:Clang,AppleClang>:-ftrivial-auto-var-init=uninitialized> -falign-functions=64)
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
  # The archive keeps the function's visibility hidden (see the header). It
  # holds machine code, whatever the flags ask: objects for link-time
  # optimisation link only through the plugin of the compiler that made
  # them (the same GCC; for clang's, not even then with GNU ld on 32-bit
  # x86), and one function in one source gains nothing from it.
  get_target_property(iniElementCount_type ${library} TYPE)
  if(iniElementCount_type STREQUAL "STATIC_LIBRARY")
    target_compile_definitions(${library} PUBLIC INIELEMENTCOUNT_STATIC)
    set_target_properties(${library} PROPERTIES INTERPROCEDURAL_OPTIMIZATION OFF)
    target_compile_options(${library} PRIVATE -fno-lto)
  endif()
  unset(iniElementCount_type)
endforeach()

set_target_properties(iniElementCount PROPERTIES VERSION "${PROJECT_VERSION}" SOVERSION "${PROJECT_VERSION_MAJOR}")

# The shared library links nothing, not even the C library.
if(iniElementCount_shared)
  if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    # It exports the one function with every linker: gold exports the names
    # it defines itself too (__bss_start, _edata, _end), unless the version
    # script makes them local. The script names no version, so the function
    # stays unversioned.
    set(iniElementCount_exports_script "${PROJECT_SOURCE_DIR}/cmake/iniElementCount.map")
    target_link_options(iniElementCount PRIVATE -nostdlib "-Wl,--version-script=${iniElementCount_exports_script}")
    set_property(TARGET iniElementCount APPEND PROPERTY LINK_DEPENDS "${iniElementCount_exports_script}")
    # A name that the library would leave undefined fails its link, but
    # where the flags ask for instrumentation whose runtime the program
    # brings (the sanitizers', gcov's).
    if(NOT "${CMAKE_CXX_FLAGS} ${CMAKE_SHARED_LINKER_FLAGS}" MATCHES "-fsanitize=|--coverage|-fprofile-(arcs|generate|instr-generate)")
      target_link_options(iniElementCount PRIVATE -Wl,-z,defs)
    endif()
    # On 32-bit x86 the code finds its constants through the GOT, whose
    # symbol lld before 19 leaves undefined in a link of LTO objects alone;
    # asked for from the start, it is defined.
    if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|amd64|AMD64|i[3-6]86|x86)$")
      target_link_options(iniElementCount PRIVATE -Wl,-u,_GLOBAL_OFFSET_TABLE_)
    endif()
  elseif(MINGW)
    # Nor does the DLL need an entry point: there is nothing to set up. It
    # carries no link time either, so that every build of it is the same.
    target_link_options(iniElementCount PRIVATE -nostdlib -Wl,--entry=0 -Wl,--no-insert-timestamp)
  endif()
endif()
